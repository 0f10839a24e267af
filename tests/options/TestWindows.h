#pragma once
// Helpers for driving real windows in tests: a plain form to put controls
// in, a message pump, and polling with a time limit for states that settle
// asynchronously (activation, mouse tracking).

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "elements/THIWin.h"

struct TestForm : THIWin {
    explicit TestForm(DWORD style = WS_OVERLAPPEDWINDOW)
    {
        createForm(style, 0, "options test form");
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

inline HWND childOfClass(HWND parent, const char* className)
{
    return FindWindowExA(parent, nullptr, className, nullptr);
}
