#include "shell/THIWinTools.h"

#include "elements/THIWin.h"

void THIWinTools::doTopMost(const TData& value)
{
    const bool on = value.isTrue();
    const HWND window = THIWin::toWindow(Handle.read());
    // Only the stacking changes, never the activation: the switch runs while
    // the Options window is losing activation, and activating the main
    // window from there deactivates the Options window again, over and over
    // (Wine re-enters the handler some sixty times before it gives up).
    (void)SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
