#include "shell/Program.h"

#include <windows.h>

#include <vector>

#include "core/Delivery.h"
#include "core/Startup.h"

namespace {

// Takes every queued message; a WM_QUIT is not dispatched but reported.
// Stops at the quit when asked to, otherwise handles what is queued behind it.
bool dispatchQueued(bool stopAtQuit)
{
    bool quit = false;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            if (stopAtQuit) {
                // The quit belongs to the loop that ends the program.
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return quit;
}

}  // namespace

void showInfoBox()
{
    (void)MessageBoxA(nullptr, "This program made by HiAsm.", "HiAsm Info", MB_OK);
}

Program::Program()
{
    setDelivery(false);
    THIMainForm::runBy(this);
}

Program::~Program() { THIMainForm::runBy(nullptr); }

void Program::start()
{
    setDelivery(true);
    runStartupList();
}

void Program::run()
{
    showVisibleForms();
    runMessageLoop();
    destroyForms();
}

void Program::showVisibleForms()
{
    for (THIMainForm* form : THIMainForm::forms()) {
        if (!form->Visible || !form->window())
            continue;
        const int show = form->WindowState == 1 ? SW_SHOWMAXIMIZED
            : form->WindowState == 2            ? SW_SHOWMINIMIZED
                                                : SW_SHOWNORMAL;
        ShowWindow(form->window(), show);
    }
}

void Program::runMessageLoop()
{
    // A quit ends the loop only after the pass that found it, so messages
    // queued behind it are still handled.
    bool ending = false;
    while (!ending) {
        WaitMessage();
        ending = dispatchQueued(false);
    }
}

void Program::destroyForms()
{
    // A form's window is forgotten when it is destroyed (THIWin lets go at
    // WM_NCDESTROY), so an event raised meanwhile reads a null handle and
    // acts on nothing.
    for (THIMainForm* form : THIMainForm::forms()) {
        if (form->window())
            DestroyWindow(form->window());
    }
}

void Program::closeProgram(THIMainForm& mainWindow)
{
    // Nothing may act on the elements or windows from here on.
    setDelivery(false);
    DestroyWindow(mainWindow.window());
    PostQuitMessage(0);
}

void Program::runModal(THIMainForm& form, const int& result)
{
    // Only the forms that take input now are shut off, and only they are
    // given it back.
    std::vector<HWND> disabled;
    for (THIMainForm* other : THIMainForm::forms()) {
        if (other != &form && other->window() && IsWindowEnabled(other->window())) {
            EnableWindow(other->window(), FALSE);
            disabled.push_back(other->window());
        }
    }
    EnableWindow(form.window(), TRUE);
    ShowWindow(form.window(), SW_SHOW);
    SetForegroundWindow(form.window());

    bool ending = false;
    while (result == 0 && !ending) {
        WaitMessage();
        ending = dispatchQueued(true);
    }

    for (HWND window : disabled)
        EnableWindow(window, TRUE);
}
