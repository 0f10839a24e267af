#pragma once
// Switches a window's always-on-top state.

#include "core/Element.h"
#include "core/Link.h"

class THIWinTools : public Element {
public:
    // The window, as an integer handle.
    DataInput Handle;

    // Only the integer 0 switches the window off the top; any other value,
    // the empty one included, puts it on top. The value is judged before
    // Handle is read. Which window is active stays as it is.
    void doTopMost(const TData& value);
};
