#pragma once
// Reading text back out of a bitmap: "ink" is every pixel the text changed
// from the white it was drawn on (glyph edges may be blended, not pure navy).

#include <optional>

#include "elements/win32/Bitmap.h"

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);

inline bool isInk(const TBitmap& bitmap, int x, int y) { return bitmap.pixel(x, y) != kWhite; }

inline std::optional<int> leftmostInkColumn(const TBitmap& bitmap)
{
    for (int x = 0; x < bitmap.width(); ++x)
        for (int y = 0; y < bitmap.height(); ++y)
            if (isInk(bitmap, x, y))
                return x;
    return std::nullopt;
}

inline std::optional<int> rightmostInkColumn(const TBitmap& bitmap)
{
    for (int x = bitmap.width() - 1; x >= 0; --x)
        for (int y = 0; y < bitmap.height(); ++y)
            if (isInk(bitmap, x, y))
                return x;
    return std::nullopt;
}

inline std::optional<int> topInkRow(const TBitmap& bitmap)
{
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (isInk(bitmap, x, y))
                return y;
    return std::nullopt;
}

inline bool hasColour(const TBitmap& bitmap, COLORREF colour)
{
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixel(x, y) == colour)
                return true;
    return false;
}

inline std::optional<int> bottomInkRow(const TBitmap& bitmap)
{
    for (int y = bitmap.height() - 1; y >= 0; --y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (isInk(bitmap, x, y))
                return y;
    return std::nullopt;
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
