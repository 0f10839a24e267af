#include "core/Link.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// A second link would silently replace the first, and the schema would run
// wired otherwise than it reads; so the rule holds in every build, checked
// when linking (firing and reading cost nothing for it). The front end has
// no console: the debugger output is where a Windows developer sees the
// message, standard error is where a test sees it.
[[noreturn]] void refuseSecondLink(const char* problem)
{
    std::fputs("kesru: ", stderr);
    std::fputs(problem, stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
#ifdef _WIN32
    OutputDebugStringA("kesru: ");
    OutputDebugStringA(problem);
    OutputDebugStringA("\n");
#endif
    std::abort();
}

}  // namespace

void Event::bind(void* target, Call call)
{
    if (target_)
        refuseSecondLink("an event is linked a second time; each event is linked once");
    target_ = target;
    call_ = call;
}

void DataInput::bind(void* source, Read read)
{
    if (source_)
        refuseSecondLink("a data input is linked a second time; each data input is linked once");
    source_ = source;
    read_ = read;
}
