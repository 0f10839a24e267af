// The strip on the screen: after a frame, the control repaints and the
// screen shows exactly the bitmap the frame composed.

#include "tests/support/MainSchemaMarquee.h"

namespace {

// The part of the control that its parent's client area lets show, in the
// control's client coordinates.
RECT visiblePart(HWND control)
{
    RECT own{}, parent{}, visible{};
    GetClientRect(control, &own);
    GetClientRect(GetParent(control), &parent);
    MapWindowPoints(GetParent(control), control, reinterpret_cast<POINT*>(&parent), 2);
    IntersectRect(&visible, &own, &parent);
    return visible;
}

// Whether the screen shows the bitmap wherever the control is visible.
bool screenShows(HWND control, const TBitmap& bitmap, const RECT& visible)
{
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    TBitmap shot;
    shot.resize(bitmap.width(), bitmap.height());
    HDC screen = GetDC(nullptr);
    BitBlt(shot.dc(), 0, 0, shot.width(), shot.height(), screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    for (int y = visible.top; y < visible.bottom; ++y)
        for (int x = visible.left; x < visible.right; ++x)
            if (shot.pixel(x, y) != bitmap.pixel(x, y))
                return false;
    return true;
}

TEST_F(MainSchemaMarquee, TheScreenShowsTheFrameComposedInTheBitmap)
{
    program.showVisibleForms();
    tick(35);  // the whole text in view
    ASSERT_TRUE(hasColour(strip(), kNavy));
    const RECT visible = visiblePart(stripWindow());
    // The main window's frame may take the strip's last column; the rest,
    // text included, is on screen.
    EXPECT_EQ(visible.left, 0);
    EXPECT_EQ(visible.top, 0);
    EXPECT_GE(visible.right, 152);
    EXPECT_EQ(visible.bottom, 20);

    // The window reaches the X display asynchronously: keep handling
    // messages and looking until the picture arrives or time runs out.
    const DWORD start = GetTickCount();
    bool shown = false;
    while (!shown && GetTickCount() - start < 10000) {
        handleQueuedMessagesExceptTicks();
        UpdateWindow(stripWindow());
        shown = screenShows(stripWindow(), strip(), visible);
        if (!shown)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT & ~QS_TIMER);
    }
    EXPECT_TRUE(shown);
}

}  // namespace
