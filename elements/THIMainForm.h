#pragma once
// A top-level form. The first form created is the program's main window: its
// caption and icon label the taskbar entry (the window itself is the entry),
// its start-up callback is the first one, and closing it ends the program.
// Every further form is owned by a hidden window that the main window's
// element keeps, as dialogs are by their application: no taskbar button or
// Alt+Tab entry of their own. Forms are created hidden; the program that
// runs them shows the visible ones.

#include <memory>
#include <string>
#include <vector>

#include "core/Link.h"
#include "core/Startup.h"
#include "elements/THIWin.h"

class THIMainForm;

// The program that runs the forms (shell/Program): what a close of the main
// window and a modal run mean for the whole program is decided there, beside
// the rest of its life.
class FormsRunner {
public:
    // The main window has accepted a close request and raised onClose.
    virtual void closeProgram(THIMainForm& mainWindow) = 0;
    // Runs the form modally until result is no longer 0 or the program is
    // ending.
    virtual void runModal(THIMainForm& form, const int& result) = 0;

protected:
    ~FormsRunner() = default;
};

class THIMainForm : public THIWin {
public:
    // Settings, read by setup().
    int Left = 0;
    int Top = 0;
    int Width = 0;  // outer size, frame included
    int Height = 0;
    std::string Caption;
    int BorderStyle = 2;  // 0 .. 7, see borderStyleBits()
    std::string Icon;     // icon resource name; empty for none
    int32_t Colour = systemColour(COLOR_BTNFACE);
    FontSpec Font{"MS Sans Serif", 8, false, 0, false};
    int WindowState = 0;  // at the first show: 0 normal, 1 maximised, 2 minimised
    int Opacity = 255;
    bool Visible = true;
    bool Enabled = true;
    bool CentreOnScreen = true;
    // doVisible runs the form modally: other forms take no input meanwhile,
    // and a close request hides the form instead of destroying it.
    bool Modal = false;

    THIMainForm();
    ~THIMainForm() override;

    // Creates the window, hidden, with the border style applied, then
    // initialises it from the settings.
    void setup();
    // Tab and Shift+Tab move the focus through the child controls.
    void enableTabNavigation() { tabNavigation_ = true; }

    bool isMainWindow() const { return mainWindow() == this; }
    static THIMainForm* mainWindow();
    // Live forms in creation order; the first is the main window.
    static const std::vector<THIMainForm*>& forms();
    // Closes and modal runs go to this program from now on. A close of the
    // main window and a modal run happen only while a program runs forms.
    static void runBy(FormsRunner* program);

    // Fired once by the start step, with the empty value.
    Event onCreate;
    // Fired when the main window accepts a close request from the system.
    Event onClose;
    // Ends the message loop: posts WM_QUIT to this window.
    void doClose(const TData& value);
    // Only the integer 0 hides the form; any other value shows it, with
    // Modal on as a modal run that returns once the form is closed again.
    void doVisible(const TData& value);
    // Fired with the empty value when the form becomes inactive.
    Event onDeact;

protected:
    LRESULT handleMessage(const WinMessage& message) override;

    // Steps of initialisation, in the order setup() runs them.
    void placeAt(int left, int top);
    void applyVisibility();
    void applyIcon();
    void applyOpacity();
    void resizeTo(int width, int height);
    void centreOnScreen();

private:
    void applyBorderStyle();
    void acceptClose();
    void moveFocus(bool backwards);
    void endModalRun();

    // The owner of every further form; made when the first one is set up.
    HWND applicationWindow();

    StartupEntry startup_;
    std::unique_ptr<THIWin> applicationWindow_;
    bool tabNavigation_ = false;
    // The result of the modal run in progress; a close request sets it.
    int* modalResult_ = nullptr;
};

// The style bits a border style takes away and the extended bits it adds.
struct BorderStyleBits {
    DWORD removed;
    DWORD added;
};
BorderStyleBits borderStyleBits(int borderStyle);
