// The marquee's running costs inside the real main schema:
//   1. an hour's worth of frames (51 429 ticks at 70 ms), each one painted
//      to the screen as the program would, with the process's resources read
//      before and after: nothing may grow;
//   2. the real timer left to tick in the program's kind of message loop for
//      a while, scaled to CPU time per minute of idle marquee.
//   marquee_bench.exe [idle seconds, default 30]

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "bench/ProcessResources.h"
#include "shell/Program.h"
#include "shell/TClassMainForm_4AFA388.h"

namespace {

constexpr int kIntervalMs = 70;
constexpr int kTicksPerHour = 3600 * 1000 / kIntervalMs;

double cpuSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& time) {
        return (static_cast<double>(time.dwHighDateTime) * 4294967296.0 + time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

void print(const char* when, const ProcessResources& r)
{
    std::printf("  %-22s working set %6zu KB (peak %6zu KB), heap in use %6zu KB, "
                "GDI objects %4ld, windows/USER objects %3ld, kernel handles %4ld\n",
                when, r.workingSetKb, r.peakWorkingSetKb, r.heapKb, r.gdiObjects, r.userObjects,
                r.kernelHandles);
}

// One frame as the system would bring it about: the timer's tick, then the
// strip's repaint.
void frame(HWND timer, HWND strip)
{
    SendMessageA(timer, WM_TIMER, 1, 0);
    UpdateWindow(strip);
}

}  // namespace

int main(int argc, char** argv)
{
    const int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 30;

    Program program;
    TClassMainForm_4AFA388 schema;
    program.start();
    program.showVisibleForms();
    HWND timer = FindWindowExA(HWND_MESSAGE, nullptr, "KesruTimer", nullptr);
    HWND strip = schema.statusImage.window();

    // Let every lazily made object (brushes, glyph caches) come into being.
    for (int i = 0; i < 1000; ++i)
        frame(timer, strip);

    std::printf("An hour of marquee frames (%d ticks, each painted), read every quarter:\n",
                kTicksPerHour);
    const ProcessResources start = readProcessResources();
    print("start:", start);
    ProcessResources lastQuarter = start;
    ProcessResources atThreeQuarters = start;
    const double cpuBefore = cpuSeconds();
    const DWORD wallBefore = GetTickCount();
    for (int quarter = 1; quarter <= 4; ++quarter) {
        for (int i = 0; i < kTicksPerHour / 4; ++i)
            frame(timer, strip);
        char when[32];
        std::snprintf(when, sizeof when, "after %d min:", quarter * 15);
        atThreeQuarters = lastQuarter;
        lastQuarter = readProcessResources();
        print(when, lastQuarter);
    }
    const double hourCpu = cpuSeconds() - cpuBefore;
    const DWORD hourWall = GetTickCount() - wallBefore;
    std::printf("  CPU %.2f s for the hour's frames (%.1f us per frame, %.0f ms per minute of "
                "frames), wall %.2f s\n",
                hourCpu, hourCpu / kTicksPerHour * 1e6, hourCpu / 60 * 1000, hourWall / 1000.0);
    // Objects and handles must not grow at all; memory may settle during the
    // first quarters but must not move in the last one.
    const bool objectsGrew = lastQuarter.gdiObjects > start.gdiObjects
        || lastQuarter.userObjects > start.userObjects
        || lastQuarter.kernelHandles > start.kernelHandles;
    const bool memoryGrew = lastQuarter.heapKb > atThreeQuarters.heapKb
        || lastQuarter.workingSetKb > atThreeQuarters.workingSetKb + 64;
    std::printf("  growth of objects or handles: %s; of memory in the last quarter: %s\n",
                objectsGrew ? "YES" : "none", memoryGrew ? "YES" : "none");

    std::printf("Idle marquee on the real timer for %d s:\n", idleSeconds);
    int ticks = 0;
    const double idleCpuBefore = cpuSeconds();
    const DWORD idleStart = GetTickCount();
    // The program's loop: wait, then handle everything queued.
    while (GetTickCount() - idleStart < DWORD(idleSeconds) * 1000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ticks += message.message == WM_TIMER && message.hwnd == timer;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    const double idleCpu = cpuSeconds() - idleCpuBefore;
    const double idleWall = (GetTickCount() - idleStart) / 1000.0;
    std::printf("  %d ticks in %.1f s (%.1f ms apart), CPU %.3f s: %.0f ms of CPU per minute\n",
                ticks, idleWall, idleWall * 1000 / (ticks ? ticks : 1), idleCpu,
                idleCpu / idleWall * 60 * 1000);
    print("after idling:", readProcessResources());
    return 0;
}
