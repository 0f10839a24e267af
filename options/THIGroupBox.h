#pragma once
// A group-box frame that hosts controls of its own. Its children's
// notifications come to it and are handed back to their elements.

#include <string>

#include "elements/THIControl.h"

class THIGroupBox : public THIControl {
public:
    explicit THIGroupBox(HWND parent) : THIControl(parent) {}

    std::string Caption;

    void setup();
};
