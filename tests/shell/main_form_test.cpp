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

// Whose window a handle names, and of which class.
struct Identity {
    DWORD process = 0;
    std::string className;
};

Identity identify(HWND window)
{
    Identity identity;
    GetWindowThreadProcessId(window, &identity.process);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    identity.className = className;
    return identity;
}

// The same for a failure message.
std::string describe(HWND window)
{
    const Identity identity = identify(window);
    return "window " + std::to_string(reinterpret_cast<UINT_PTR>(window))
        + (IsWindow(window) ? "" : " (not a window)") + " of process "
        + std::to_string(identity.process) + " (this is " + std::to_string(GetCurrentProcessId())
        + "), class \"" + identity.className + "\"";
}

TEST_F(MainSchema, TheWindowCarriesTheCaptionAndTheIcon)
{
    // Once, in a whole run under Wine on a fresh prefix, the caption read
    // "\xC3\xB8" "4" (UTF-16 F8 00 34 00: the shape of a Wine window handle,
    // not of any text) and there was no icon, as if the handle named another
    // window. The check waits until the handle names this process's form,
    // then reads it.
    const auto isOurForm = [&] {
        const Identity identity = identify(window());
        return identity.process == GetCurrentProcessId() && identity.className == "KesruForm";
    };
    ASSERT_TRUE(pollFor(isOurForm)) << describe(window());
    EXPECT_EQ(windowText(window()), "Kesru frontend") << describe(window());
    EXPECT_NE(SendMessageA(window(), WM_GETICON, ICON_BIG, 0), 0) << describe(window());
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

TEST_F(MainSchema, TabMovesTheFocusOnlyToAControlThatTakesIt)
{
    program.start();
    program.showVisibleForms();
    const auto pressTab = [&] { SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0); };
    // None of the window's own controls takes the focus: Tab leaves it on
    // the window, and nothing changes.
    SetFocus(window());
    ASSERT_EQ(GetFocus(), window());
    pressTab();
    EXPECT_EQ(GetFocus(), window());
    // Tab navigation is on, though: a control that takes the focus gets it.
    const HWND button =
        CreateWindowExA(0, "BUTTON", "takes the focus", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0,
                        20, 20, window(), nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(button);
    pressTab();
    EXPECT_EQ(GetFocus(), button);
    DestroyWindow(button);
}

// Each border style as it shows: the title bar (none, a full one or a tool
// window's lower one), the frame (none, a fixed one or one that sizes the
// window) and, in a title bar, the minimise and maximise boxes.
TEST(BorderStyle, GivesTheWindowItsTitleBarFrameAndBoxes)
{
    enum class Title { None, Full, Tool };
    enum class Frame { None, Fixed, Sizing };
    struct Case {
        int style;
        Title title;
        Frame frame;
        bool boxes;
    };
    const Case cases[] = {
        {0, Title::None, Frame::None, false},  {1, Title::Full, Frame::Fixed, true},
        {2, Title::Full, Frame::Sizing, true}, {3, Title::Full, Frame::Fixed, false},
        {4, Title::Tool, Frame::Fixed, false}, {5, Title::Tool, Frame::Sizing, false},
        {6, Title::None, Frame::Fixed, false}, {7, Title::None, Frame::Sizing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        THIMainForm form;
        form.BorderStyle = c.style;
        form.Width = 200;
        form.Height = 150;
        form.setup();
        RECT outer{}, client{};
        GetWindowRect(form.window(), &outer);
        GetClientRect(form.window(), &client);
        MapWindowPoints(form.window(), nullptr, reinterpret_cast<POINT*>(&client), 2);
        // The frame is as thick on every side; the title bar adds to the top.
        const int frame = client.left - outer.left;
        const int title = (client.top - outer.top) - (outer.bottom - client.bottom);
        const int titles[] = {0, GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CYSMCAPTION)};
        EXPECT_EQ(title, titles[static_cast<int>(c.title)]);
        const LRESULT edge = SendMessageA(form.window(), WM_NCHITTEST, 0,
                                          MAKELPARAM(outer.left, (outer.top + outer.bottom) / 2));
        switch (c.frame) {
        case Frame::None:
            EXPECT_EQ(frame, 0);
            break;
        case Frame::Fixed:
            EXPECT_GT(frame, 0);
            EXPECT_EQ(edge, HTBORDER);
            break;
        case Frame::Sizing:
            EXPECT_EQ(edge, HTLEFT);
            break;
        }
        if (c.title != Title::None) {
            TITLEBARINFO bar{};
            bar.cbSize = sizeof bar;
            ASSERT_TRUE(GetTitleBarInfo(form.window(), &bar));
            EXPECT_EQ(!(bar.rgstate[2] & STATE_SYSTEM_INVISIBLE), c.boxes) << "minimise box";
            EXPECT_EQ(!(bar.rgstate[3] & STATE_SYSTEM_INVISIBLE), c.boxes) << "maximise box";
        }
    }
}

}  // namespace
