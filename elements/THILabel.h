#pragma once
// A one-line text label (a static control). Under the mouse it can take a
// hover colour, a hover cursor and an underline; leaving undoes each. Clicks
// do nothing.
//
// Auto-size: the label keeps the size it is given. The given sizes already fit
// the texts, and a fixed size keeps the layout as designed whatever font the
// system substitutes.

#include <string>

#include "elements/THIControl.h"

class THILabel : public THIControl {
public:
    explicit THILabel(HWND parent) : THIControl(parent) {}

    std::string Caption;
    int32_t HoverColour = 0;  // 0: none, so black cannot be a hover colour
    int HoverCursor = 0;      // a cursor value, 0: none
    bool HoverUnderline = false;

    void setup();

private:
    LRESULT handleMessage(const WinMessage& message) override;
    bool handleNotification(const WinMessage& message, LRESULT& result) override;
    void setHovered(bool hovered);

    bool hovered_ = false;
};
