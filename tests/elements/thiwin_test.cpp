/*
 * Checks the base of the window elements on real windows: finding an element from its window,
 * numbering controls, running hooks, returning notifications to their control and forgetting
 * destroyed windows. Messages are sent, not posted, so their effects can be checked as soon as the
 * call returns.
 */
#include <vector>

#include <gtest/gtest.h>

#include "elements/THIWin.h"
#include "tests/support/TestWindows.h"

namespace {

// A static child that counts the notifications handed back to it.
struct Child : THIWin {
    explicit Child(HWND parent)
    {
        createControl("STATIC", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, parent, 0, 0, 10, 10);
    }
    int notifications = 0;
    bool handleNotification(const WinMessage& message, LRESULT& result) override
    {
        if (message.msg == WM_COMMAND)
            ++notifications;
        // The base still decides the outcome, so counting does not alter the handling.
        return THIWin::handleNotification(message, result);
    }
};

TEST(THIWin, ElementsAreFoundFromTheirWindows)
{
    TestForm form;
    Child child(form.window());
    ASSERT_TRUE(form.window());
    EXPECT_EQ(THIWin::fromWindow(form.window()), &form);
    EXPECT_EQ(THIWin::fromWindow(child.window()), &child);
    EXPECT_EQ(THIWin::toWindow(form.Handle()), form.window());
}

TEST(THIWin, ControlIdentifiersComeFromOneCounterAbove32767)
{
    TestForm form;
    Child first(form.window()), second(form.window());
    // The first number depends on the controls created earlier in the process, so just the lower
    // bound and the step of one are fixed.
    const auto id1 = GetDlgCtrlID(first.window());
    EXPECT_GE(id1, 32768);
    EXPECT_EQ(GetDlgCtrlID(second.window()), id1 + 1);
}

TEST(THIWin, HooksComeFirstAndCanConsume)
{
    TestForm form;
    int hooked = 0;
    {
        // The hook lasts as long as this object. Returning true consumes the message and makes
        // result the sender's answer; false lets it go on.
        THIWin::HookRegistration hook(form, [&](const WinMessage& message, LRESULT& result) {
            if (message.msg != WM_USER)
                return false;
            ++hooked;
            result = 7;
            return true;
        });
        EXPECT_EQ(SendMessageA(form.window(), WM_USER, 0, 0), 7);
    }
    form.seen.clear();
    SendMessageA(form.window(), WM_USER, 0, 0);  // hook gone: reaches the form
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(form.seen, std::vector<UINT>{WM_USER});
}

TEST(THIWin, ChildNotificationsReturnToTheChild)
{
    TestForm form;
    Child child(form.window());
    // A control's notification goes to its parent, with the control's handle in lParam. The form
    // has to hand it back for the child to count it.
    SendMessageA(form.window(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(child.window()), STN_CLICKED),
                 reinterpret_cast<LPARAM>(child.window()));
    EXPECT_EQ(child.notifications, 1);
}

TEST(THIWin, DestroyedWindowsAreForgotten)
{
    TestForm form;
    Child child(form.window());
    // Destroying a window destroys its children too. Both element objects live on, so both must
    // drop their handles.
    DestroyWindow(form.window());
    EXPECT_EQ(form.window(), nullptr);
    EXPECT_EQ(child.window(), nullptr);
}

}  // namespace
