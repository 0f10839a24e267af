#pragma once
// A run over a library: finds the documents that the paths and lists name,
// works on several at once, and reports them exactly as a run that took one
// document at a time would, each line as soon as every earlier document is
// reported. The run (tool/run/) is the one place of the tool that knows
// about threads.

#include <atomic>
#include <string>
#include <vector>

#include "tool/cli/Arguments.h"
#include "tool/cli/Report.h"
#include "tool/cli/ToolConsole.h"
#include "tool/platform/Interruptions.h"

struct RunResult {
    Tally tally;
    bool interrupted = false;
    std::string outputProblem;  // why the report could not be written
    // Some of the run's threads still wait on a share that stopped
    // answering: the process is to end without waiting for them.
    bool threadsLeftBehind = false;
};

// Reports every document and the summary through console.out.
RunResult runLibrary(const ToolRequest& request, const ToolConsole& console,
                     const std::atomic<Interruption>& interruption);
