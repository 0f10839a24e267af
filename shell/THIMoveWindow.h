#pragma once
// Lets the user drag a window with the mouse.

#include "core/Element.h"
#include "core/Link.h"

class THIMoveWindow : public Element {
public:
    // The window, as an integer handle.
    DataInput Handle;

    // Hands the window to the system's move loop, which follows the mouse
    // until the button is released; returns then. The value is ignored.
    void doMove(const TData& value);
};
