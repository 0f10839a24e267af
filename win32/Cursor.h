#pragma once
// Cursor settings are raw numbers. This program uses two of them, and each
// stands for the standard cursor that suits where it is used: 19 for the
// version edit (the text I-beam) and 45 for the tool credit link (the hand).
// 0 means "no cursor of its own": the window class default applies.

#include <windows.h>

inline HCURSOR standardCursor(int value)
{
    switch (value) {
    case 19:
        return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_IBEAM));
    case 45:
        return LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
    default:
        return nullptr;
    }
}
