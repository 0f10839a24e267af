#include "status/THIImg_Text.h"

#include "elements/win32/Bitmap.h"

THIImg_Text::THIImg_Text(const FontSpec& font, std::string text, int32_t x, int32_t y)
    : colour_(toColorRef(font.colour)),
      font_(createFont(font, font.underline)),
      text_(std::move(text)),
      x_(x),
      y_(y)
{
}

void THIImg_Text::doDraw(const TData& value)
{
    Incoming incoming(value);
    TBitmap* bitmap = Bitmap.read(TData(), incoming).toBitmap();
    const std::string text = Text.read(TData(text_), incoming).toText();
    const int32_t x = X.read(TData(x_), incoming).toInt();
    const int32_t y = Y.read(TData(y_), incoming).toInt();

    if (bitmap && !bitmap->isEmpty()) {
        HDC dc = bitmap->dc();
        // The surface belongs to the bitmap: leave its settings as found.
        const int previousMode = SetBkMode(dc, TRANSPARENT);
        const COLORREF previousColour = SetTextColor(dc, colour_);
        {
            SelectGuard selected(dc, font_.get());
            (void)TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
        }
        SetTextColor(dc, previousColour);
        SetBkMode(dc, previousMode);
    }
    onDraw.fire();
}
