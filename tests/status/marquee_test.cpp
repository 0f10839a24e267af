// The marquee as the main schema wires it: frame by frame, the strip's
// bitmap shows the status text at x = 3 * count - 105, y = 2.

#include "tests/support/MainSchemaMarquee.h"

namespace {

const char kStatus[] = "Drop Files Here";

TEST_F(MainSchemaMarquee, IsPlainWhiteBeforeTheFirstTick)
{
    ASSERT_EQ(strip().width(), 153);
    ASSERT_EQ(strip().height(), 20);
    EXPECT_FALSE(inkBounds(strip()).has_value());
}

TEST_F(MainSchemaMarquee, MovesThreePixelsPerTickAndStartsOverAfter86)
{
    TBitmap reference;
    drawOnWhite(reference, 400, kStatus, 0, 0);
    const InkBounds referenceInk = *inkBounds(reference);
    const struct {
        int tick;
        int x;
    } frames[] = {{1, -102}, {2, -99}, {35, 0}, {36, 3}, {85, 150}, {86, -105}, {87, -102}};
    int ticked = 0;
    for (const auto& frame : frames) {
        tick(frame.tick - ticked);
        ticked = frame.tick;
        EXPECT_TRUE(showsAt(kStatus, frame.x)) << "tick " << frame.tick;
        if (frame.x >= 0) {
            EXPECT_EQ(inkBounds(strip())->left, referenceInk.left + frame.x)
                << "tick " << frame.tick;
        }
        if (frame.x >= 0 && frame.x + 105 <= 153) {  // the whole text in view
            EXPECT_EQ(inkBounds(strip())->top, referenceInk.top + 2) << "tick " << frame.tick;
        }
    }
}

TEST_F(MainSchemaMarquee, ANewStatusShowsInTheNextFrameWithoutRestartingThePass)
{
    tick(40);
    EXPECT_TRUE(showsAt(kStatus, 15));
    schema->statusText.doValue(TData("a.djvu -> b.djvu. OK!"));
    EXPECT_TRUE(showsAt(kStatus, 15));  // drawn only by the next frame
    tick();
    EXPECT_TRUE(showsAt("a.djvu -> b.djvu. OK!", 18));
    tick(45);  // tick 86: the pass ends where it always does
    EXPECT_TRUE(showsAt("a.djvu -> b.djvu. OK!", -105));
}

TEST_F(MainSchemaMarquee, ClicksOnTheStripChangeNothing)
{
    tick(35);
    RECT before{};
    GetWindowRect(window(), &before);
    for (UINT press : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
        PostMessageA(stripWindow(), press, 0, MAKELPARAM(20, 10));
        PostMessageA(stripWindow(), press + 1, 0, MAKELPARAM(20, 10));  // the matching release
    }
    handleQueuedMessagesExceptTicks();
    EXPECT_TRUE(showsAt(kStatus, 0));
    RECT after{};
    GetWindowRect(window(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    tick();
    EXPECT_TRUE(showsAt(kStatus, 3));
}

}  // namespace
