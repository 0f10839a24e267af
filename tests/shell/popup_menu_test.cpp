/*
 * Builds popup menus from lines of text, reads the entries back through the Windows menu
 * functions, and sends commands to the owner window to see which of them count as a selection. The
 * menu is tied to its owner on construction, and a command sent to the owner's window reaches the
 * linked probe as the entry's position. Command numbers come from a counter shared by the menus,
 * so the tests read them from the entries or compare them with each other, and do not expect fixed
 * values.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "shell/THIPopupMenu.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"
#include "tests/support/TestWindows.h"

namespace {

struct Entry {
    UINT type;
    UINT state;
    UINT command;
    std::string text;
};

// The entry is looked up by position, not by command, which is what the TRUE argument selects.
// Texts longer than 63 characters would be cut to fit the buffer with its closing zero.
Entry entryAt(HMENU menu, int position)
{
    char text[64] = "";
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    item.dwTypeData = text;
    item.cch = sizeof text;
    EXPECT_TRUE(GetMenuItemInfoA(menu, position, TRUE, &item));
    return {item.fType, item.fState, item.wID, text};
}

class PopupMenu : public DeliveryOn {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test sends messages to a
    // window that was not created.
    void SetUp() override { ASSERT_TRUE(owner.window()); }

    // The owner is declared before the menu because the menu is built with it; members are
    // destroyed in reverse, so the owner also outlives the menu.
    TestForm owner{WS_POPUP};
    THIPopupMenu menu{owner};
    Probe selected;
};

TEST_F(PopupMenu, EntriesFollowTheLinesWithConsecutiveCommands)
{
    menu.setItems("Options\r\n-\r\nExit");
    ASSERT_EQ(GetMenuItemCount(menu.menu()), 3);

    const Entry options = entryAt(menu.menu(), 0);
    const Entry separator = entryAt(menu.menu(), 1);
    const Entry exit = entryAt(menu.menu(), 2);
    EXPECT_EQ(options.text, "Options");
    EXPECT_EQ(options.type, UINT(MFT_STRING));
    EXPECT_EQ(options.state & (MFS_GRAYED | MFS_CHECKED), 0u);
    EXPECT_EQ(separator.type & MFT_SEPARATOR, UINT(MFT_SEPARATOR));
    EXPECT_EQ(separator.state & MFS_GRAYED, UINT(MFS_GRAYED));
    EXPECT_EQ(exit.text, "Exit");
    EXPECT_EQ(exit.state & MFS_GRAYED, 0u);

    EXPECT_GE(options.command, 4096u);
    EXPECT_LT(options.command, 32768u);
    // A separator uses up a number as well, which keeps position equal to command minus first
    // command: if Options had 4096, Exit would have 4098 and position 2.
    EXPECT_EQ(separator.command, options.command + 1);
    EXPECT_EQ(exit.command, options.command + 2);
}

TEST_F(PopupMenu, EveryMenuOfTheProgramDrawsFromOneCounter)
{
    menu.setItems("a\r\nb");
    THIPopupMenu other(owner);
    other.setItems("c");
    EXPECT_EQ(entryAt(other.menu(), 0).command, entryAt(menu.menu(), 1).command + 1);
}

TEST_F(PopupMenu, LinesAreTakenAsWritten)
{
    // Only a line that is exactly "-" becomes a separator; blanks around it or a second dash make
    // it ordinary text, and the ampersand stays in the stored text.
    menu.setItems(" - \r\n--\r\n&Exit");
    ASSERT_EQ(GetMenuItemCount(menu.menu()), 3);
    EXPECT_EQ(entryAt(menu.menu(), 0).text, " - ");
    EXPECT_EQ(entryAt(menu.menu(), 0).type, UINT(MFT_STRING));
    EXPECT_EQ(entryAt(menu.menu(), 1).type, UINT(MFT_STRING));
    EXPECT_EQ(entryAt(menu.menu(), 2).text, "&Exit");
}

TEST_F(PopupMenu, NoTextGivesNoMenu)
{
    menu.setItems("");
    EXPECT_EQ(menu.menu(), nullptr);
}

TEST_F(PopupMenu, AMatchingCommandSelectsItsPositionAndGoesOn)
{
    menu.setItems("Options\r\n-\r\nExit");
    menu.onSelect.link<&Probe::doRecord>(selected);
    const UINT exit = entryAt(menu.menu(), 2).command;
    const UINT options = entryAt(menu.menu(), 0).command;

    SendMessageA(owner.window(), WM_COMMAND, exit, 0);
    SendMessageA(owner.window(), WM_COMMAND, options, 0);
    // Exit is reported as 2, not 1, since the separator counts as a position.
    EXPECT_EQ(selected.seen, (std::vector<TData>{TData(2), TData(0)}));

    // The owner still sees both messages, so the menu must not swallow a command it has matched.
    EXPECT_EQ(std::count(owner.seen.begin(), owner.seen.end(), UINT(WM_COMMAND)), 2);
}

TEST_F(PopupMenu, OtherCommandsSelectNothing)
{
    menu.setItems("Options\r\n-\r\nExit");
    menu.onSelect.link<&Probe::doRecord>(selected);
    const UINT options = entryAt(menu.menu(), 0).command;

    // The 1 lands in the upper half of wParam, so the whole value no longer equals the command
    // even though its lower half does.
    SendMessageA(owner.window(), WM_COMMAND, MAKEWPARAM(options, 1), 0);  // a notification code
    SendMessageA(owner.window(), WM_COMMAND, 32768, 0);                   // a control
    // The three entries hold the first command plus 0, 1 and 2, so plus 3 is the first number
    // beyond them.
    SendMessageA(owner.window(), WM_COMMAND, options + 3, 0);             // past the entries
    SendMessageA(owner.window(), WM_SYSCOMMAND, options, 0);              // not a command
    EXPECT_TRUE(selected.seen.empty());
}

}  // namespace
