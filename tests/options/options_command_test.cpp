// The Options command on the real main schema: the main window leaves the
// top while the Options window is open and goes back on top when it closes.

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/StartedMainSchema.h"
#include "tests/support/TestWindows.h"

namespace {

// Counts the times a window is told that it has lost activation, as the
// messages reach its window procedure, and the times its handling of that
// has returned: the two differ while one is being handled, and a handling
// that makes the window lose activation again nests another inside it.
class DeactivationCount {
public:
    explicit DeactivationCount(HWND window)
    {
        window_ = window;
        reset();
        calls_ = SetWindowsHookExA(WH_CALLWNDPROC, &DeactivationCount::called, nullptr,
                                   GetCurrentThreadId());
        returns_ = SetWindowsHookExA(WH_CALLWNDPROCRET, &DeactivationCount::returned, nullptr,
                                     GetCurrentThreadId());
    }
    ~DeactivationCount()
    {
        UnhookWindowsHookEx(returns_);
        UnhookWindowsHookEx(calls_);
    }
    int value() const { return begun_; }
    // At least one was handled, and none is being handled.
    bool settled() const { return begun_ > 0 && ended_ == begun_; }
    void reset() { begun_ = ended_ = 0; }

private:
    static bool isDeactivation(HWND window, UINT message, WPARAM wParam)
    {
        return window == window_ && message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE;
    }
    static LRESULT CALLBACK called(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && isDeactivation(call->hwnd, call->message, call->wParam))
            ++begun_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static LRESULT CALLBACK returned(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION && isDeactivation(call->hwnd, call->message, call->wParam))
            ++ended_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HWND window_ = nullptr;
    static inline int begun_ = 0;
    static inline int ended_ = 0;
    HHOOK calls_ = nullptr;
    HHOOK returns_ = nullptr;
};

using OptionsCommand = StartedMainSchema;

TEST_F(OptionsCommand, ClosingTheWindowPutsTheMainWindowBackOnTopOnce)
{
    program.showVisibleForms();
    const HWND main = window();
    const HWND options = FindWindowA(nullptr, "Options");
    ASSERT_TRUE(options);

    DeactivationCount deactivations(options);
    bool wasOffTheTop = false;
    WhileOpen run([&] {
        if (GetActiveWindow() != options)
            return false;
        wasOffTheTop = !isTopmost(main);
        deactivations.reset();
        PostMessageA(options, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    });
    schema->optionsHub.doEvent(TData());
    EXPECT_TRUE(run.finished());
    EXPECT_TRUE(wasOffTheTop);
    // Putting the main window on top while the Options window loses
    // activation must not start that loss over again: once the loss has
    // been handled, it was the only one.
    EXPECT_TRUE(pollFor([&] { return isTopmost(main) && deactivations.settled(); }));
    EXPECT_EQ(deactivations.value(), 1);
}

}  // namespace
