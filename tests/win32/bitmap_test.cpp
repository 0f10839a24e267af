/*
 * Takes a TBitmap from empty to sized, drawn on and emptied again, and checks that a failed
 * resource load leaves it empty.
 */
#include <gtest/gtest.h>

#include "win32/Bitmap.h"

namespace {

TEST(TBitmap, ResizeFillAndReadPixels)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.isEmpty());
    bitmap.resize(153, 20);
    ASSERT_FALSE(bitmap.isEmpty());
    bitmap.fill(RGB(255, 255, 255));
    EXPECT_EQ(bitmap.pixel(0, 0), RGB(255, 255, 255));
    // GDI drawing through the bitmap's own DC lands in the same pixels.
    SetPixel(bitmap.dc(), 5, 3, RGB(0, 0, 128));
    EXPECT_EQ(bitmap.pixel(5, 3), RGB(0, 0, 128));
    // Columns run from 0 to 152, so reading column 153 gives no value instead of a colour.
    EXPECT_FALSE(bitmap.pixel(153, 0).has_value());
    // One side of zero is enough to empty the bitmap.
    bitmap.resize(0, 20);
    EXPECT_TRUE(bitmap.isEmpty());
}

TEST(TBitmap, MissingResourceLeavesItEmpty)
{
    TBitmap bitmap;
    EXPECT_FALSE(bitmap.loadResource(GetModuleHandleA(nullptr), "NO_SUCH_BITMAP"));
    EXPECT_TRUE(bitmap.isEmpty());
}

}  // namespace
