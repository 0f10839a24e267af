#pragma once
// The start-up list: elements with work to do at the start step register a
// callback when they are created; the start step runs them in that order.
// An entry withdraws itself when its element is freed.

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
