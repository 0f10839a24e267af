#pragma once
// Base of every windowed element kind. It owns one window: either a window of
// the program's own form class, or a system control (static, edit, button,
// up-down) that it subclasses. All messages of either kind arrive at one
// virtual handler; `this` is kept in GWLP_USERDATA so that a parent can hand
// a child's notifications (WM_COMMAND, WM_NOTIFY, scrolling, colours) back to
// the child's element.
//
// The habits of all the front end's Win32 code start here:
// - One static window procedure per window class, with the element in
//   GWLP_USERDATA: formProc for the form class, controlProc for every
//   subclassed control, THITimer's own for its message-only window. A
//   control's behaviour then lives in its element alone (handleMessage,
//   handleNotification), never in its parent's procedure.
// - An element without a window of its own (THIDropFile, THIPopupMenu)
//   watches its owner's messages through a hook rather than subclassing the
//   window a second time.
// - An element lets go of its window at WM_NCDESTROY, so a message or event
//   that comes later finds a null handle, never a window that is gone.
// - Every handle has a non-copyable owner in win32/ (UniqueHandle, GdiObject,
//   MemoryDC, PaintDC, SelectGuard, TBitmap), so that no early return leaks
//   one in a program that stays up for days; the tool's Windows edge uses
//   UniqueHandle too.
// - Win32 input becomes plain data where it arrives (an HDROP whole names, a
//   process's pipes one string and a status, a menu command the entry's
//   position, a mouse button 0, 1 or 2), and every decision taken on it is a
//   portable function in a portable file (processing/CommandRuns,
//   ChannelReading, THIQuoteArgument, THIExitVerdict, shell/CommandLine,
//   elements/TextLines, Expression, core/RealText): the native tests reach
//   it without Wine.
// - No exceptions, and in kesru.exe no RTTI and no thread-safe statics
//   (cmake/FrontEnd.cmake): every part of the program runs on the window
//   thread, and a library call that throws would bring the exception
//   runtime back (shell/QuietTerminate.cpp, StringInstance.cpp keep it out;
//   bench/footprint shows the size).

#include <windows.h>

#include <functional>
#include <list>
#include <string>

#include "core/Element.h"
#include "core/TData.h"
#include "win32/Gdi.h"

struct WinMessage {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class THIWin : public Element {
public:
    // Offered every message before the element's own handling; returning
    // true consumes it with the result given.
    using Hook = std::function<bool(const WinMessage&, LRESULT& result)>;

    // Keeps a hook in place for its own lifetime.
    class HookRegistration {
    public:
        HookRegistration() = default;
        HookRegistration(THIWin& window, Hook hook);
        ~HookRegistration();
        HookRegistration(const HookRegistration&) = delete;
        HookRegistration& operator=(const HookRegistration&) = delete;

    private:
        THIWin* window_ = nullptr;
        std::list<Hook>::iterator position_;
    };

    ~THIWin() override;

    HWND window() const { return window_; }
    // The window's handle as an integer, for data links.
    TData Handle() { return TData(static_cast<int32_t>(reinterpret_cast<intptr_t>(window()))); }

    static THIWin* fromWindow(HWND window);
    static HWND toWindow(const TData& handle)
    {
        return reinterpret_cast<HWND>(static_cast<intptr_t>(handle.toInt()));
    }

    void setFont(const FontSpec& font);
    // Background colour used when the control asks its parent for colours.
    void setColour(int32_t colour);

protected:
    THIWin() = default;

    // Creates a system control as a child of parent (identifier from the
    // program-wide control counter) and subclasses it.
    HWND createControl(const char* className, DWORD style, DWORD exStyle, HWND parent, int left,
                       int top, int width, int height, const char* text = "");
    // Creates a top-level window of the program's form class, owned by
    // owner when one is given.
    HWND createForm(DWORD style, DWORD exStyle, const char* caption, HWND owner = nullptr);

    // The element's own message handling; the default passes the message on.
    virtual LRESULT handleMessage(const WinMessage& message);
    // A notification this control sent to its parent, handed back; return
    // true when handled.
    virtual bool handleNotification(const WinMessage& message, LRESULT& result);
    LRESULT callDefault(const WinMessage& message);

    const FontSpec& font() const { return font_; }
    void applyFont(bool underline);
    int32_t colour() const { return colour_; }
    // A solid brush of the colour, made on first use and kept until the
    // colour changes.
    HBRUSH backgroundBrush();

private:
    static LRESULT CALLBACK formProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK controlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT dispatch(const WinMessage& message);
    bool notifyChild(const WinMessage& message, LRESULT& result);
    void detach();

    HWND window_ = nullptr;
    // The control class's own procedure, for a control; null for a form.
    WNDPROC controlDefault_ = nullptr;
    std::list<Hook> hooks_;
    FontSpec font_;
    GdiObject<HFONT> fontHandle_;
    int32_t colour_ = systemColour(COLOR_BTNFACE);
    GdiObject<HBRUSH> brush_;
};
