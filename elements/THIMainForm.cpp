#include "elements/THIMainForm.h"

#include <algorithm>

namespace {

std::vector<THIMainForm*>& liveForms()
{
    static std::vector<THIMainForm*> list;
    return list;
}

FormsRunner* g_program = nullptr;

const DWORD kInitialStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
const DWORD kInitialExStyle = WS_EX_CONTROLPARENT;

// The hidden window that owns every form after the first.
class ApplicationWindow : public THIWin {
public:
    ApplicationWindow() { createForm(WS_POPUP, 0, ""); }
};

void setWindowPos(HWND window, int left, int top, int width, int height, UINT flags)
{
    (void)SetWindowPos(window, nullptr, left, top, width, height,
                       flags | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

BorderStyleBits borderStyleBits(int borderStyle)
{
    switch (borderStyle) {
    case 0:
        return {WS_CAPTION | WS_THICKFRAME, 0};
    case 1:
        return {WS_THICKFRAME, 0};
    case 3:
        return {WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX,
                WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE};
    case 4:
        return {WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW};
    case 5:
        return {WS_MAXIMIZEBOX | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW};
    case 6:
        return {WS_CAPTION | WS_THICKFRAME, WS_EX_DLGMODALFRAME};
    case 7:
        return {WS_CAPTION, 0};
    default:
        return {0, 0};
    }
}

THIMainForm::THIMainForm() : startup_([this] { onCreate.fire(); }) { liveForms().push_back(this); }

THIMainForm::~THIMainForm()
{
    auto& list = liveForms();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

THIMainForm* THIMainForm::mainWindow()
{
    auto& list = liveForms();
    return list.empty() ? nullptr : list.front();
}

const std::vector<THIMainForm*>& THIMainForm::forms() { return liveForms(); }

void THIMainForm::runBy(FormsRunner* program) { g_program = program; }

void THIMainForm::setup()
{
    const HWND owner = isMainWindow() ? nullptr : mainWindow()->applicationWindow();
    createForm(kInitialStyle, kInitialExStyle, Caption.c_str(), owner);
    applyBorderStyle();
    // The window procedure is attached from creation on, so the handlers
    // are in place before any of the steps below.
    placeAt(Left, Top);
    setColour(Colour);
    setFont(Font);
    applyVisibility();
    EnableWindow(window(), Enabled);
    applyIcon();
    applyOpacity();
    resizeTo(Width, Height);
    if (CentreOnScreen)
        centreOnScreen();
}

HWND THIMainForm::applicationWindow()
{
    // Never shown. Not the main window itself: an owner comes below the
    // windows it owns, and Wine then keeps it out of the topmost band, so
    // the main window could no longer be put on top.
    if (!applicationWindow_)
        applicationWindow_ = std::make_unique<ApplicationWindow>();
    return applicationWindow_->window();
}

void THIMainForm::applyBorderStyle()
{
    // The system gives an overlapped window a caption at creation whatever
    // style is asked for, so the border style is applied afterwards.
    const BorderStyleBits bits = borderStyleBits(BorderStyle);
    SetWindowLongA(window(), GWL_STYLE, static_cast<LONG>(kInitialStyle & ~bits.removed));
    SetWindowLongA(window(), GWL_EXSTYLE, static_cast<LONG>(kInitialExStyle | bits.added));
    (void)SetWindowPos(window(), nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void THIMainForm::placeAt(int left, int top)
{
    setWindowPos(window(), left, top, 0, 0, SWP_NOSIZE);
}

void THIMainForm::applyVisibility()
{
    // The main window keeps its state: the message loop shows it.
    if (!isMainWindow() && !Visible)
        ShowWindow(window(), SW_HIDE);
}

void THIMainForm::applyIcon()
{
    // Shared icons: the system owns them, nothing to release. A missing
    // resource leaves the window without an icon of its own.
    const HINSTANCE module = GetModuleHandleA(nullptr);
    auto load = [&](int sizeMetric) -> HANDLE {
        if (Icon.empty())
            return nullptr;
        const int size = GetSystemMetrics(sizeMetric);
        return LoadImageA(module, Icon.c_str(), IMAGE_ICON, size, size, LR_SHARED);
    };
    HANDLE big = load(SM_CXICON);
    // A further form without an icon of its own shows the main window's.
    if (!big && !isMainWindow() && mainWindow()->window())
        big =
            reinterpret_cast<HANDLE>(SendMessageA(mainWindow()->window(), WM_GETICON, ICON_BIG, 0));
    if (big)
        SendMessageA(window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HANDLE small = load(SM_CXSMICON))
        SendMessageA(window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void THIMainForm::applyOpacity()
{
    // Every window is fully opaque by default: only other values need the
    // layered style.
    if (Opacity == 255)
        return;
    SetWindowLongA(window(), GWL_EXSTYLE, GetWindowLongA(window(), GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(window(), 0, static_cast<BYTE>(Opacity), LWA_ALPHA);
}

void THIMainForm::resizeTo(int width, int height)
{
    setWindowPos(window(), 0, 0, width, height, SWP_NOMOVE);
}

void THIMainForm::centreOnScreen()
{
    RECT bounds{};
    GetWindowRect(window(), &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    placeAt((GetSystemMetrics(SM_CXSCREEN) >> 1) - (width >> 1),
            (GetSystemMetrics(SM_CYSCREEN) >> 1) - (height >> 1));
}

void THIMainForm::doClose(const TData&) { (void)PostMessageA(window(), WM_QUIT, 0, 0); }

void THIMainForm::doVisible(const TData& value)
{
    if (!value.isTrue()) {
        ShowWindow(window(), SW_HIDE);
        return;
    }
    if (!Modal) {
        ShowWindow(window(), SW_SHOW);
        return;
    }
    int result = 0;
    modalResult_ = &result;
    g_program->runModal(*this, result);
    modalResult_ = nullptr;
    ShowWindow(window(), SW_HIDE);
}

void THIMainForm::endModalRun()
{
    if (modalResult_ && *modalResult_ == 0)
        *modalResult_ = -1;
}

void THIMainForm::acceptClose()
{
    onClose.fire();
    g_program->closeProgram(*this);
}

void THIMainForm::moveFocus(bool backwards)
{
    if (HWND next = GetNextDlgTabItem(window(), GetFocus(), backwards))
        SetFocus(next);
}

LRESULT THIMainForm::handleMessage(const WinMessage& message)
{
    switch (message.msg) {
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window(), &client);
        FillRect(reinterpret_cast<HDC>(message.wParam), &client, backgroundBrush());
        return 1;
    }
    case WM_CLOSE:
        if (isMainWindow()) {
            acceptClose();
            return 0;
        }
        if (!Modal)
            break;
        // A modal form stays: the close only ends the run that shows it.
        endModalRun();
        return 0;
    case WM_ACTIVATE:
        if (message.wParam == 0)
            onDeact.fire();
        break;
    case WM_KEYDOWN:
        if (message.wParam != VK_TAB || !tabNavigation_)
            break;
        moveFocus(GetKeyState(VK_SHIFT) < 0);
        return 0;
    default:
        break;
    }
    return callDefault(message);
}
