#include "shell/THIMoveWindow.h"

#include "elements/THIWin.h"

namespace {
// The system's move command with the mouse as the way of moving.
const WPARAM kMoveWithMouse = SC_MOVE | 2;
}  // namespace

void THIMoveWindow::doMove(const TData&)
{
    const HWND window = THIWin::toWindow(Handle.read());
    ReleaseCapture();
    (void)SendMessageA(window, WM_SYSCOMMAND, kMoveWithMouse, 0);
}
