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

struct CommandRuns {
    // The latest drop's names (the first dropCount items), newest first, in
    // as many lines as they need.
    std::vector<std::string> latest;
    // The names re-sent from earlier drops, newest first, as many as fit one
    // line; empty when there are none or none fits. Run apart, so that what
    // they do says nothing about the latest drop.
    std::string earlier;
};

// The command lines to start. Every line keeps within maxLength; a name that
// fits in no line at all is left out.
CommandRuns commandRuns(const std::string& commandLine, size_t dropCount, size_t maxLength,
                        const TextLength& length);
