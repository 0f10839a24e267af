#pragma once
// The bitmap that TData carries by reference: a top-down 32-bit DIB section,
// selected for its whole life into a memory DC of its own, so drawing on it
// needs no per-frame GDI objects. Pixels are readable for tests.

#include <windows.h>

#include <cstdint>
#include <optional>

#include "win32/Gdi.h"

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Replaces the image with a blank one of the given size.
    void resize(int width, int height);
    // Replaces the image with a bitmap resource; false (and empty) if missing.
    bool loadResource(HINSTANCE module, const char* name);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    HDC dc() const { return dc_.get(); }

    void fill(COLORREF colour);
    // The pixel at (x, y) as a COLORREF; no value outside the image.
    std::optional<COLORREF> pixel(int x, int y) const;

private:
    void adopt(HBITMAP bitmap, int width, int height, uint32_t* bits);
    void clear();

    // Declared so that the selection is undone before the DC and the bitmap go.
    GdiObject<HBITMAP> bitmap_;
    MemoryDC dc_;
    std::optional<SelectGuard> selection_;
    uint32_t* bits_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
