#include "processing/CommandRuns.h"

#include <algorithm>

namespace {

struct Parts {
    std::string head;
    std::vector<std::string> items;  // newest first
};

// Items are taken from the end: ' "' ... '"' with no quote inside, since a
// Windows path cannot hold one (the backslashes doubled before a closing
// quote hold none either). The head ends where the next one would not be an
// item: after the version, or at the tool's opening quote.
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

using Items = std::vector<std::string>::const_iterator;

// The head and the items from next on, as many as fit one line; next is left
// at the first item not taken. A line with no item is empty.
std::string fillLine(const std::string& head, Items& next, Items end, size_t maxLength,
                     const TextLength& length)
{
    std::string line = head;
    size_t lineLength = length(head);
    bool any = false;
    for (; next != end; ++next) {
        const size_t itemLength = length(*next);
        if (lineLength + itemLength > maxLength)
            break;
        line += *next;
        lineLength += itemLength;
        any = true;
    }
    return any ? line : std::string();
}

}  // namespace

CommandRuns commandRuns(const std::string& commandLine, size_t dropCount, size_t maxLength,
                        const TextLength& length)
{
    const Parts parts = splitItems(commandLine);
    const Items latestEnd = parts.items.begin() + std::min(dropCount, parts.items.size());
    CommandRuns runs;
    for (Items next = parts.items.begin(); next != latestEnd;) {
        std::string line = fillLine(parts.head, next, latestEnd, maxLength, length);
        if (line.empty())
            ++next;  // this name alone is too long for any command line
        else
            runs.latest.push_back(std::move(line));
    }
    Items next = latestEnd;
    runs.earlier = fillLine(parts.head, next, parts.items.end(), maxLength, length);
    return runs;
}
