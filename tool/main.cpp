// kestrune: lowers the format version of DjVu documents in place.

#include "tool/Kestrune.h"
#include "tool/Platform.h"

int main(int argc, char** argv)
{
    const ToolConsole console{platform::writeOutput, platform::writeError, platform::lineEnd()};
    return runKestrune(platform::arguments(argc, argv), console);
}
