#pragma once
// The whole tool, apart from the process entry: arguments in, report lines
// out, exit status back.

#include <atomic>
#include <string>
#include <vector>

#include "tool/cli/ToolConsole.h"

enum ExitStatus { allDone = 0, someFailed = 1, usageError = 2, interruptedStatus = 130 };

// interrupted turns true when the user interrupts the run.
int runKestrune(const std::vector<std::string>& arguments, const ToolConsole& console,
                const std::atomic<bool>& interrupted);
