#pragma once
// The timer's window is message-only and of its own class; tests tick it the
// way the system does, with WM_TIMER, instead of waiting.

#include <windows.h>

#include <gtest/gtest.h>

inline HWND timerWindow() { return FindWindowExA(HWND_MESSAGE, nullptr, "KesruTimer", nullptr); }

inline void tick(int times = 1)
{
    const HWND window = timerWindow();
    ASSERT_TRUE(window) << "no timer window";
    for (int i = 0; i < times; ++i)
        SendMessageA(window, WM_TIMER, 1, 0);
}
