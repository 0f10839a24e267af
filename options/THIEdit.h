#pragma once
// A single-line edit that holds an integer. Every change runs the number
// check: text that is a number is remembered as the last accepted text (with
// its caret); text that becomes a number when a "0" is appended ("", "-",
// "$", "0x") stays but counts as no number; anything else is taken back to
// the last accepted text at once.

#include <optional>
#include <string>

#include "core/Link.h"
#include "elements/THIControl.h"

class THIEdit : public THIControl {
public:
    explicit THIEdit(HWND parent) : THIControl(parent) {}

    std::string StartText;
    int Cursor = 0;  // a cursor value, 0: the edit's own

    // Creates the edit with the start text in place; no check runs on it.
    void setup();

    // Sets the text from any value and checks it like typed input.
    void doText(const TData& value);
    // The text as an integer when it passes the check, else the empty value.
    // Each read checks afresh, with all of the check's effects.
    TData Text();

    // Fired with the text after a change that passed the check.
    Event onChange;

private:
    // Taking text back changes the text once more; that change is not checked.
    enum class Mode { Checking, SkipOnce };

    struct Accepted {
        std::string text;
        DWORD caret = 0;
    };

    bool handleNotification(const WinMessage& message, LRESULT& result) override;
    LRESULT handleMessage(const WinMessage& message) override;
    std::optional<int32_t> check();
    std::string text() const;

    Mode mode_ = Mode::Checking;
    Accepted accepted_;
};
