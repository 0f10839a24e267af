// kestrune: lowers the format version of DjVu documents in place.

#include "tool/platform/Platform.h"
#include "tool/program/Kestrune.h"

int main(int argc, char** argv)
{
    static std::atomic<bool> interrupted{false};
    platform::watchInterruptions(interrupted);
    platform::prepareRun();
    ToolConsole console;
    console.out = platform::writeOutput;
    console.err = [](const std::string& text) { platform::writeError(text); };
    console.lineEnd = platform::lineEnd();
    console.windowsConventions = platform::isSeparator('\\');
    console.errorIsTerminal = platform::errorIsTerminal();
    return runKestrune(platform::arguments(argc, argv), console, interrupted);
}
