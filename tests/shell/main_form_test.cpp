// The main window's life: start step, always-on-top switch, border styles,
// the message loop and both ways of ending it.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Delivery.h"
#include "tests/support/Probe.h"
#include "tests/support/StartedMainSchema.h"
#include "tests/support/TestWindows.h"

namespace {

class MainSchema : public BuiltMainSchema {
protected:
    void TearDown() override
    {
        schema.reset();
        // Leave no quit or other message behind for the next test.
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
    }
};

TEST_F(MainSchema, IsTopmostBeforeItIsFirstShown)
{
    EXPECT_FALSE(isTopmost(window()));
    program.start();
    EXPECT_TRUE(isTopmost(window()));
    EXPECT_FALSE(IsWindowVisible(window()));
    program.showVisibleForms();
    EXPECT_TRUE(IsWindowVisible(window()));
}

TEST_F(MainSchema, BuildingDeliversNothingAndTheStartStepTurnsDeliveryOn)
{
    EXPECT_FALSE(deliveryOn());
    EXPECT_EQ(schema->windowTools.Handle.read(), TData());
    program.start();
    EXPECT_TRUE(deliveryOn());
    EXPECT_EQ(THIWin::toWindow(schema->windowTools.Handle.read()), window());
}

TEST_F(MainSchema, TheWindowCarriesTheCaptionAndTheIcon)
{
    char caption[64] = {};
    GetWindowTextA(window(), caption, sizeof caption);
    // Once, in a whole run under Wine, this read a caption of "\xC3\xB8" "4"
    // and no icon; what the window was then is told with any failure.
    DWORD process = 0;
    GetWindowThreadProcessId(window(), &process);
    char className[64] = {};
    GetClassNameA(window(), className, sizeof className);
    const std::string which = "window " + std::to_string(reinterpret_cast<UINT_PTR>(window()))
        + (IsWindow(window()) ? "" : " (not a window)") + " of process " + std::to_string(process)
        + " (this is " + std::to_string(GetCurrentProcessId()) + "), class \"" + className + "\"";
    EXPECT_STREQ(caption, "Kesru frontend") << which;
    EXPECT_NE(SendMessageA(window(), WM_GETICON, ICON_BIG, 0), 0) << which;
    EXPECT_EQ(THIMainForm::mainWindow(), &schema->mainForm);
}

TEST_F(MainSchema, OnlyTheIntegerZeroTakesTheWindowOffTheTop)
{
    program.start();
    struct Case {
        TData value;
        bool topmost;
    };
    const Case cases[] = {
        {TData(0), false}, {TData(), true},    {TData(0), false}, {TData("0"), true},
        {TData(0), false}, {TData(0.0), true}, {TData(0), false}, {TData(-1), true},
    };
    for (const Case& c : cases) {
        schema->windowTools.doTopMost(c.value);
        EXPECT_EQ(isTopmost(window()), c.topmost) << c.value.toText();
    }
}

TEST_F(MainSchema, ExitEndsTheLoopAndLeavesNoWindowToActOn)
{
    program.start();
    schema->mainForm.doClose(TData());
    program.run();
    EXPECT_FALSE(IsWindow(window()));
    // Delivery stays on: an event raised now reads a null handle.
    EXPECT_TRUE(deliveryOn());
    EXPECT_EQ(schema->windowTools.Handle.read().toInt(), 0);
}

TEST_F(MainSchema, TheSystemCloseEndsTheLoopWithDeliveryOff)
{
    Probe closed;
    schema->mainForm.onClose.link<&Probe::doRecord>(closed);
    program.start();
    program.showVisibleForms();
    const HWND closing = window();
    PostMessageA(closing, WM_SYSCOMMAND, SC_CLOSE, 0);
    program.run();
    EXPECT_EQ(closed.seen.size(), 1u);
    EXPECT_FALSE(deliveryOn());
    EXPECT_FALSE(IsWindow(closing));
    EXPECT_EQ(window(), nullptr);
}

TEST_F(MainSchema, MessagesQueuedBehindTheQuitAreStillHandled)
{
    int handled = 0;
    THIWin::HookRegistration hook(schema->mainForm, [&](const WinMessage& message, LRESULT&) {
        handled += message.msg == WM_APP;
        return false;
    });
    program.start();
    schema->mainForm.doClose(TData());
    PostMessageA(window(), WM_APP, 0, 0);
    program.run();
    EXPECT_EQ(handled, 1);
}

TEST_F(MainSchema, TabChangesNothing)
{
    program.start();
    program.showVisibleForms();
    SetFocus(window());
    SendMessageA(window(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(GetFocus(), window());
}

TEST(BorderStyle, RemovesAndAddsTheTabledBits)
{
    struct Case {
        int style;
        DWORD removed;
        DWORD added;
    };
    const Case cases[] = {
        {0, WS_CAPTION | WS_THICKFRAME, 0},
        {1, WS_THICKFRAME, 0},
        {2, 0, 0},
        {3, WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX,
         WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE},
        {4, WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
        {5, WS_MAXIMIZEBOX | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
        {6, WS_CAPTION | WS_THICKFRAME, WS_EX_DLGMODALFRAME},
        {7, WS_CAPTION, 0},
    };
    const DWORD initial = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        THIMainForm form;
        form.BorderStyle = c.style;
        form.Width = 100;
        form.Height = 100;
        form.setup();
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(form.window(), GWL_STYLE)),
                  initial & ~c.removed);
        // The system adds the raised edge to framed windows by itself.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(form.window(), GWL_EXSTYLE))
                      & ~WS_EX_WINDOWEDGE,
                  (WS_EX_CONTROLPARENT | c.added) & ~WS_EX_WINDOWEDGE);
    }
}

}  // namespace
