#include "shell/THIWinTools.h"

#include "elements/THIWin.h"

void THIWinTools::doTopMost(const TData& value)
{
    const bool on = value.isTrue();
    const HWND window = THIWin::toWindow(Handle.read());
    (void)SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE);
}
