#include "core/Link.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

void refuseSecondLink(const char* problem)
{
    // The front end has no console: the debugger output is where a Windows
    // developer sees the message, standard error is where a test sees it.
    std::fprintf(stderr, "kesru: %s\n", problem);
    std::fflush(stderr);
#ifdef _WIN32
    OutputDebugStringA("kesru: ");
    OutputDebugStringA(problem);
    OutputDebugStringA("\n");
#endif
    std::abort();
}
