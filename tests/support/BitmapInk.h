#pragma once
// Reading text back out of a bitmap: "ink" is every pixel the text changed
// from the white it was drawn on (glyph edges may be blended, not pure navy).

#include <algorithm>
#include <optional>

#include "win32/Bitmap.h"

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);

inline bool isInk(const TBitmap& bitmap, int x, int y) { return bitmap.pixel(x, y) != kWhite; }

// The smallest rectangle that holds all the ink (right and bottom
// inclusive); none on a blank bitmap.
struct InkBounds {
    int left, top, right, bottom;
};

inline std::optional<InkBounds> inkBounds(const TBitmap& bitmap)
{
    std::optional<InkBounds> bounds;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (isInk(bitmap, x, y)) {
                if (!bounds)
                    bounds = InkBounds{x, y, x, y};
                bounds->left = std::min(bounds->left, x);
                bounds->right = std::max(bounds->right, x);
                bounds->bottom = y;
            }
    return bounds;
}

inline bool hasColour(const TBitmap& bitmap, COLORREF colour)
{
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixel(x, y) == colour)
                return true;
    return false;
}

// True when `shown` is `reference` moved by (dx, dy) and cut to `shown`'s
// size, with white wherever the reference has no pixel.
inline bool isShiftedCopy(const TBitmap& shown, const TBitmap& reference, int dx, int dy = 0)
{
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != reference.pixel(x - dx, y - dy).value_or(kWhite))
                return false;
    return true;
}
