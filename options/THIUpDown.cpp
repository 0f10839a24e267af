#include "options/THIUpDown.h"

#include <commctrl.h>

void THIUpDown::setup()
{
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
    createWith(UPDOWN_CLASSA, WS_CHILD | WS_VISIBLE | WS_TABSTOP | UDS_ARROWKEYS | UDS_HOTTRACK, 0,
               "");
    SendMessageA(window(), UDM_SETRANGE32, WPARAM(Min), LPARAM(Max));
    SendMessageA(window(), UDM_SETPOS32, 0, LPARAM(Position));
    // One acceleration entry: the step stays the same however long the
    // arrow is held.
    UDACCEL accel{0, UINT(Step)};
    SendMessageA(window(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
}

bool THIUpDown::handleNotification(const WinMessage& message, LRESULT& result)
{
    if (message.msg != WM_VSCROLL)
        return THIWin::handleNotification(message, result);
    // SB_ENDSCROLL only marks the release of the button; it moves nothing.
    if (LOWORD(message.wParam) != SB_ENDSCROLL) {
        const auto position = static_cast<int32_t>(SendMessageA(window(), UDM_GETPOS32, 0, 0));
        onPosition.fire(TData(position));
    }
    result = 0;
    return true;
}
