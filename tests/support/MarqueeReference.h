#pragma once
// Text drawn the way the marquee draws it, for comparison: navy bold
// "Courier New" with a 14-pixel cell, on white.

#include <string>

#include "status/THIImg_Text.h"
#include "tests/support/BitmapInk.h"

constexpr int32_t kNavyColour = 0x800000;  // red, green, blue = 0, 0, 128

inline FontSpec marqueeFont(bool bold = true)
{
    return FontSpec{"Courier New", 8, bold, kNavyColour};
}

// The bitmap goes in as the incoming value, which the Bitmap input, first
// and unlinked, takes.
inline void drawText(TBitmap& bitmap, const std::string& text, int x, int y, bool bold = true)
{
    THIImg_Text painter(marqueeFont(bold), text, x, y);
    painter.doDraw(TData(&bitmap));
}

inline void drawOnWhite(TBitmap& bitmap, int width, const std::string& text, int x, int y,
                        bool bold = true)
{
    bitmap.resize(width, 20);
    bitmap.fill(kWhite);
    drawText(bitmap, text, x, y, bold);
}
