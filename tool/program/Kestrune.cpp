/*
 * Turns the arguments into one ToolRequest and the outcome into an exit status. Requests for help
 * or the version are answered at once, and the others go through runLibrary, whose result is then
 * judged. Problems are told on console.err, so that they don't mix with the text on console.out.
 */
#include "tool/program/Kestrune.h"

#include "tool/cli/Arguments.h"
#include "tool/run/LibraryRun.h"

int runKestrune(const std::vector<std::string>& arguments, const ToolConsole& console,
                const std::atomic<Interruption>& interruption)
{
    ToolRequest request;
    const std::string problem = parseArguments(arguments, console.windowsConventions, request);
    if (!problem.empty()) {
        console.err("kestrune: " + problem + console.lineEnd + "Try kestrune --help."
                    + console.lineEnd);
        return usageError;
    }
    if (request.action != ToolRequest::Action::Work) {
        const std::string text = request.action == ToolRequest::Action::Help
            ? usageText(console.lineEnd)
            : versionText() + console.lineEnd;
        const std::string failure = console.out(text);
        if (failure.empty())
            return allDone;
        console.err("kestrune: cannot write to standard output: " + failure + console.lineEnd);
        return someFailed;
    }

    const RunResult result = runLibrary(request, console, interruption);
    if (!result.outputProblem.empty())
        console.err("kestrune: the report could not be written: " + result.outputProblem
                    + console.lineEnd);
    // Comes before the tally is judged: an interrupted run returns 130 even if documents failed.
    if (result.interrupted)
        return interruptedStatus;
    // A check fails also when there is work to do, so that scripts can ask
    // whether a library needs lowering.
    const bool workLeft = request.checkOnly && result.tally.lowered > 0;
    // With 3 lowered and nothing failed, a check returns 1, while a run that did the work returns
    // 0.
    const bool clean = result.tally.failed == 0 && result.tally.pathsGaveNone == 0
        && result.tally.searchErrors == 0 && !workLeft && result.outputProblem.empty();
    return clean ? allDone : someFailed;
}
