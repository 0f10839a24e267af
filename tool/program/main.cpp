// kestrune: lowers the format version of DjVu documents in place.

#include "tool/platform/Platform.h"
#include "tool/program/Kestrune.h"

int main(int argc, char** argv)
{
    static std::atomic<Interruption> interruption{Interruption::None};
    platform::watchInterruptions(interruption);
    platform::prepareRun();
    ToolConsole console;
    console.out = platform::writeOutput;
    console.err = [](const std::string& text) { platform::writeError(text); };
    console.lineEnd = platform::lineEnd();
    console.windowsConventions = platform::isSeparator('\\');
    console.errorIsTerminal = platform::errorIsTerminal();
    // The run may leave behind threads that wait on a share that stopped
    // answering: they have changed nothing, and are not waited for.
    platform::endProcess(runKestrune(platform::arguments(argc, argv), console, interruption));
}
