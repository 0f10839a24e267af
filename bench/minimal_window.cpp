// The yardstick for the front end: the least a Win32 program needs to show a
// painted window of the same size, built with the same flags. Started with
// "repaint" it also repaints itself at the marquee's beat (every 70 ms), the
// floor for the marquee's CPU time.
#include <windows.h>

namespace {

LRESULT CALLBACK minimalProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        // Two colours, so the first painted frame can be told from an empty one.
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT top{0, 0, 153, 153};
        FillRect(dc, &top, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT bottom{0, 155, 153, 175};
        FillRect(dc, &bottom, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
    case WM_TIMER:
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, msg, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = minimalProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "MinimalWindow";
    RegisterClassA(&windowClass);
    HWND window =
        CreateWindowExA(WS_EX_TOPMOST, "MinimalWindow", "Minimal window", WS_POPUP | WS_VISIBLE,
                        433, 293, 158, 182, nullptr, nullptr, instance, nullptr);
    if (lstrcmpA(commandLine, "repaint") == 0)
        (void)SetTimer(window, 1, 70, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
