#include "tool/Arguments.h"

#include <algorithm>
#include <optional>

#include "KesruVersion.h"

namespace {

const std::string kVersionOption = "--version=";
// Versions are 16-bit numbers; anything larger asks for no lowering at all
// and is kept at this value so that it cannot overflow.
constexpr int kLargestTarget = 0x10000;

std::optional<int> parseTarget(const std::string& text)
{
    if (text.empty()
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    for (const char c : text)
        value = std::min(kLargestTarget, value * 10 + (c - '0'));
    return value;
}

}  // namespace

std::string parseArguments(const std::vector<std::string>& arguments, ToolRequest& request)
{
    request = ToolRequest{};
    bool versionGiven = false;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (optionsEnded || argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            request.paths.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            request.help = true;
        } else if (argument == "--check") {
            request.checkOnly = true;
        } else if (argument.compare(0, kVersionOption.size(), kVersionOption) == 0) {
            if (versionGiven)
                return "--version is given more than once";
            const std::string text = argument.substr(kVersionOption.size());
            const auto target = parseTarget(text);
            if (!target || *target < kLowestTarget)
                return "--version must be a whole number of " + std::to_string(kLowestTarget)
                    + " or more, not \"" + text + "\"";
            request.target = *target;
            versionGiven = true;
        } else {
            return "unknown option " + argument;
        }
    }
    if (request.help)
        return {};
    if (!versionGiven)
        return "--version=N is required";
    if (request.paths.empty())
        return "no documents named";
    return {};
}

std::string usageText(const std::string& lineEnd)
{
    const char* lines[] = {
        "Usage: kestrune --version=N PATH...",
        "       kestrune --check --version=N PATH...",
        "Lowers the format version of DjVu documents to at most N, so that readers",
        "which refuse newer versions open them again. N is a whole number of 16 or",
        "more (readers decode nothing below 16; they honour page rotation from 22).",
        "Each PATH is a document (single page, bundled, or the index of an indirect",
        "document with its page files) or a folder, searched for *.djvu and *.djv.",
        "Only the version bytes change, in place; a file that is not sound DjVu is",
        "reported and left as it is. One line per document, then a summary ending",
        "with the highest versions before and after, e.g. \"3 documents: 26 to 21\".",
        "Exit status: 0 all done, 1 some documents failed, 2 usage error.",
        "With --check nothing is written: each line says whether the document",
        "would be lowered; exit status 0 when none would be, 1 when some would",
        "be or cannot be read, 2 usage error.",
    };
    std::string text;
    for (const char* line : lines)
        text += line + lineEnd;
    return text + "kestrune " KESRU_VERSION + lineEnd;
}
