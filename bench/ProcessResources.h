#pragma once
// What a long-running program could leak, read from inside the process:
// memory, GDI objects, window-system objects and kernel handles. Wine leaves
// GetGuiResources and GetProcessHandleCount as stubs that report 0, so each
// count falls back on a reading that works there too.

#include <windows.h>

#include <cstddef>
#include <cstdint>

struct ProcessResources {
    size_t workingSetKb = 0;
    size_t peakWorkingSetKb = 0;
    size_t heapKb = 0;  // bytes in use in the C runtime's heap
    long gdiObjects = 0;
    long userObjects = 0;    // windows when the system reports none
    long kernelHandles = 0;  // the lowest free handle slot when not reported
};

ProcessResources readProcessResources();
