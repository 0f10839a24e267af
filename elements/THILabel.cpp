/*
 * Shows a static text and tracks whether the mouse is over it. Mouse messages switch hovered_
 * through setHovered, which renews the font or asks for a repaint; the cursor and colour handlers
 * then read that flag.
 */
#include "elements/THILabel.h"

#include "win32/Cursor.h"

void THILabel::setup()
{
    // SS_NOTIFY: the label takes mouse input itself instead of passing it
    // through to the parent, so it sees the mouse come and go.
    createWith("STATIC", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX | SS_LEFTNOWORDWRAP, 0,
               Caption);
}

LRESULT THILabel::handleMessage(const WinMessage& message)
{
    switch (message.msg) {
    case WM_MOUSEMOVE:
        if (!hovered_) {
            // A leave request is used up by one WM_MOUSELEAVE, so each new entry asks again.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window(), 0};
            TrackMouseEvent(&track);
            setHovered(true);
        }
        break;
    case WM_MOUSELEAVE:
        setHovered(false);
        break;
    case WM_SETCURSOR:
        if (hovered_ && HoverCursor != 0) {
            if (HCURSOR cursor = standardCursor(HoverCursor)) {
                SetCursor(cursor);
                // TRUE ends the cursor handling here, so default processing cannot replace the
                // hover cursor.
                return TRUE;
            }
        }
        break;
    default:
        break;
    }
    return callDefault(message);
}

bool THILabel::handleNotification(const WinMessage& message, LRESULT& result)
{
    // The base goes first, so the hover colour set below is the last one applied.
    if (!THIWin::handleNotification(message, result))
        return false;
    if (message.msg == WM_CTLCOLORSTATIC && hovered_ && HoverColour != 0)
        SetTextColor(reinterpret_cast<HDC>(message.wParam), toColorRef(HoverColour));
    return true;
}

void THILabel::setHovered(bool hovered)
{
    hovered_ = hovered;
    if (HoverUnderline)
        applyFont(hovered || font().underline);
    // The repaint brings a new WM_CTLCOLORSTATIC, where the text colour is chosen.
    if (HoverColour != 0)
        InvalidateRect(window(), nullptr, TRUE);
}
