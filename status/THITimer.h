#pragma once
// A window-message timer on the user-interface thread. It runs from
// construction: every tick fires onTimer with the empty value. A tick limit
// of 0 never stops it; a positive one stops it after that many ticks and then
// fires onStop.
//
// Nothing of the timer shows, so it is no windowed element: instead of a form
// or a control it owns a message-only window of its own. WM_TIMER reaches this
// element through its window like any other message (no table from timer
// identifiers to elements), the window is invisible to the shell, the task
// switcher and window enumeration, and a tick that is due when the element
// goes away dies with the window instead of reaching freed memory. Ticks are
// synthesized by the message queue when it is idle, so ticks that fall due
// while the thread is busy collapse into one.

#include <windows.h>

#include <cstdint>

#include "core/Element.h"
#include "core/Link.h"

class THITimer : public Element {
public:
    // interval in milliseconds.
    THITimer(uint32_t interval, int32_t tickLimit);
    ~THITimer() override;

    Event onTimer;
    Event onStop;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void tick();

    HWND window_ = nullptr;
    const int32_t tickLimit_;
    int32_t ticks_ = 0;
    bool running_ = false;
};
