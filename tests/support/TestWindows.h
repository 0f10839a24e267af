#pragma once
// Helpers for driving real windows in tests: a plain form to put controls
// in that keeps the messages reaching it, a message pump, polling with a time limit for states that
// settle asynchronously (activation, mouse tracking), and steps run inside a modal run.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "elements/THIWin.h"

struct TestForm : THIWin {
    explicit TestForm(DWORD style = WS_OVERLAPPEDWINDOW) { createForm(style, 0, "test form"); }

    // The messages that reached the form's own handling, in order.
    std::vector<UINT> seen;
    LRESULT handleMessage(const WinMessage& message) override
    {
        seen.push_back(message.msg);
        return callDefault(message);
    }
};

inline void pumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Pumps messages until the condition holds or the time is up; the result
// is the condition's last value.
template <class Condition>
bool pollFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        pumpMessages();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

inline std::string windowText(HWND window)
{
    std::vector<char> buffer(GetWindowTextLengthA(window) + 1);
    const int length = GetWindowTextA(window, buffer.data(), int(buffer.size()));
    return std::string(buffer.data(), length > 0 ? size_t(length) : 0);
}

inline bool isTopmost(HWND window) { return GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST; }

inline HWND childOfClass(HWND parent, const char* className)
{
    return FindWindowExA(parent, nullptr, className, nullptr);
}

// Runs a step again and again from a timer while the Options window's modal
// run dispatches messages, until the step reports that it is done. If the
// run still goes on after the time limit, the program is told to end, which
// ends the run even when closing the window would not.
class WhileOpen {
public:
    explicit WhileOpen(std::function<bool()> step) : step_(std::move(step))
    {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 20, &WhileOpen::tick);
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    }
    ~WhileOpen()
    {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    // The step was done and the run ended without being forced to.
    bool finished() const { return done_ && !forced_; }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
    {
        WhileOpen* self = current_;
        if (!self)
            return;
        if (!self->done_)
            self->done_ = self->step_();
        if (!self->forced_ && std::chrono::steady_clock::now() > self->deadline_) {
            self->forced_ = true;
            PostQuitMessage(0);
        }
    }

    static inline WhileOpen* current_ = nullptr;
    std::function<bool()> step_;
    UINT_PTR timer_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    bool done_ = false;
    bool forced_ = false;
};
