#include "shell/MessageLoop.h"

#include <windows.h>

#include "elements/THIMainForm.h"

void runMessageLoop()
{
    THIMainForm::showVisibleForms();
    // A quit ends the loop only after the pass that found it, so messages
    // queued behind it are still handled.
    bool ending = false;
    while (!ending) {
        WaitMessage();
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                ending = true;
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    THIMainForm::destroyForms();
}
