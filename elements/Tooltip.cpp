#include "elements/Tooltip.h"

#include <commctrl.h>

namespace {

// Made once, owned by the top-level window of the first control that asks.
// The owner takes it along when it is destroyed, so a later request after
// that makes a fresh one.
HWND tooltipWindow(HWND control)
{
    static HWND window = nullptr;
    if (window && IsWindow(window))
        return window;
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    window =
        CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        GetAncestor(control, GA_ROOT), nullptr, GetModuleHandleA(nullptr), nullptr);
    return window;
}

}  // namespace

void addTooltip(HWND control, const std::string& text)
{
    HWND tooltip = tooltipWindow(control);
    if (!tooltip)
        return;
    TTTOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = control;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    GetClientRect(control, &tool.rect);
    tool.lpszText = const_cast<char*>(text.c_str());
    SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(tooltip, TTM_SETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool));
}
