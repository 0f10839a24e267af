#pragma once
// A spinner on the system up-down control, without a buddy window: it keeps
// its own position within its range and reports every step as onPosition.

#include "core/Link.h"
#include "elements/THIControl.h"

class THIUpDown : public THIControl {
public:
    explicit THIUpDown(HWND parent) : THIControl(parent) {}

    int Min = 0;
    int Max = 100;
    int Position = 0;
    int Step = 1;

    void setup();

    // Fired with the position (an integer) after each step.
    Event onPosition;

private:
    bool handleNotification(const WinMessage& message, LRESULT& result) override;
};
