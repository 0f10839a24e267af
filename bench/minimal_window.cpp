// The yardstick for the front end's start-up: the least a Win32 program
// needs to show a painted window of the same size, built with the same flags.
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
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, msg, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = minimalProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "MinimalWindow";
    RegisterClassA(&windowClass);
    CreateWindowExA(WS_EX_TOPMOST, "MinimalWindow", "Minimal window", WS_POPUP | WS_VISIBLE, 433, 293,
                    158, 182, nullptr, nullptr, instance, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
