#pragma once
// The whole tool, apart from the process entry: arguments in, report lines
// out, exit status back.

#include <atomic>
#include <string>
#include <vector>

#include "tool/cli/ToolConsole.h"
#include "tool/platform/Interruptions.h"

enum ExitStatus { allDone = 0, someFailed = 1, usageError = 2, interruptedStatus = 130 };

// interruption rises as the user interrupts the run.
int runKestrune(const std::vector<std::string>& arguments, const ToolConsole& console,
                const std::atomic<Interruption>& interruption);
