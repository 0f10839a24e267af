// Reports, one line per window, what the harness cannot see from X: the
// Windows-side state of the program's windows (topmost, enabled, visible,
// rectangle), which window is in the foreground, and the text of the Options
// window's version edit.
//   window_state.exe   prints  main|options|menu|foreground|version: key=value ...
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// A window's title as the system keeps it: asking the window itself could
// wait on a program busy with its tool.
std::string titleOf(HWND window)
{
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    return title;
}

// What an edit control of another process shows, which only the control
// itself knows (its title is the text it was created with).
std::string editText(HWND edit)
{
    char text[256] = "";
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    return text;
}

void report(const char* role, HWND window, std::string (*text)(HWND) = titleOf)
{
    if (!window) {
        std::printf("%s: found=0\n", role);
        return;
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    const LONG exStyle = GetWindowLongA(window, GWL_EXSTYLE);
    std::printf("%s: found=1 visible=%d enabled=%d topmost=%d left=%ld top=%ld right=%ld "
                "bottom=%ld title=%s\n",
                role, IsWindowVisible(window) ? 1 : 0, IsWindowEnabled(window) ? 1 : 0,
                (exStyle & WS_EX_TOPMOST) ? 1 : 0, rect.left, rect.top, rect.right, rect.bottom,
                text(window).c_str());
}

}  // namespace

int main()
{
    report("main", FindWindowA(nullptr, "Kesru frontend"));
    report("options", FindWindowA(nullptr, "Options"));
    // The system's pop-up menu window class.
    report("menu", FindWindowA("#32768", nullptr));
    report("foreground", GetForegroundWindow());
    // The version edit sits in the version group, the Options window's group box.
    const HWND group = FindWindowExA(FindWindowA(nullptr, "Options"), nullptr, "Button", nullptr);
    report("version", group ? FindWindowExA(group, nullptr, "Edit", nullptr) : nullptr, editText);
    return 0;
}
