// A bare window that takes dropped files and shows their names, joined by
// '|', as its title, where the harness reads them back. It proves the drag
// client against Wine without depending on the program under test.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

LRESULT CALLBACK probeProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_DROPFILES: {
        auto drop = reinterpret_cast<HDROP>(wParam);
        std::wstring names;
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            wchar_t name[MAX_PATH];
            DragQueryFileW(drop, i, name, MAX_PATH);
            names += (i ? L"|" : L"") + std::wstring(name);
        }
        DragFinish(drop);
        SetWindowTextW(window, names.c_str());
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, msg, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = probeProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"DropProbe";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(WS_EX_ACCEPTFILES, L"DropProbe", L"drop probe", WS_POPUP | WS_VISIBLE, 100,
                        100, 200, 150, nullptr, nullptr, instance, nullptr);
    (void)window;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
