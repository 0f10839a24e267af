/*
 * Keeps pointers to the live entries in one list, which constructors append to and destructors
 * erase from.
 */
#include "core/Startup.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<StartupEntry*>& entries()
{
    static std::vector<StartupEntry*> list;
    return list;
}
}  // namespace

StartupEntry::StartupEntry(std::function<void()> callback) : callback_(std::move(callback))
{
    entries().push_back(this);
}

StartupEntry::~StartupEntry()
{
    auto& list = entries();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void runStartupList()
{
    // Indexed on purpose: a callback may free or register entries.
    auto& list = entries();
    // The size is read again each round, so entries registered by a callback run in this pass too.
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->callback_();
}
