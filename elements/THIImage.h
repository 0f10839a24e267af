#pragma once
// A picture: a static control that paints a bitmap it owns over a background
// brush and reports mouse presses. Either it shows a bitmap resource at its
// own size, centred, or its bitmap takes the control's size and is drawn
// scaled to fit, as an off-screen surface that other elements draw on.

#include <string>

#include "core/Link.h"
#include "elements/THIWin.h"
#include "win32/Bitmap.h"

class THIImage : public THIWin {
public:
    enum class DrawMode { Centred, ScaleToFit };

    struct Settings {
        RECT bounds{};  // left, top, right, bottom in the parent's client area
        int32_t colour = RGB(255, 255, 255);
        std::string picture;             // bitmap resource; empty for none
        bool bitmapFollowsSize = false;  // the bitmap takes the client size
        DrawMode drawMode = DrawMode::Centred;
    };

    // Creates the control as a child of the parent form; setup() places it.
    explicit THIImage(THIWin& parent);

    // Places the control, gives it its colour and loads or sizes its bitmap.
    void setup(const Settings& settings);

    // Fills the bitmap with the background colour, then asks for a repaint.
    void doClear(const TData& value);
    // Asks for a repaint.
    void doRefresh(const TData& value);

    TData Bitmap() { return TData(&bitmap_); }

    // A button went down on the picture: 0 left, 1 right, 2 middle.
    Event onMouseDown;
    // A left press; fired right after its onMouseDown.
    Event onClick;

protected:
    LRESULT handleMessage(const WinMessage& message) override;

private:
    void paint(HDC dc);
    void drawScaledToFit(HDC dc, const RECT& client);

    TBitmap bitmap_;
    DrawMode drawMode_ = DrawMode::Centred;
    // Invalidated since the last paint.
    bool repaintPending_ = false;
};
