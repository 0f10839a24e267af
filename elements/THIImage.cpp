#include "elements/THIImage.h"

#include "core/TData.h"

namespace {

const DWORD kStyle = WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX | SS_LEFTNOWORDWRAP;

HBRUSH pickBrush(int32_t colour, HBRUSH ownBrush)
{
    // A system colour is drawn with that colour's own brush.
    return isSystemColour(colour) ? GetSysColorBrush(colour & 0xFF) : ownBrush;
}

}  // namespace

THIImage::THIImage(THIWin& parent)
{
    createControl("STATIC", kStyle, 0, parent.window(), 0, 0, 0, 0);
}

void THIImage::setup(const Settings& settings)
{
    const RECT& box = settings.bounds;
    (void)SetWindowPos(window(), nullptr, box.left, box.top, box.right - box.left,
                       box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
    setColour(settings.colour);
    drawMode_ = settings.drawMode;
    if (!settings.picture.empty())
        bitmap_.loadResource(GetModuleHandleA(nullptr), settings.picture.c_str());
    if (settings.bitmapFollowsSize && bitmap_.isEmpty()) {
        RECT client{};
        GetClientRect(window(), &client);
        bitmap_.resize(client.right, client.bottom);
        bitmap_.fill(toColorRef(colour()));
    }
}

void THIImage::doClear(const TData&)
{
    bitmap_.fill(toColorRef(colour()));
    doRefresh(TData());
}

void THIImage::doRefresh(const TData&)
{
    // The whole control is invalid or it is not: asking again before it has
    // painted changes nothing, and under Wine costs a round trip to its
    // server (a marquee frame clears, then refreshes).
    if (window() && !repaintPending_) {
        InvalidateRect(window(), nullptr, FALSE);
        repaintPending_ = true;
    }
}

void THIImage::paint(HDC dc)
{
    RECT client{};
    GetClientRect(window(), &client);
    FillRect(dc, &client, pickBrush(colour(), backgroundBrush()));
    if (bitmap_.isEmpty())
        return;
    if (drawMode_ == DrawMode::ScaleToFit) {
        drawScaledToFit(dc, client);
        return;
    }
    const int x = client.right / 2 - bitmap_.width() / 2;
    const int y = client.bottom / 2 - bitmap_.height() / 2;
    BitBlt(dc, x, y, bitmap_.width(), bitmap_.height(), bitmap_.dc(), 0, 0, SRCCOPY);
}

void THIImage::drawScaledToFit(HDC dc, const RECT& client)
{
    const int w = bitmap_.width(), h = bitmap_.height();
    const int W = client.right, H = client.bottom;
    RECT target{0, 0, W, H};
    if (h < w) {
        const int drawnHeight = roundToInt(W / (static_cast<double>(w) / h));
        const int band = (H - drawnHeight) / 2;
        target.top = band;
        target.bottom = H - band;
    } else {
        const int drawnWidth = roundToInt(H / (static_cast<double>(h) / w));
        const int band = (W - drawnWidth) / 2;
        target.left = band;
        target.right = W - band;
    }
    // The bands are already filled with the background; dropped rows or
    // columns are deleted, never blended.
    const int previousMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
               bitmap_.dc(), 0, 0, w, h, SRCCOPY);
    SetStretchBltMode(dc, previousMode);
}

LRESULT THIImage::handleMessage(const WinMessage& message)
{
    switch (message.msg) {
    case WM_ERASEBKGND:
        return 1;  // painting covers the whole control
    case WM_PAINT: {
        repaintPending_ = false;
        PaintDC dc(window());
        paint(dc.get());
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(message.wParam));
        return 0;
    case WM_LBUTTONDOWN:
        // The click belongs to the press itself, after its onMouseDown; the
        // control's own click notification is not waited for.
        onMouseDown.fire(TData(0));
        onClick.fire();
        return 0;
    case WM_RBUTTONDOWN:
        onMouseDown.fire(TData(1));
        break;
    case WM_MBUTTONDOWN:
        onMouseDown.fire(TData(2));
        break;
    default:
        break;
    }
    return callDefault(message);
}
