#pragma once
// The whole tool, apart from the process entry: arguments in, report lines
// out, exit status back.

#include <functional>
#include <string>
#include <vector>

struct ToolConsole {
    std::function<void(const std::string&)> out;  // report, one call per line
    std::function<void(const std::string&)> err;  // usage errors
    std::string lineEnd;
};

enum ExitStatus { allDone = 0, someFailed = 1, usageError = 2 };

int runKestrune(const std::vector<std::string>& arguments, const ToolConsole& console);
