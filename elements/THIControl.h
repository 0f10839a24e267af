#pragma once
// Base of the child controls (labels, edits, boxes, spinners): the settings
// they share and the set-up that creates the control from them. Settings are
// given first and take effect at set-up, when the control's window is made.

#include <optional>
#include <string>

#include "elements/THIWin.h"

struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class THIControl : public THIWin {
public:
    Placement Place;
    // Tooltip text; empty means no tooltip.
    std::string Hint;

protected:
    explicit THIControl(HWND parent) : parent_(parent) {}

    // Creates the control in the parent, gives it the font and registers its
    // tooltip.
    void createWith(const char* className, DWORD style, DWORD exStyle, const std::string& text);

private:
    HWND parent_;
    std::optional<HookRegistration> tabToForm_;
};
