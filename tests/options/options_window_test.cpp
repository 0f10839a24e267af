/*
 * Runs the Options schema in real windows and checks how it opens, blocks the main window, closes,
 * keeps its value and place, and reports lost activation. The fixture builds a main form and a
 * host for the schema, then finds the Options window and its edit field. Sending an opening value
 * to the host does not return until the modal run ends, so the tests hand in a step that runs
 * meanwhile and, as a rule, posts the request to close.
 */
#include <windows.h>

#include <memory>

#include <gtest/gtest.h>

#include "elements/MultiElement.h"
#include "elements/THIMainForm.h"
#include "options/TClassChildFormEx_4AFAD20.h"
#include "shell/Program.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"
#include "tests/support/TestWindows.h"

namespace {

// A main window and, hosted by it, the Options schema, built as the program
// builds them: with delivery off, which is switched on afterwards.
class OptionsWindow : public testing::Test {
protected:
    void SetUp() override
    {
        {
            // Delivery is off for the building alone; the end of this block gives back the state
            // that delivery_ set up with the fixture.
            ScopedDelivery building(false);
            mainForm.Caption = "options test main";
            mainForm.Width = 158;
            mainForm.Height = 182;
            mainForm.BorderStyle = 6;
            mainForm.Icon = "ICON0";
            mainForm.setup();
            ShowWindow(mainForm.window(), SW_SHOW);
            optionsHost.setCreator([] { return std::make_unique<TClassChildFormEx_4AFAD20>(); });
            optionsHost.eventLink(0).link<&Probe::doRecord>(deacts);
        }
        // The window exists as soon as the schema is built, before anything opens it, and
        // FindWindow finds hidden windows as well.
        options = FindWindowA(nullptr, "Options");
        ASSERT_TRUE(options);
        // The edit field is a grandchild of the window, inside a control of class Button.
        // FindWindowEx looks at direct children, so it takes two steps.
        edit = childOfClass(childOfClass(options, "Button"), "Edit");
        ASSERT_TRUE(edit);
    }
    // Opens the window with the value and runs step inside the modal run
    // until it is done; returns whether the step finished by itself.
    bool open(const TData& value, std::function<bool()> step)
    {
        // Must be in place before the call below, which for an opening value comes back only after
        // the window has closed.
        WhileOpen run(std::move(step));
        optionsHost.callWork(0, value);
        return run.finished();
    }
    bool openAndClose(const TData& value, std::function<void()> check)
    {
        return open(value, [&] {
            check();
            // Posted, so the step returns first and the modal run then takes the close request
            // from its queue.
            PostMessageA(options, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        });
    }

    RECT placement() const
    {
        RECT area;
        GetWindowRect(options, &area);
        return area;
    }

    // First: it runs the forms' modal runs for as long as they live.
    Program program;
    THIMainForm mainForm;
    Probe deacts;
    THIMultiElementEx optionsHost{1};
    HWND options = nullptr;
    HWND edit = nullptr;
    // Last: delivery is off again before the windows above are destroyed.
    ScopedDelivery delivery_{true};
};

TEST_F(OptionsWindow, IsBuiltHiddenAndGivesTheStartVersion)
{
    EXPECT_FALSE(IsWindowVisible(options));
    // The value can be read before the window has ever been opened.
    EXPECT_EQ(optionsHost.readData(0), TData(21));
    EXPECT_NE(GetParent(options), mainForm.window());
    // A window of its own, but owned by one that is never shown: no taskbar
    // button or Alt+Tab entry of its own.
    const HWND owner = GetWindow(options, GW_OWNER);
    EXPECT_TRUE(owner);
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_FALSE(GetWindowLongA(options, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(
        GetWindowLongA(options, GWL_STYLE) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_TRUE(GetWindowLongA(options, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    const LRESULT mainIcon = SendMessageA(mainForm.window(), WM_GETICON, ICON_BIG, 0);
    // Without this check, two missing icons would count as equal below.
    EXPECT_NE(mainIcon, 0);
    EXPECT_EQ(SendMessageA(options, WM_GETICON, ICON_BIG, 0), mainIcon);
}

TEST_F(OptionsWindow, EveryValueButTheIntegerZeroOpensItModally)
{
    // The kind matters as well as the value: the text "0", the real 0.0 and the empty value all
    // open the window.
    for (const TData& value : {TData(), TData("0"), TData(1), TData(0.0)}) {
        bool sawOpen = false;
        EXPECT_TRUE(openAndClose(value, [&] {
            // Noted during the run, since the window is hidden again once openAndClose returns.
            // The disabled main window is what makes the run modal.
            sawOpen = IsWindowVisible(options) && IsWindowEnabled(options)
                && !IsWindowEnabled(mainForm.window());
        })) << value.toText();
        EXPECT_TRUE(sawOpen) << value.toText();
        EXPECT_FALSE(IsWindowVisible(options));
        // Closing hides the window but does not destroy it, so the next value can open it again.
        EXPECT_TRUE(IsWindow(options));
        EXPECT_TRUE(IsWindowEnabled(mainForm.window()));
    }
}

TEST_F(OptionsWindow, TheIntegerZeroHidesIt)
{
    bool ran = false;
    // No modal run begins, so the step is not called and open reports it as unfinished. The
    // assignment also returns true, which would end the step if it did run.
    EXPECT_FALSE(open(TData(0), [&] { return ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(IsWindowVisible(options));
}

TEST_F(OptionsWindow, EveryCloseRequestHidesItAndKeepsWhatItShows)
{
    // The key message needs the Alt flag to count as Alt+F4: KF_ALTDOWN is 0x2000, and shifted by
    // 16 it becomes bit 29 of lParam. The 1 is the repeat count.
    const struct {
        const char* way;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    } closes[] = {
        {"close box", WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(500, 300)},
        {"Alt+F4", WM_SYSKEYDOWN, VK_F4, LPARAM(1 | (KF_ALTDOWN << 16))},
        {"system menu", WM_SYSCOMMAND, SC_CLOSE, 0},
    };
    // What the edit field should show at the next opening: 21 at first, then the text typed in the
    // round before, so 21, 30 and 31.
    std::string shown = "21";
    int typed = 30;
    for (const auto& c : closes) {
        const std::string text = std::to_string(typed++);
        EXPECT_TRUE(open(TData(), [&] {
            EXPECT_EQ(windowText(edit), shown) << c.way;
            SetWindowTextA(edit, text.c_str());
            PostMessageA(options, c.msg, c.wParam, c.lParam);
            return true;
        })) << c.way;
        shown = text;
        EXPECT_FALSE(IsWindowVisible(options)) << c.way;
        EXPECT_TRUE(IsWindow(options)) << c.way;
        EXPECT_TRUE(IsWindowEnabled(mainForm.window())) << c.way;
        // The host gives the typed text as an integer, after the last round 32.
        EXPECT_EQ(optionsHost.readData(0), TData(std::stoi(text))) << c.way;
    }
}

TEST_F(OptionsWindow, OnlyFormsThatWereEnabledAreEnabledAgain)
{
    THIMainForm disabledForm;
    disabledForm.Caption = "already disabled";
    disabledForm.setup();
    // Disabled before the run starts, so enabling every form at its end would be noticed.
    EnableWindow(disabledForm.window(), FALSE);
    EXPECT_TRUE(openAndClose(TData(), [&] {
        EXPECT_FALSE(IsWindowEnabled(mainForm.window()));
        EXPECT_FALSE(IsWindowEnabled(disabledForm.window()));
    }));
    EXPECT_TRUE(IsWindowEnabled(mainForm.window()));
    EXPECT_FALSE(IsWindowEnabled(disabledForm.window()));
}

TEST_F(OptionsWindow, TheRunEndsWhenTheProgramIsEnding)
{
    EXPECT_TRUE(open(TData(), [] {
        PostQuitMessage(0);
        return true;
    }));
    EXPECT_FALSE(IsWindowVisible(options));
    MSG quit;
    // The run must leave the quit message for the program's own loop. Taking it out here also
    // keeps it from ending a message loop in a later test on this thread.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(OptionsWindow, OpensCentredFirstAndWhereItWasLeftAfterwards)
{
    RECT first{};
    EXPECT_TRUE(openAndClose(TData(), [&] {
        first = placement();
        // Moves the window while it is open; the second opening must find it there and not centre
        // it again.
        SetWindowPos(options, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }));
    EXPECT_EQ(first.right - first.left, 191);
    EXPECT_EQ(first.bottom - first.top, 183);
    // Half of each side is rounded down: 191 gives 95 and 183 gives 91. On a screen of 1920 by
    // 1080 the window starts at 960 - 95 = 865 and 540 - 91 = 449.
    EXPECT_EQ(first.left, (GetSystemMetrics(SM_CXSCREEN) >> 1) - 95);
    EXPECT_EQ(first.top, (GetSystemMetrics(SM_CYSCREEN) >> 1) - 91);

    RECT again{};
    EXPECT_TRUE(openAndClose(TData(), [&] { again = placement(); }));
    EXPECT_EQ(again.left, 40);
    EXPECT_EQ(again.top, 50);
}

TEST_F(OptionsWindow, LosingActivationFiresOnDeactAndLeavesItOpen)
{
    TestForm other(WS_POPUP);
    SetWindowPos(other.window(), nullptr, 0, 0, 50, 50, SWP_NOZORDER | SWP_SHOWWINDOW);
    // The step is called repeatedly while the window is open and does one thing per call.
    // Returning false in between lets the modal run handle the messages that the change of
    // activation causes.
    enum { WaitActive, SwitchAway, WaitDeact, Done } stage = WaitActive;
    size_t deactsWhileOpen = 0;
    EXPECT_TRUE(open(TData(), [&] {
        switch (stage) {
        case WaitActive:
            if (GetActiveWindow() == options)
                stage = SwitchAway;
            return false;
        case SwitchAway:
            // Drops whatever was recorded before the switch, so what follows belongs to it.
            deacts.seen.clear();
            SetForegroundWindow(other.window());
            stage = WaitDeact;
            return false;
        case WaitDeact:
            if (deacts.seen.empty())
                return false;
            // Counted before the close request, because closing an active window fires the event
            // too.
            deactsWhileOpen = deacts.seen.size();
            EXPECT_TRUE(IsWindowVisible(options));
            SetForegroundWindow(options);
            PostMessageA(options, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        default:
            return true;
        }
    }));
    EXPECT_GE(deactsWhileOpen, 1u);
}

TEST_F(OptionsWindow, ClosingWhileActiveFiresOnDeact)
{
    EXPECT_TRUE(open(TData(), [&] {
        // Waits until the window is active, as otherwise it would have no activation to lose.
        if (GetActiveWindow() != options)
            return false;
        deacts.seen.clear();
        PostMessageA(options, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }));
    // Polled because the event may come after the modal run has returned.
    EXPECT_TRUE(pollFor([&] { return !deacts.seen.empty(); }));
}

TEST_F(OptionsWindow, TabMovesTheFocusThroughTheControls)
{
    // The up-down control is the sibling just before the edit field in the window order.
    HWND upDown = GetWindow(edit, GW_HWNDPREV);
    std::vector<HWND> focus;
    EXPECT_TRUE(openAndClose(TData(), [&] {
        SetFocus(edit);
        // Sent to the focused control itself, so the focus has moved by the time it is read. From
        // the edit field the first Tab reaches the up-down control and the second comes round to
        // the edit field again.
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        focus.push_back(GetFocus());
        SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        focus.push_back(GetFocus());
    }));
    EXPECT_EQ(focus, (std::vector<HWND>{upDown, edit}));
}

}  // namespace
