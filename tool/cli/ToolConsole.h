#pragma once
// Where the tool's words go, and the conventions of the system it runs on.

#include <functional>
#include <string>

struct ToolConsole {
    // The report: empty when the text was written, otherwise why not.
    std::function<std::string(const std::string&)> out;
    // Usage errors, progress, failures of the report itself.
    std::function<void(const std::string&)> err;
    std::string lineEnd;
    // "/?" asks for help, and a backslash separates folder names.
    bool windowsConventions = false;
    // Standard error is a terminal that a person watches: progress is shown.
    bool errorIsTerminal = false;
};
