// Reports the kernel, GDI and USER object counts and the working set of the
// process that owns the window with the given title, as Windows counts them.
//   process_counts.exe TITLE   prints  handles=N gdi=N user=N workingset=BYTES
#include <windows.h>

#include <psapi.h>

#include <cstdio>

int main(int argc, char** argv)
{
    HWND window = argc > 1 ? FindWindowA(nullptr, argv[1]) : nullptr;
    DWORD processId = 0;
    if (!window || !GetWindowThreadProcessId(window, &processId))
        return 1;
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process)
        return 1;
    DWORD handles = 0;
    GetProcessHandleCount(process, &handles);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    K32GetProcessMemoryInfo(process, &memory, sizeof memory);
    std::printf("handles=%lu gdi=%lu user=%lu workingset=%llu\n", handles,
                GetGuiResources(process, GR_GDIOBJECTS), GetGuiResources(process, GR_USEROBJECTS),
                static_cast<unsigned long long>(memory.WorkingSetSize));
    CloseHandle(process);
    return 0;
}
