/*
 * Ties a window to its element through a pointer in the window's user data and routes the window's
 * messages there. Creation stores the pointer; the window procedures look it up and call dispatch,
 * which tries the hooks, then the child a notification came from, then the element's own handler.
 * The link is cut by the destructor or at WM_NCDESTROY, whichever comes first, and later messages
 * get default handling.
 */
#include "elements/THIWin.h"

#include <commctrl.h>

namespace {

const char kFormClass[] = "KesruForm";

// Child windows take identifiers from one program-wide counter; it starts
// above the menu command identifiers so the two never meet.
int nextControlId()
{
    static int counter = 32768;
    return counter++;
}

}  // namespace

// New hooks go to the end, so they run in the order they were registered. A list keeps position_
// valid while other hooks come and go. The destructor reaches into the window's list, so the
// window must outlive the registration.
THIWin::HookRegistration::HookRegistration(THIWin& window, Hook hook)
    : window_(&window), position_(window.hooks_.insert(window.hooks_.end(), std::move(hook)))
{
}

THIWin::HookRegistration::~HookRegistration()
{
    if (window_)
        window_->hooks_.erase(position_);
}

THIWin::~THIWin()
{
    if (window_) {
        // The handle is copied because detach() clears window_. Detaching comes first:
        // DestroyWindow sends messages at once, and they would otherwise reach an element that is
        // already half destroyed.
        HWND window = window_;
        detach();
        DestroyWindow(window);
    }
}

THIWin* THIWin::fromWindow(HWND window)
{
    return window ? reinterpret_cast<THIWin*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

HWND THIWin::createControl(const char* className, DWORD style, DWORD exStyle, HWND parent, int left,
                           int top, int width, int height, const char* text)
{
    window_ = CreateWindowExA(exStyle, className, text, style, left, top, width, height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId())),
                              GetModuleHandleA(nullptr), nullptr);
    if (window_) {
        // The pointer goes in before the procedure is replaced, so controlProc finds the element
        // from its first message on. Messages sent during creation went to the class's own
        // procedure.
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // Subclassed by replacing its procedure, with the Unicode forms as
        // the control class has them. (The common controls' subclass list
        // would cost every message a window-property lookup, a round trip
        // to the window server under Wine.)
        controlDefault_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
            window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&THIWin::controlProc)));
    }
    return window_;
}

HWND THIWin::createForm(DWORD style, DWORD exStyle, const char* caption, HWND owner)
{
    // Runs at the first form only; later forms reuse the registered class.
    static const ATOM formClass = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = formProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExA(&windowClass);
    }();
    (void)formClass;
    // window_ is set from WM_NCCREATE, before any other message arrives.
    CreateWindowExA(exStyle, kFormClass, caption, style, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleA(nullptr), this);
    return window_;
}

LRESULT CALLBACK THIWin::formProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<THIWin*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    THIWin* self = fromWindow(window);
    if (!self)
        return DefWindowProcA(window, msg, wParam, lParam);
    const LRESULT result = self->dispatch({msg, wParam, lParam});
    if (msg == WM_NCDESTROY)
        self->detach();
    return result;
}

LRESULT CALLBACK THIWin::controlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    THIWin* self = fromWindow(window);
    if (!self) {
        // The element has let go; the window is on its way out. Another
        // subclass may still sit above this one, so the procedure stays.
        const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
        return CallWindowProcW(classProc, window, msg, wParam, lParam);
    }
    // A control's last message skips dispatch, so neither the hooks nor handleMessage see it; it
    // goes straight to the control's own procedure once the element has let go.
    if (msg == WM_NCDESTROY) {
        const WNDPROC controlDefault = self->controlDefault_;
        self->detach();
        return CallWindowProcW(controlDefault, window, msg, wParam, lParam);
    }
    return self->dispatch({msg, wParam, lParam});
}

void THIWin::detach()
{
    if (!window_)
        return;
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
}

LRESULT THIWin::dispatch(const WinMessage& message)
{
    LRESULT result = 0;
    // A hook may remove itself, so walk with the next position taken first.
    for (auto it = hooks_.begin(); it != hooks_.end();) {
        auto& hook = *it++;
        if (hook(message, result))
            return result;
    }
    if (notifyChild(message, result))
        return result;
    return handleMessage(message);
}

bool THIWin::notifyChild(const WinMessage& message, LRESULT& result)
{
    HWND child = nullptr;
    switch (message.msg) {
    case WM_COMMAND:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        child = reinterpret_cast<HWND>(message.lParam);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<NMHDR*>(message.lParam)->hwndFrom;
        break;
    default:
        return false;
    }
    // A menu command and the window's own scroll bar send lParam 0, so child is null and the
    // message falls through to this window's own handler.
    THIWin* element = child && child != window_ ? fromWindow(child) : nullptr;
    return element && element->handleNotification(message, result);
}

LRESULT THIWin::handleMessage(const WinMessage& message) { return callDefault(message); }

bool THIWin::handleNotification(const WinMessage& message, LRESULT& result)
{
    switch (message.msg) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN: {
        auto dc = reinterpret_cast<HDC>(message.wParam);
        SetTextColor(dc, toColorRef(font_.colour));
        SetBkColor(dc, toColorRef(colour_));
        // The control paints its background with the brush returned here. The element keeps
        // ownership, so the brush has to live on after the call.
        result = reinterpret_cast<LRESULT>(backgroundBrush());
        return true;
    }
    default:
        return false;
    }
}

LRESULT THIWin::callDefault(const WinMessage& message)
{
    // SetWindowLongPtrW may return a handle rather than a plain address, so the saved procedure is
    // called through CallWindowProcW, not directly. A form has none saved and goes to
    // DefWindowProcA.
    if (controlDefault_)
        return CallWindowProcW(controlDefault_, window_, message.msg, message.wParam,
                               message.lParam);
    return DefWindowProcA(window_, message.msg, message.wParam, message.lParam);
}

void THIWin::setFont(const FontSpec& font)
{
    font_ = font;
    applyFont(font.underline);
}

// The underline is passed apart from font_, so the drawn font can change while the stored setting
// stays.
void THIWin::applyFont(bool underline)
{
    // The control lets go of the old font before it is deleted.
    GdiObject<HFONT> fresh(createFont(font_, underline));
    if (window_)
        SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(fresh.get()), TRUE);
    fontHandle_ = std::move(fresh);
}

HBRUSH THIWin::backgroundBrush()
{
    if (!brush_)
        brush_.reset(createBrush(colour_));
    return brush_.get();
}

void THIWin::setColour(int32_t colour)
{
    colour_ = colour;
    // Without the old brush, backgroundBrush() builds one in the new colour at its next call.
    brush_.reset();
    if (window_)
        InvalidateRect(window_, nullptr, TRUE);
}
