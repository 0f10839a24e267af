#pragma once
// Builds the drop handle the shell hands a window with WM_DROPFILES: a
// DROPFILES header followed by the names, each ending in a zero, and one more
// zero. The receiver releases it with DragFinish.

#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

template <class Char>
HDROP makeDrop(const std::vector<std::basic_string<Char>>& names)
{
    size_t characters = 1;
    for (const auto& name : names)
        characters += name.size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(Char));
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = sizeof(Char) == sizeof(wchar_t);
    auto* text = reinterpret_cast<Char*>(header + 1);
    for (const auto& name : names) {
        std::memcpy(text, name.c_str(), (name.size() + 1) * sizeof(Char));
        text += name.size() + 1;
    }
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// Drops the names on the window, as the shell hands it a drop.
template <class Char>
void dropOn(HWND window, const std::vector<std::basic_string<Char>>& names)
{
    SendMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(names)), 0);
}
