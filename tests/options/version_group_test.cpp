/*
 * Drives the version group's edit and up-down control by window messages and checks the value its
 * host reads back. Text put into the edit is either accepted, left standing as an unfinished
 * number, or replaced by the last accepted text and caret. The spinner keeps a position of its
 * own, and a click writes that position over whatever the edit holds. The order of calls matters,
 * because reading the value also runs the check and records the caret.
 */
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "elements/MultiElement.h"
#include "options/TClassChildGroupBox_4AFBB54.h"
#include "tests/support/ScopedDelivery.h"
#include "tests/support/TestWindows.h"

namespace {

// The version group built by its host in a plain form, as the Options window
// builds it: with delivery off, switched on afterwards.
class VersionGroup : public testing::Test {
protected:
    // The inner delivery guard has its own block so that it ends before the controls are looked
    // up. A failed ASSERT here makes gtest skip the test body, so no test sends messages to a null
    // handle.
    void SetUp() override
    {
        {
            ScopedDelivery building(false);
            versionHost.setCreator(
                [this] { return std::make_unique<TClassChildGroupBox_4AFBB54>(form.window()); });
        }
        // A group box is a window of class Button, and the other three controls are its children.
        box = childOfClass(form.window(), "Button");
        edit = childOfClass(box, "Edit");
        upDown = childOfClass(box, UPDOWN_CLASSA);
        label = childOfClass(box, "Static");
        ASSERT_TRUE(box && edit && upDown && label);
    }
    // Reading has a side effect: it checks the edit and records an accepted text with its caret,
    // so an extra call can change what a later rejection restores.
    TData ver() { return versionHost.readData(0); }
    std::string text() const { return windowText(edit); }

    void type(const std::string& keys)
    {
        // The cast keeps a byte above 127 from being sign-extended into a wrong character code.
        for (char key : keys)
            SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(key), 1);
    }
    void caretTo(int position) { SendMessageA(edit, EM_SETSEL, position, position); }
    // Swaps the whole text in one step, so the check meets the finished text and not each key in
    // turn.
    void replaceAll(const std::string& with)
    {
        SendMessageA(edit, EM_SETSEL, 0, -1);
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(with.c_str()));
    }
    std::pair<DWORD, DWORD> selection() const
    {
        DWORD start = 0, end = 0;
        // The return value of EM_GETSEL has only 16 bits for each end, so both ends are fetched
        // through the pointers. Equal ends mean a bare caret.
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    // A click on one arrow as the control gets it: press and release.
    void click(bool up)
    {
        RECT area;
        GetClientRect(upDown, &area);
        // The arrows are stacked, so a quarter and three quarters of the height hit the middle of
        // the upper and the lower one.
        const LPARAM at = MAKELPARAM(area.right / 2, up ? area.bottom / 4 : area.bottom * 3 / 4);
        SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(upDown, WM_LBUTTONUP, 0, at);
    }
    void clicks(bool up, int count)
    {
        for (int i = 0; i < count; ++i)
            click(up);
    }

    TestForm form;
    // Declared after the form and therefore destroyed before it, while the parent window still
    // exists.
    THIMultiElement versionHost{0};
    HWND box = nullptr, edit = nullptr, upDown = nullptr, label = nullptr;
    // Last: delivery is off again before the windows above are destroyed.
    ScopedDelivery delivery_{true};
};

TEST_F(VersionGroup, StartsAt21WithoutEverBeingShown)
{
    EXPECT_FALSE(IsWindowVisible(form.window()));
    EXPECT_EQ(text(), "21");
    EXPECT_EQ(ver(), TData(21));
    EXPECT_EQ(SendMessageA(upDown, UDM_GETPOS32, 0, 0), 21);
}

// The spinner's range is 18 to 50. Four steps down from 22 reach 18 and a fifth changes nothing;
// forty steps up from there would give 58 but stop at 50.
TEST_F(VersionGroup, SpinnerClicksWriteItsPositionIntoTheEdit)
{
    click(true);
    EXPECT_EQ(text(), "22");
    EXPECT_EQ(ver(), TData(22));

    clicks(false, 4);  // 22 -> 18
    EXPECT_EQ(text(), "18");
    click(false);
    EXPECT_EQ(text(), "18");
    EXPECT_EQ(ver(), TData(18));

    clicks(true, 40);
    EXPECT_EQ(text(), "50");
    click(true);
    EXPECT_EQ(text(), "50");
    EXPECT_EQ(ver(), TData(50));
}

TEST_F(VersionGroup, SpinnerGoesOnFromItsOwnPositionAndReplacesTypedText)
{
    replaceAll("30");
    EXPECT_EQ(ver(), TData(30));
    EXPECT_EQ(SendMessageA(upDown, UDM_GETPOS32, 0, 0), 21);  // typing leaves the spinner
    // The step counts from the spinner's own 21 and not from the typed 30, so the edit shows 22
    // and not 31.
    click(true);
    EXPECT_EQ(text(), "22");

    replaceAll("abc");  // not a number: taken back, and the spinner still replaces
    replaceAll("-");
    click(true);
    EXPECT_EQ(text(), "23");
}

TEST_F(VersionGroup, OnlyScrollCodesOtherThanEndScrollReportThePosition)
{
    replaceAll("30");
    // The low word carries the scroll code and the high word the position. The 21 is ignored with
    // SB_ENDSCROLL and reaches the edit with SB_THUMBPOSITION.
    SendMessageA(box, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 21), reinterpret_cast<LPARAM>(upDown));
    EXPECT_EQ(text(), "30");
    SendMessageA(box, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 21),
                 reinterpret_cast<LPARAM>(upDown));
    EXPECT_EQ(text(), "21");
}

TEST_F(VersionGroup, NumberSyntax)
{
    // Values are 32 bits wide and wrap: $FFFFFFFF reads as -1, and 2147483648, which is 2^31,
    // reads as INT32_MIN.
    const struct {
        const char* text;
        TData value;
    } numbers[] = {
        {"$1f", TData(31)},          {"0X1F", TData(31)},
        {"0x1f", TData(31)},         {"$FFFFFFFF", TData(-1)},
        {"-3", TData(-3)},           {"+7", TData(7)},
        {"007", TData(7)},           {"5", TData(5)},  // below the spinner's range, still accepted
        {"4294967317", TData(21)},                     // 2^32 + 21 wraps around
        {"-4294967317", TData(-21)}, {"2147483648", TData(INT32_MIN)},
    };
    for (const auto& n : numbers) {
        replaceAll(n.text);
        EXPECT_EQ(text(), n.text);
        EXPECT_EQ(ver(), n.value) << n.text;
    }

    // Not numbers, but they become numbers with a "0" appended: they stay.
    for (const char* partial : {"", "-", "+", "$", "0x", "0X"}) {
        replaceAll(partial);
        EXPECT_EQ(text(), partial);
        // An unfinished number reads as a default TData, although its text stays in the edit.
        EXPECT_EQ(ver(), TData()) << partial;
    }

    // Anything else is taken back to the last accepted text and caret.
    for (const char* wrong :
         {"a", "1a", "1 ", " 1", "--1", "+-1", "1-", "0x0x", "$g", "0xg", "1.5", "x1", "1e3"}) {
        replaceAll("25");
        caretTo(1);
        ver();  // a read checks, so "25" with the caret after the 2 is accepted
        replaceAll(wrong);
        EXPECT_EQ(text(), "25") << wrong;
        EXPECT_EQ(selection(), std::make_pair(DWORD(1), DWORD(1))) << wrong;
        EXPECT_EQ(ver(), TData(25)) << wrong;
    }
}

TEST_F(VersionGroup, TypedKeysAreCheckedOneByOne)
{
    replaceAll("");
    type("25");
    EXPECT_EQ(text(), "25");
    EXPECT_EQ(ver(), TData(25));

    // A letter or a space anywhere, or a sign anywhere but at the front,
    // puts 25 back with the caret after the 5 and nothing selected.
    const struct {
        int at;
        char key;
    } wrongKeys[] = {{0, 'a'}, {1, 'z'}, {2, 'Q'}, {0, ' '}, {2, ' '},
                     {1, '-'}, {2, '+'}, {1, '+'}, {2, '$'}, {1, 'x'}};
    // No read comes between moving the caret and typing, so the caret on record stays the one
    // after the 5, wherever the wrong key goes in.
    for (const auto& k : wrongKeys) {
        caretTo(k.at);
        type(std::string(1, k.key));
        EXPECT_EQ(text(), "25") << k.key << " at " << k.at;
        EXPECT_EQ(selection(), std::make_pair(DWORD(2), DWORD(2))) << k.key << " at " << k.at;
    }

    caretTo(0);
    type("-");  // a sign at the very front makes a number
    EXPECT_EQ(text(), "-25");
    EXPECT_EQ(ver(), TData(-25));
}

TEST_F(VersionGroup, DeletedTextIsNeverTheOneBroughtBack)
{
    replaceAll("");
    type("25");
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // The backspace leaves an empty text that may stand but is not recorded as accepted, so the
    // rejected letter brings back 25.
    type("\b");
    EXPECT_EQ(text(), "");
    EXPECT_EQ(ver(), TData());
    type("a");
    EXPECT_EQ(text(), "25");
    EXPECT_EQ(selection(), std::make_pair(DWORD(2), DWORD(2)));
}

// No read or edit has recorded a caret yet, so it ends up behind the 21 although it stood at 0
// before the key.
TEST_F(VersionGroup, BeforeAnyAcceptedTextTheStartTextComesBack)
{
    caretTo(0);
    type("a");
    EXPECT_EQ(text(), "21");
    EXPECT_EQ(selection(), std::make_pair(DWORD(2), DWORD(2)));
}

TEST_F(VersionGroup, TheLabelTheEditAndTheSpinnerShareOneTooltip)
{
    HWND tooltip = nullptr;
    // A tooltip is a top-level window and no child of the box, so the thread's windows are
    // searched. The lambda must convert to a plain callback and cannot capture, so the handle
    // comes back through the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (std::string(name) == TOOLTIPS_CLASSA && IsWindow(window))
                *reinterpret_cast<HWND*>(found) = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tooltip));
    ASSERT_TRUE(tooltip);
    EXPECT_TRUE(GetWindowLongA(tooltip, GWL_EXSTYLE) & WS_EX_TOPMOST);

    for (HWND control : {label, edit, upDown}) {
        char tip[128] = {};
        TTTOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = control;
        // The tooltip control identifies a tool by hwnd and uId together; here both are the
        // control's own handle.
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = tip;
        ASSERT_TRUE(SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)));
        EXPECT_STREQ(tip, "Reduce the version of djvufiles to <n> at most.");
        EXPECT_TRUE(tool.uFlags & TTF_SUBCLASS);
        RECT client;
        GetClientRect(control, &client);
        EXPECT_TRUE(EqualRect(&tool.rect, &client));
    }
    // The box itself has none.
    TTTOOLINFOA boxTool{};
    boxTool.cbSize = sizeof boxTool;
    boxTool.hwnd = box;
    boxTool.uId = reinterpret_cast<UINT_PTR>(box);
    EXPECT_FALSE(SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&boxTool)));
}

}  // namespace
