/*
 * Takes one snapshot of the calling process's own resource use, filling a struct by value and
 * keeping no state between calls. Working set figures and heap use are read directly. The three
 * object counts first ask the system and take a zero answer as "not reported", then derive a
 * substitute, so figures are comparable only when they came by the same route.
 */
#include "bench/ProcessResources.h"

#include <malloc.h>
#include <psapi.h>
#include <winternl.h>

namespace {

// One entry of the GDI handle table that the process environment block
// points at (64-bit layout); a non-zero type marks a live object.
struct GdiTableEntry {
    uint64_t kernelObject;
    uint16_t processId;
    uint16_t count;
    uint16_t upper;
    uint16_t type;
    uint64_t userObject;
};
constexpr size_t kGdiTableOffsetInPeb = 0xF8;
constexpr int kGdiTableSize = 0x10000;

long countGdiObjects()
{
    if (const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS))
        return static_cast<long>(reported);
    // -1 marks a table that could not be reached, as distinct from one with no live entries.
    PROCESS_BASIC_INFORMATION basic{};
    if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &basic,
                                  sizeof basic, nullptr)
        != 0)
        return -1;
    auto* peb = reinterpret_cast<char*>(basic.PebBaseAddress);
    auto* table = *reinterpret_cast<GdiTableEntry**>(peb + kGdiTableOffsetInPeb);
    if (!table)
        return -1;
    long live = 0;
    for (int i = 0; i < kGdiTableSize; ++i)
        live += table[i].type != 0;
    return live;
}

// The count travels as the address of the caller's long; returning TRUE keeps the enumeration
// going.
BOOL CALLBACK countWindow(HWND window, LPARAM count)
{
    ++*reinterpret_cast<long*>(count);
    EnumChildWindows(window, countWindow, count);
    return TRUE;
}

long countUserObjects()
{
    if (const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS))
        return static_cast<long>(reported);
    long windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&windows));
    // Message-only windows cannot be enumerated, so they are searched for under HWND_MESSAGE, each
    // find being the starting point of the next search until null.
    for (HWND window = nullptr; (window = FindWindowExA(HWND_MESSAGE, window, nullptr, nullptr));)
        ++windows;
    return windows;
}

long countKernelHandles()
{
    DWORD reported = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &reported) && reported)
        return static_cast<long>(reported);
    // Handles are given out from the lowest free slot, so a leak pushes the
    // next one up.
    HANDLE probe = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // Handle values are multiples of 4: 0x1A4 (420) gives slot 105. Closing the probe frees that
    // slot again.
    const long slot = static_cast<long>(reinterpret_cast<intptr_t>(probe) / 4);
    CloseHandle(probe);
    return slot;
}

size_t heapInUseKb()
{
    size_t used = 0;
    // A zeroed entry starts the walk at the first block; any status but _HEAPOK ends it, keeping
    // the sum so far.
    _HEAPINFO entry{};
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY)
            used += entry._size;
    return used / 1024;
}

}  // namespace

ProcessResources readProcessResources()
{
    ProcessResources resources;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    // On failure both working set figures stay at their default of 0.
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory)) {
        resources.workingSetKb = memory.WorkingSetSize / 1024;
        resources.peakWorkingSetKb = memory.PeakWorkingSetSize / 1024;
    }
    resources.heapKb = heapInUseKb();
    resources.gdiObjects = countGdiObjects();
    resources.userObjects = countUserObjects();
    resources.kernelHandles = countKernelHandles();
    return resources;
}
