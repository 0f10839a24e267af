#pragma once
// Fitting a tool command line into what the system can start. The line is a
// head (the quoted tool path and the version) followed by items, newest
// first, each a space and a quoted path. Portable: the caller says how long
// a text counts.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

using TextLength = std::function<size_t(const std::string&)>;

// The command lines to start, in order. A line within maxLength goes out as
// it is. A longer one keeps the newest names and leaves out the oldest; when
// the first dropCount names (the latest drop's) do not fit in one line, they
// are spread over several, newest first, and only the last is topped up with
// older names. A name that fits in no line at all is left out.
std::vector<std::string> commandRuns(const std::string& commandLine, size_t dropCount,
                                     size_t maxLength, const TextLength& length);
