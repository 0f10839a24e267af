// The Options command on the real main schema: the main window leaves the
// top while the Options window is open and goes back on top when it closes.

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/StartedMainSchema.h"
#include "tests/support/TestWindows.h"

namespace {

// Counts the times a window is told that it has lost activation, as the
// messages reach its window procedure.
class DeactivationCount {
public:
    explicit DeactivationCount(HWND window)
    {
        window_ = window;
        count_ = 0;
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &DeactivationCount::seen, nullptr,
                                  GetCurrentThreadId());
    }
    ~DeactivationCount() { UnhookWindowsHookEx(hook_); }
    int value() const { return count_; }
    void reset() { count_ = 0; }

private:
    static LRESULT CALLBACK seen(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->hwnd == window_ && message->message == WM_ACTIVATE
            && LOWORD(message->wParam) == WA_INACTIVE)
            ++count_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HWND window_ = nullptr;
    static inline int count_ = 0;
    HHOOK hook_ = nullptr;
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
    EXPECT_TRUE(pollFor([&] { return isTopmost(main) && deactivations.value() > 0; }));
    // Putting the main window on top while the Options window loses
    // activation must not start that loss over again.
    pollFor([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(deactivations.value(), 1);
}

}  // namespace
