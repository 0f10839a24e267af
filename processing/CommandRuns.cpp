#include "processing/CommandRuns.h"

#include <algorithm>

namespace {

struct Parts {
    std::string head;
    std::vector<std::string> items;  // newest first
};

// Items are taken from the end: ' "' ... '"' with no quote inside, since a
// Windows path cannot hold one. The head ends where the next one would not
// be an item: after the version, or at the tool's opening quote.
Parts splitItems(const std::string& line)
{
    Parts parts;
    size_t end = line.size();
    while (end >= 2 && line[end - 1] == '"') {
        const size_t open = line.rfind('"', end - 2);
        if (open == std::string::npos || open == 0 || line[open - 1] != ' ')
            break;
        parts.items.push_back(line.substr(open - 1, end - open + 1));
        end = open - 1;
    }
    std::reverse(parts.items.begin(), parts.items.end());
    parts.head = line.substr(0, end);
    return parts;
}

}  // namespace

std::vector<std::string> commandRuns(const std::string& commandLine, size_t dropCount,
                                     size_t maxLength, const TextLength& length)
{
    if (length(commandLine) <= maxLength)
        return {commandLine};
    const Parts parts = splitItems(commandLine);
    const size_t headLength = length(parts.head);
    std::vector<std::string> runs;
    size_t next = 0;
    do {
        std::string run = parts.head;
        size_t runLength = headLength;
        size_t end = next;
        for (; end < parts.items.size(); ++end) {
            const size_t itemLength = length(parts.items[end]);
            if (runLength + itemLength > maxLength)
                break;
            run += parts.items[end];
            runLength += itemLength;
        }
        if (end == next) {
            ++next;  // this name alone is too long for any command line
            continue;
        }
        runs.push_back(std::move(run));
        next = end;
    } while (next < std::min(dropCount, parts.items.size()));
    return runs;
}
