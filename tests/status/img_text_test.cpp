#include <string>

#include <gtest/gtest.h>

#include "tests/support/MarqueeReference.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

const char kStatus[] = "Drop Files Here";

using ImgText = DeliveryOn;

TEST_F(ImgText, AdvancesSevenPixelsPerCharacterInAMonospacedFace)
{
    // The last character is a bar, so the rightmost ink is the bar's and
    // moves with the width of what stands before it, narrow letters or wide.
    TBitmap bar;
    drawOnWhite(bar, 153, "|", 0, 2);
    const struct {
        const char* text;
        int advance;
    } cases[] = {{" |", 7}, {"          |", 70}, {"iiiiiiiiii|", 70}, {"WWWWWWWWWW|", 70}};
    for (const auto& c : cases) {
        TBitmap shown;
        drawOnWhite(shown, 153, c.text, 0, 2);
        EXPECT_EQ(inkBounds(shown)->right, inkBounds(bar)->right + c.advance) << c.text;
    }
}

TEST_F(ImgText, DrawsBoldNavyInsideItsFourteenPixelCell)
{
    TBitmap bold, regular;
    drawOnWhite(bold, 153, kStatus, 0, 2);
    drawOnWhite(regular, 153, kStatus, 0, 2, false);
    EXPECT_TRUE(hasColour(bold, kNavy));
    auto inkCount = [](const TBitmap& bitmap) {
        int count = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                count += isInk(bitmap, x, y);
        return count;
    };
    EXPECT_GT(inkCount(bold), inkCount(regular) * 5 / 4);
    // Capitals, ascenders and the descender of "p" all stay in rows 2 to 15.
    const InkBounds ink = *inkBounds(bold);
    EXPECT_GE(ink.top, 2);
    EXPECT_LE(ink.bottom, 15);
    EXPECT_GT(ink.bottom - ink.top, 8);
}

TEST_F(ImgText, YMovesTheCellTopDown)
{
    TBitmap atTop, atTwo;
    drawOnWhite(atTop, 153, kStatus, 0, 0);
    drawOnWhite(atTwo, 153, kStatus, 0, 2);
    EXPECT_TRUE(isShiftedCopy(atTwo, atTop, 0, 2));
}

TEST_F(ImgText, OffTheEdgesTheTextIsClippedNotMoved)
{
    // The same text drawn at x = 0 on a wide bitmap is the reference: drawn
    // at x on the strip it must be that reference moved by x and cut to the
    // strip, so its leftmost visible column sits exactly where x puts it.
    TBitmap reference;
    drawOnWhite(reference, 300, kStatus, 0, 2);
    for (int x : {-105, -102, -1, 0, 3, 150, 153}) {
        TBitmap strip;
        drawOnWhite(strip, 153, kStatus, x, 2);
        EXPECT_TRUE(isShiftedCopy(strip, reference, x)) << "x = " << x;
        if (x > -100 && x <= 150) {
            EXPECT_TRUE(inkBounds(strip).has_value()) << "x = " << x;
        }
    }
    TBitmap gone;
    drawOnWhite(gone, 153, kStatus, 153, 2);
    EXPECT_FALSE(inkBounds(gone).has_value());
}

TEST_F(ImgText, LeavesTheBackgroundBetweenGlyphsAlone)
{
    TBitmap bitmap;
    bitmap.resize(153, 20);
    const COLORREF red = RGB(255, 0, 0);
    bitmap.fill(red);
    drawText(bitmap, kStatus, 0, 2);
    EXPECT_TRUE(hasColour(bitmap, kNavy));
    EXPECT_FALSE(hasColour(bitmap, kWhite));  // an opaque cell would be white
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(bitmap.pixel(31, y), red) << "inside the space, row " << y;
}

TEST_F(ImgText, ControlCharactersAreGlyphsOnTheSameLine)
{
    // A line break interpreted would put "B" on a second line at the left;
    // written as glyphs, CR and LF take two cells and "B" stays on line one.
    TBitmap withBreak, withSpaces;
    drawOnWhite(withBreak, 153, "A\r\nB", 0, 2);
    drawOnWhite(withSpaces, 153, "A  B", 0, 2);
    EXPECT_EQ(inkBounds(withBreak)->right, inkBounds(withSpaces)->right);
    EXPECT_LE(inkBounds(withBreak)->bottom, 15);
}

TEST_F(ImgText, WithoutAUsableBitmapDrawsNothingAndStillFinishes)
{
    // Where a painter that drew anyway would leave a trace: a white bitmap
    // coming with the event while the input gives no usable one, and the
    // surface of an empty bitmap, which would keep the painter's font.
    TBitmap white, empty;
    white.resize(153, 20);
    white.fill(kWhite);
    const HGDIOBJ emptyFont = GetCurrentObject(empty.dc(), OBJ_FONT);
    Probe text{TData("not a bitmap")}, emptySource{TData(&empty)};
    const struct {
        const char* name;
        Probe* bitmapSource;
        TData incoming;
    } cases[] = {
        {"no bitmap at all", nullptr, TData()},
        {"an empty bitmap", nullptr, TData(&empty)},
        {"an empty bitmap from the input", &emptySource, TData(&white)},
        {"text where the bitmap should be", &text, TData(&white)},
    };
    for (const auto& c : cases) {
        THIImg_Text painter(marqueeFont(true), kStatus, 0, 2);
        if (c.bitmapSource)
            painter.Bitmap.link<&Probe::Value>(*c.bitmapSource);
        Probe drawn;
        painter.onDraw.link<&Probe::doRecord>(drawn);
        painter.doDraw(c.incoming);
        EXPECT_EQ(drawn.seen.size(), 1u) << c.name;
        EXPECT_FALSE(inkBounds(white).has_value()) << c.name;
        EXPECT_TRUE(empty.isEmpty()) << c.name;
        EXPECT_EQ(GetCurrentObject(empty.dc(), OBJ_FONT), emptyFont) << c.name;
    }
}

TEST_F(ImgText, LeavesTheBitmapsDrawingSurfaceAsItFoundIt)
{
    TBitmap bitmap;
    bitmap.resize(153, 20);
    HDC dc = bitmap.dc();
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    const int mode = GetBkMode(dc);
    const COLORREF colour = GetTextColor(dc);
    drawText(bitmap, kStatus, 0, 2);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetBkMode(dc), mode);
    EXPECT_EQ(GetTextColor(dc), colour);
}

TEST_F(ImgText, TakesItsFontOutOfASurfaceItNoLongerDrawsOn)
{
    TBitmap first, second;
    first.resize(153, 20);
    second.resize(153, 20);
    const HGDIOBJ firstFont = GetCurrentObject(first.dc(), OBJ_FONT);
    Probe surface;
    THIImg_Text painter(marqueeFont(), kStatus, 0, 2);
    painter.Bitmap.link<&Probe::Value>(surface);
    surface.value = TData(&first);
    painter.doDraw(TData());
    surface.value = TData(&second);
    painter.doDraw(TData());
    EXPECT_EQ(GetCurrentObject(first.dc(), OBJ_FONT), firstFont);
}

TEST_F(ImgText, ReadsItsInputsAfreshOnEveryDraw)
{
    TBitmap bitmap;
    bitmap.resize(153, 20);
    Probe bitmapSource{TData(&bitmap)}, text, x;
    THIImg_Text painter(marqueeFont(true), "unused", 0, 2);
    painter.Bitmap.link<&Probe::Value>(bitmapSource);
    painter.Text.link<&Probe::Value>(text);
    painter.X.link<&Probe::Value>(x);

    TBitmap expected;
    for (const auto& [status, left] : {std::pair{"Drop Files Here", -102}, {"Done. OK!", 30}}) {
        text.value = TData(status);
        x.value = TData(int32_t(left));
        bitmap.fill(kWhite);
        painter.doDraw(TData());
        drawOnWhite(expected, 153, status, left, 2);
        EXPECT_TRUE(isShiftedCopy(bitmap, expected, 0)) << status;
    }
}

}  // namespace
