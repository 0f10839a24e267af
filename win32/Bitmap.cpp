/*
 * Makes 32-bit images that GDI draws on and the CPU reads and writes directly. Resizing and
 * resource loading both create a new DIB section and hand it to adopt, which drops the old image
 * and owns the new one. fill and pixel use the same memory through bits_, so they flush GDI's
 * queued drawing first.
 */
#include "win32/Bitmap.h"

namespace {

HBITMAP createTopDownDib(int width, int height, uint32_t** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top row
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = static_cast<uint32_t*>(pixels);
    return bitmap;
}

}  // namespace

void TBitmap::clear()
{
    // The selection goes first: GDI does not delete a bitmap that is still selected into a DC.
    selection_.reset();
    bitmap_.reset();
    bits_ = nullptr;
    width_ = height_ = 0;
}

void TBitmap::adopt(HBITMAP bitmap, int width, int height, uint32_t* bits)
{
    clear();
    // After a failed creation the image stays empty, 0 by 0.
    if (!bitmap)
        return;
    bitmap_.reset(bitmap);
    selection_.emplace(dc_.get(), bitmap);
    bits_ = bits;
    width_ = width;
    height_ = height;
}

void TBitmap::resize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        clear();
        return;
    }
    uint32_t* bits = nullptr;
    HBITMAP bitmap = createTopDownDib(width, height, &bits);
    adopt(bitmap, width, height, bits);
}

bool TBitmap::loadResource(HINSTANCE module, const char* name)
{
    auto loaded =
        static_cast<HBITMAP>(LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!loaded) {
        clear();
        return false;
    }
    BITMAP info{};
    GetObjectA(loaded, sizeof info, &info);
    // Copy into our own top-down layout so every bitmap reads the same way.
    uint32_t* bits = nullptr;
    HBITMAP copy = createTopDownDib(info.bmWidth, info.bmHeight, &bits);
    if (copy) {
        // This block ends both selections before adopt selects the copy into dc_, as a bitmap can
        // be in only one DC at a time.
        MemoryDC source;
        SelectGuard selected(source.get(), loaded);
        MemoryDC target;
        SelectGuard targetSelected(target.get(), copy);
        BitBlt(target.get(), 0, 0, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
    }
    DeleteObject(loaded);
    adopt(copy, info.bmWidth, info.bmHeight, bits);
    return copy != nullptr;
}

void TBitmap::fill(COLORREF colour)
{
    if (isEmpty())
        return;
    GdiFlush();
    // COLORREF has red in its lowest byte, the DIB has blue there: RGB(255, 128, 0) is 0x0080FF as
    // a COLORREF and 0xFF8000 here.
    const uint32_t pixel = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    for (int i = 0; i < width_ * height_; ++i)
        bits_[i] = pixel;
}

std::optional<COLORREF> TBitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return std::nullopt;
    GdiFlush();
    // Rows of 32-bit pixels have no padding: at width 10, pixel (3, 2) is bits_[23].
    const uint32_t value = bits_[y * width_ + x];
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}
