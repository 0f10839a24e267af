/*
 * Drives real label controls with injected mouse input and checks that colour, underline and
 * cursor change while the pointer is over a label and go back when it leaves. The fixture puts
 * three labels on a topmost form; the tests move the pointer and then poll the text colour,
 * because the movement arrives through the message queue. Colour, font and cursor are read back
 * with the messages that static controls exchange with their parent and the system.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "elements/THILabel.h"
#include "tests/support/TestWindows.h"

namespace {

const int32_t kBlue = 0xFF0000;  // red 0, green 0, blue 255
const int32_t kNavy = 0x800000;  // red 0, green 0, blue 128

// Labels on a visible form under a real mouse pointer, which is moved with
// the system's own input so that entering and leaving happen as for a user.
class LabelHover : public testing::Test {
protected:
    void SetUp() override
    {
        SetWindowPos(form.window(), HWND_TOPMOST, 100, 100, 300, 200, SWP_SHOWWINDOW);
        setUpLabel(author, {25, 100, 74, 18}, "author", kBlue, 0, false);
        setUpLabel(credit, {5, 130, 183, 18}, "tool credit", kBlue, 45, true);
        setUpLabel(title, {5, 55, 167, 23}, "title", 0, 0, false);
        // Replaces the font from setUpLabel after setup() has run, so the title rests in navy and
        // any hover colour, even black, would show as a change.
        title.setFont({"Arial", 12, true, kNavy, false});
        // Parks the pointer inside the form but beside the labels, so a test starts with nothing
        // hovered. The same spot is used later to leave a label.
        moveMouseTo(form.window(), 250, 20);
        pumpMessages();
    }

    void setUpLabel(THILabel& label, Placement place, const char* text, int32_t hoverColour,
                    int hoverCursor, bool underline)
    {
        label.Place = place;
        label.Caption = text;
        label.setFont({"Arial", 8, false, 0, false});
        label.HoverColour = hoverColour;
        label.HoverCursor = hoverCursor;
        label.HoverUnderline = underline;
        label.setup();
    }

    static void moveMouseTo(HWND window, int x, int y)
    {
        POINT at{x, y};
        ClientToScreen(window, &at);
        INPUT input{};
        input.type = INPUT_MOUSE;
        // Absolute input runs from 0 to 65535 across the primary screen, so a pixel is scaled by
        // the index of the last one. On a screen 1920 wide, x 350 becomes 350 * 65535 / 1919 =
        // 11952.
        input.mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof input);
    }
    void moveOnto(const THILabel& label)
    {
        RECT area;
        GetWindowRect(label.window(), &area);
        // GetWindowRect answers in screen coordinates, while moveMouseTo wants client coordinates
        // of the form. The RECT is mapped as its two corner points.
        MapWindowPoints(nullptr, form.window(), reinterpret_cast<POINT*>(&area), 2);
        moveMouseTo(form.window(), area.left + 3, (area.top + area.bottom) / 2);
    }

    COLORREF textColour(const THILabel& label)
    {
        // Asks the form as a static control does before it paints: the parent sets the text colour
        // on the device context it is handed. A memory context is enough to read that back, so
        // nothing has to be drawn.
        HDC dc = CreateCompatibleDC(nullptr);
        SendMessageA(form.window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(label.window()));
        const COLORREF colour = GetTextColor(dc);
        DeleteDC(dc);
        return colour;
    }
    static bool underlined(const THILabel& label)
    {
        LOGFONTA font{};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(label.window(), WM_GETFONT, 0, 0)),
                   sizeof font, &font);
        return font.lfUnderline;
    }
    static HCURSOR cursorOver(const THILabel& label)
    {
        // Sends what the system sends when the mouse moves over the client area, so the cursor is
        // chosen by the label's own handling, and GetCursor then reads the choice.
        SendMessageA(label.window(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label.window()),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    }
    static HCURSOR standard(LPCSTR id) { return LoadCursorA(nullptr, id); }

    TestForm form{WS_POPUP};
    THILabel author{form.window()}, credit{form.window()}, title{form.window()};
};

TEST_F(LabelHover, HoverSettingsApplyUnderTheMouseAndUndoWhenItLeaves)
{
    const HCURSOR arrow = standard(reinterpret_cast<LPCSTR>(IDC_ARROW));
    const HCURSOR hand = standard(reinterpret_cast<LPCSTR>(IDC_HAND));
    EXPECT_EQ(textColour(credit), 0u);
    EXPECT_FALSE(underlined(credit));

    const struct {
        THILabel* label;
        bool underline;
        HCURSOR cursor;
    } cases[] = {{&author, false, arrow}, {&credit, true, hand}};
    for (const auto& c : cases) {
        moveOnto(*c.label);
        // The colour is the sign that the label has reacted. The underline is read straight
        // afterwards without polling, so it must change no later than the colour.
        EXPECT_TRUE(pollFor([&] { return textColour(*c.label) == COLORREF(kBlue); }))
            << windowText(c.label->window());
        EXPECT_EQ(underlined(*c.label), c.underline);
        EXPECT_EQ(cursorOver(*c.label), c.cursor);

        moveMouseTo(form.window(), 250, 20);
        EXPECT_TRUE(pollFor([&] { return textColour(*c.label) == 0u; }));
        EXPECT_FALSE(underlined(*c.label));
        EXPECT_EQ(cursorOver(*c.label), arrow);
    }
}

TEST_F(LabelHover, ALabelWithoutHoverSettingsStaysAsItIs)
{
    moveOnto(title);
    moveOnto(author);  // once the author reacts, the pass over the title is done
    ASSERT_TRUE(pollFor([&] { return textColour(author) == COLORREF(kBlue); }));
    EXPECT_EQ(textColour(title), COLORREF(kNavy));
    EXPECT_FALSE(underlined(title));
}

}  // namespace
