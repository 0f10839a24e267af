#pragma once
// The start-up list: elements with work to do at the start step register a
// callback when they are created; the start step runs them in that order,
// with delivery on, before any window is shown (the main window goes on top,
// the drop target registers). An entry withdraws itself when its element is
// freed.

#include <functional>

class StartupEntry {
public:
    explicit StartupEntry(std::function<void()> callback);
    ~StartupEntry();
    StartupEntry(const StartupEntry&) = delete;
    StartupEntry& operator=(const StartupEntry&) = delete;

private:
    friend void runStartupList();
    std::function<void()> callback_;
};

// Runs every registered callback once, in registration order.
void runStartupList();
