// The picture control: what it paints and what its mouse presses report.

#include <memory>

#include <gtest/gtest.h>

#include "elements/THIImage.h"
#include "elements/THIMainForm.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// Holds a picture control on a real form window. Tests call setup to place and configure the
// control, then read back single pixels through shown.
class Picture : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.Width = 300;
        form.Height = 300;
        form.BorderStyle = 6;
        // The form is set up before the control is constructed on it, and its properties are
        // assigned before that.
        form.setup();
        image = std::make_unique<THIImage>(form);
    }
    void setup(RECT bounds, THIImage::DrawMode mode, const char* picture, bool follows)
    {
        THIImage::Settings settings;
        settings.bounds = bounds;
        settings.picture = picture;
        settings.drawMode = mode;
        settings.bitmapFollowsSize = follows;
        image->setup(settings);
    }

    // What the control shows, painted into a bitmap of its size.
    COLORREF shown(int x, int y)
    {
        RECT client{};
        GetClientRect(image->window(), &client);
        // The control paints into this canvas on request, so the result does not depend on what is
        // visible on the screen. The odd fill colour keeps a pixel the control left unpainted from
        // passing as white.
        TBitmap canvas;
        canvas.resize(client.right, client.bottom);
        canvas.fill(RGB(1, 2, 3));
        SendMessageA(image->window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()),
                     PRF_CLIENT);
        // A point without a pixel gives CLR_INVALID, which equals no real colour, so a wrong
        // coordinate fails the comparison.
        return canvas.pixel(x, y).value_or(CLR_INVALID);
    }

    // Declared before the image, so it is destroyed after it: the control refers to the form.
    THIMainForm form;
    std::unique_ptr<THIImage> image;
};

TEST_F(Picture, ShowsItsResourceCentredAtItsOwnSize)
{
    setup({0, 0, 153, 153}, THIImage::DrawMode::Centred, "BITMAP0", false);
    TBitmap original;
    ASSERT_TRUE(original.loadResource(GetModuleHandleA(nullptr), "BITMAP0"));
    // The offsets worked out below hold for a picture of exactly this size.
    ASSERT_EQ(original.width(), 153);
    ASSERT_EQ(original.height(), 153);
    for (POINT p : {POINT{0, 0}, POINT{152, 0}, POINT{76, 76}, POINT{0, 152}, POINT{152, 152}})
        EXPECT_EQ(shown(p.x, p.y), original.pixel(p.x, p.y).value()) << p.x << "," << p.y;

    // In a 160 x 158 control it starts at (80 - 76, 79 - 76), on white.
    setup({0, 0, 160, 158}, THIImage::DrawMode::Centred, "BITMAP0", false);
    struct Case {
        int x, y;
        COLORREF colour;
    };
    // With the offset (4, 3), the last picture pixel lands on (4 + 152, 3 + 152) = (156, 155).
    // Each corner is checked together with its neighbours one pixel outside, which must be white,
    // so a shift by one in either direction shows.
    for (Case c : {Case{4, 3, original.pixel(0, 0).value()}, Case{3, 3, kWhite}, Case{4, 2, kWhite},
                   Case{156, 155, original.pixel(152, 152).value()}, Case{157, 155, kWhite},
                   Case{156, 156, kWhite}}) {
        EXPECT_EQ(shown(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
}

TEST_F(Picture, WithoutAPictureIsWhite)
{
    setup({0, 0, 20, 20}, THIImage::DrawMode::Centred, "NO_SUCH_BITMAP", false);
    EXPECT_EQ(shown(10, 10), kWhite);
}

TEST_F(Picture, ScalesItsBitmapToFitWithBands)
{
    // A 10 x 4 bitmap in a 20 x 20 control: drawn 20 x 8 between bands of 6.
    setup({0, 0, 20, 20}, THIImage::DrawMode::ScaleToFit, "", false);
    // This is the control's own bitmap, not a copy: changes made through the pointer appear at the
    // next paint.
    TBitmap* bitmap = image->Bitmap().toBitmap();
    bitmap->resize(10, 4);
    bitmap->fill(RGB(0, 0, 128));
    struct Case {
        int x, y;
        COLORREF colour;
    };
    // The scale is the smaller of 20/10 and 20/4, which is 2, so the picture fills rows 6 to 13.
    // The points lie on both sides of each edge.
    for (Case c : {Case{0, 5, kWhite}, Case{0, 6, RGB(0, 0, 128)}, Case{19, 13, RGB(0, 0, 128)},
                   Case{19, 14, kWhite}}) {
        EXPECT_EQ(shown(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
    // Taller than wide: fitted to the height, bands left and right.
    bitmap->resize(4, 10);
    bitmap->fill(RGB(0, 0, 128));
    // Now the height limits the scale: 4 x 10 becomes 8 x 20, leaving (20 - 8) / 2 = 6 white
    // columns on each side.
    EXPECT_EQ(shown(5, 0), kWhite);
    EXPECT_EQ(shown(6, 0), RGB(0, 0, 128));
}

TEST_F(Picture, ABitmapFollowingTheSizeStartsCleared)
{
    // The bounds are left, top, right and bottom, not a width and height: 175 - 155 gives the 20
    // rows expected below.
    setup({0, 155, 153, 175}, THIImage::DrawMode::ScaleToFit, "", true);
    TBitmap* bitmap = image->Bitmap().toBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 153);
    EXPECT_EQ(bitmap->height(), 20);
    EXPECT_EQ(bitmap->pixel(152, 19), kWhite);
    // Painted over first, so the white found after doClear must come from the clearing and not
    // from the initial state.
    bitmap->fill(RGB(9, 9, 9));
    image->doClear(TData());
    EXPECT_EQ(bitmap->pixel(0, 0), kWhite);
    EXPECT_EQ(shown(0, 0), kWhite);
}

TEST_F(Picture, APressReportsItsButtonAndALeftPressClicksAfterwards)
{
    setup({0, 0, 20, 20}, THIImage::DrawMode::Centred, "", false);
    // Both probes write to one log, which keeps the order between the two events as well as their
    // number.
    std::vector<std::string> log;
    Probe down("down ", log), click("click", log);
    image->onMouseDown.link<&Probe::doRecord>(down);
    image->onClick.link<&Probe::doRecord>(click);
    ScopedDelivery delivery(true);
    const HWND control = image->window();
    // The log shows the button as 0 for left, 1 for right and 2 for middle. Only the left one adds
    // a click, and that comes after its press has been reported.
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageA(control, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessageA(control, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(5, 5));
    // The control's own click notification does not click a second time.
    SendMessageA(form.window(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), STN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
    EXPECT_EQ(log, (std::vector<std::string>{"down 0", "click", "down 1", "down 2"}));
}

}  // namespace
