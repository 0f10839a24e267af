#include "status/THIImg_Text.h"

#include "win32/Bitmap.h"

THIImg_Text::THIImg_Text(const FontSpec& font, std::string text, int32_t x, int32_t y)
    : colour_(toColorRef(font.colour)),
      font_(createFont(font, font.underline)),
      text_(std::move(text)),
      x_(x),
      y_(y)
{
}

THIImg_Text::~THIImg_Text() { releaseFont(); }

void THIImg_Text::doDraw(const TData& value)
{
    Incoming incoming(value);
    TBitmap* bitmap = Bitmap.read(TData(), incoming).toBitmap();
    const std::string text = Text.read(TData(text_), incoming).toText();
    const int32_t x = X.read(TData(x_), incoming).toInt();
    const int32_t y = Y.read(TData(y_), incoming).toInt();

    if (bitmap && !bitmap->isEmpty()) {
        HDC dc = bitmap->dc();
        // The surface belongs to the bitmap: apart from the font (see
        // fontSurface_), its settings are left as found.
        const int previousMode = SetBkMode(dc, TRANSPARENT);
        const COLORREF previousColour = SetTextColor(dc, colour_);
        selectFontInto(dc);
        (void)TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
        SetTextColor(dc, previousColour);
        SetBkMode(dc, previousMode);
    }
    onDraw.fire();
}

void THIImg_Text::selectFontInto(HDC surface)
{
    if (surface == fontSurface_ && GetCurrentObject(surface, OBJ_FONT) == font_.get())
        return;
    releaseFont();
    SelectObject(surface, font_.get());
    fontSurface_ = surface;
}

void THIImg_Text::releaseFont()
{
    // Only while the font is still in there: the surface may be gone, and
    // its handle taken by another.
    if (fontSurface_ && GetCurrentObject(fontSurface_, OBJ_FONT) == font_.get())
        SelectObject(fontSurface_, GetStockObject(SYSTEM_FONT));
    fontSurface_ = nullptr;
}
