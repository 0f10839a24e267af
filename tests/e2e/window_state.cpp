// Reports, one line per window, what the harness cannot see from X: the
// Windows-side state of the program's windows (topmost, enabled, visible,
// rectangle) and which window is in the foreground.
//   window_state.exe   prints  main|options|menu|foreground: key=value ...
#include <windows.h>

#include <cstdio>

namespace {

void report(const char* role, HWND window)
{
    if (!window) {
        std::printf("%s: found=0\n", role);
        return;
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    std::printf("%s: found=1 visible=%d enabled=%d topmost=%d left=%ld top=%ld right=%ld "
                "bottom=%ld title=%s\n",
                role, IsWindowVisible(window) ? 1 : 0, IsWindowEnabled(window) ? 1 : 0,
                (exStyle & WS_EX_TOPMOST) ? 1 : 0, rect.left, rect.top, rect.right, rect.bottom,
                title);
}

}  // namespace

int main()
{
    report("main", FindWindowA(nullptr, "Kesru frontend"));
    report("options", FindWindowA(nullptr, "Options"));
    // The system's pop-up menu window class.
    report("menu", FindWindowA("#32768", nullptr));
    report("foreground", GetForegroundWindow());
    return 0;
}
