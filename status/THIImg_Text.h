#pragma once
// Writes one line of text onto a bitmap: transparent background, the font's
// colour, top-left corner at (X, Y). Characters go out as they are, so line
// breaks and other control codes show as the font's glyphs; whatever falls
// outside the bitmap is clipped by its drawing surface.

#include <windows.h>

#include <string>

#include "core/Element.h"
#include "core/Link.h"
#include "win32/Gdi.h"

class THIImg_Text : public Element {
public:
    // text, x and y are the settings the inputs fall back on.
    THIImg_Text(const FontSpec& font, std::string text, int32_t x, int32_t y);
    ~THIImg_Text() override;

    // Draws Text at (X, Y) on Bitmap (nothing when the bitmap is missing or
    // empty), then fires onDraw with the empty value.
    void doDraw(const TData& value);
    Event onDraw;

    DataInput Bitmap;
    DataInput Text;
    DataInput X;
    DataInput Y;

private:
    void selectFontInto(HDC surface);
    void releaseFont();

    const COLORREF colour_;
    // Made once: the marquee draws every 70 ms for the program's whole run.
    GdiObject<HFONT> font_;
    // The surface the font was left selected in. Selecting a font costs Wine
    // a reading of the X resource files, so the font stays selected between
    // frames; the surface gets its default font back when the painter draws
    // on another surface or goes.
    HDC fontSurface_ = nullptr;
    const std::string text_;
    const int32_t x_;
    const int32_t y_;
};
