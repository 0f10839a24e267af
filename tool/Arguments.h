#pragma once
// The command line: --version=N (a whole number of 16 or more), --check,
// --help, and the documents or folders to work on.

#include <string>
#include <vector>

struct ToolRequest {
    bool help = false;
    bool checkOnly = false;  // report what lowering would do, write nothing
    int target = 0;
    std::vector<std::string> paths;
};

// Readers cannot decode versions below this.
constexpr int kLowestTarget = 16;

// Empty when the arguments make a request, otherwise what is wrong with them.
std::string parseArguments(const std::vector<std::string>& arguments, ToolRequest& request);

// The --help text, with lines ended by lineEnd.
std::string usageText(const std::string& lineEnd);
