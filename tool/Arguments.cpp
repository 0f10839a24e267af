/*
 * Turns the command line's arguments into a ToolRequest and supplies the usage and version texts.
 * parseArguments walks the arguments once from left to right, filling the request as it goes, and
 * returns either an empty string or the message for the first problem. Help and version requests
 * are only noted during the walk and settled after it, ahead of the checks for a target and for
 * documents.
 */
#include "tool/Arguments.h"

#include <algorithm>
#include <optional>

#include "KesruVersion.h"

namespace {

// The "=" belongs to each prefix, so "--version" alone does not match here and the rest of the
// argument is exactly the value.
const std::string kVersionOption = "--version=";
const std::string kJobsOption = "--jobs=";
const std::string kListOption = "--files-from=";
// Versions are 16-bit numbers; anything larger asks for no lowering at all
// and is kept at this value so that it cannot overflow.
constexpr int kLargestTarget = 0x10000;

// compare stops at the end of a shorter text and then reports a difference, so no length check is
// needed.
bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// A whole number in decimal digits, kept at most at largest.
std::optional<int> parseNumber(const std::string& text, int largest)
{
    // Empty text needs its own test, because all_of holds for no characters and "--jobs=" would
    // otherwise read as 0. Signs and spaces are refused too.
    if (text.empty()
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    // Capping after every digit keeps the next step at largest * 10 + 9 or less, which is 655369
    // for kLargestTarget. "99999" goes 9, 99, 999, 9999 and then 65536, and further digits leave
    // it there.
    for (const char c : text)
        value = std::min(largest, value * 10 + (c - '0'));
    return value;
}

// A lone "-" is too short to be an option and is taken as a path.
bool isOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

}  // namespace

// The request is complete only when the returned string is empty; after an error it may be partly
// filled. An empty string also comes back for help and version, perhaps with no target or sources,
// so the action has to be looked at first.
std::string parseArguments(const std::vector<std::string>& arguments, bool windowsConventions,
                           ToolRequest& request)
{
    request = ToolRequest{};
    bool versionGiven = false;
    bool optionsEnded = false;
    bool wantsHelp = false;
    bool wantsVersion = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // After "--" every argument is a path, a second "--" included. Without windowsConventions
        // "/?" is a path as well, so the comparison with it further down is reached only when they
        // are on.
        if (optionsEnded || !(isOption(argument) || (windowsConventions && argument == "/?"))) {
            request.sources.push_back({PathSource::Kind::Path, argument});
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help" || argument == "/?") {
            wantsHelp = true;
        } else if (argument == "-V") {
            wantsVersion = true;
        } else if (argument == "--version") {
            // Accepted only as the last argument, since "--version 21" would otherwise print the
            // tool's version and silently drop the 21.
            if (i + 1 != arguments.size())
                return "--version takes the target version after \"=\", as in --version=21 "
                       "(alone it prints the tool's version)";
            wantsVersion = true;
        } else if (argument == "--check") {
            request.checkOnly = true;
        } else if (argument == "--null") {
            request.nullSeparated = true;
        } else if (startsWith(argument, kVersionOption)) {
            // A second target is refused even if it is the same number, whereas a repeated --jobs=
            // simply replaces the earlier one.
            if (versionGiven)
                return "--version is given more than once";
            const std::string text = argument.substr(kVersionOption.size());
            const auto target = parseNumber(text, kLargestTarget);
            if (!target || *target < kLowestTarget)
                return "--version must be a whole number of " + std::to_string(kLowestTarget)
                    + " or more, not \"" + text + "\"";
            request.target = *target;
            versionGiven = true;
        } else if (startsWith(argument, kJobsOption)) {
            const std::string text = argument.substr(kJobsOption.size());
            // The cap lies one above the limit so that too large a number still shows. With a
            // limit of 256, "300" becomes 257 and is refused; a cap of 256 would have let it pass
            // as 256.
            const auto jobs = parseNumber(text, kMostJobs + 1);
            if (!jobs || *jobs < 1 || *jobs > kMostJobs)
                return "--jobs must be a whole number from 1 to " + std::to_string(kMostJobs)
                    + ", not \"" + text + "\"";
            request.jobs = *jobs;
        } else if (startsWith(argument, kListOption)) {
            const std::string list = argument.substr(kListOption.size());
            if (list.empty())
                return "--files-from needs a file, or - for standard input";
            // Lists and paths share one sequence, which keeps them in the order they were given.
            request.sources.push_back({PathSource::Kind::List, list});
        } else {
            return "unknown option " + argument
                + " (a path that starts with - goes after --, or as ./" + argument + ")";
        }
    }
    // Help wins over version, and neither needs a target or a document. A bad option has already
    // returned its message, so "-h" does not hide it.
    if (wantsHelp) {
        request.action = ToolRequest::Action::Help;
        return {};
    }
    if (wantsVersion) {
        request.action = ToolRequest::Action::ShowVersion;
        return {};
    }
    if (!versionGiven)
        return "--version=N is required";
    // A list counts as a source by its name alone; what it holds is not looked at here.
    if (request.sources.empty())
        return "no documents named";
    return {};
}

std::string usageText(const std::string& lineEnd)
{
    // The numbers here are plain text, so a change to kLowestTarget, kMostJobs or the default
    // number of jobs has to be repeated by hand.
    const char* lines[] = {
        "Usage: kestrune --version=N [OPTION...] PATH...",
        "       kestrune --check --version=N [OPTION...] PATH...",
        "Lowers the format version of DjVu documents to at most N, so that readers",
        "which refuse newer versions open them again. N is a whole number of 16 or",
        "more (readers decode nothing below 16; they honour page rotation from 22).",
        "Each PATH is a document (single page, bundled, or the index of an indirect",
        "document with its page files) or a folder, searched with all folders below",
        "it for *.djvu and *.djv in any case, hidden ones too, in name order; a link",
        "to a file counts as that file, links to folders are not followed, and an",
        "indirect document found there is reported once, through its index.",
        "Only the version bytes change, in place, after the whole structure and the",
        "document's directory are checked (not the pictures' data); a file that is",
        "not sound DjVu is reported and left as it is, and so is a read-only file",
        "(no write permission bit, even for root; the read-only attribute) or one",
        "that another program holds open.",
        "",
        "Options:",
        "  --version=N        the highest version the documents may have afterwards",
        "  --check            write nothing: say what lowering would do, and what",
        "                     would stop it",
        "  --jobs=N           work on N documents at once (default 16; 1 to 256);",
        "                     the parts of one large document overlap whatever N is",
        "  --files-from=FILE  also work on the paths listed in FILE, one a line",
        "                     (- reads standard input); each is taken as a PATH",
        "  --null             list entries end with NUL bytes instead (find -print0)",
        "  --                 every argument after it is a PATH",
        "  -h, --help         print this text",
        "  -V, --version      print the tool's version (--version alone)",
        "",
        "Output: one line per document: \"PATH: 26 to 21\" (highest page versions",
        "before and after, with a note when rotated pages go below 22), with",
        "--check \"PATH: 26 to 21 (would be lowered)\" or \"(nothing to lower)\";",
        "\"PATH: error: REASON\" when it is left as it is. A line whose path holds",
        "a line break or a backslash starts with a backslash, and \\n and \\\\ stand",
        "for them. Then a summary: \"3 documents (2 lowered, 1 already at or below",
        "21, 0 failed): 26 to 21\". Usage errors and a progress line (when standard",
        "error is a terminal) go to standard error.",
        "Exit status: 0 all done (with --check: nothing to lower); 1 some document",
        "failed (with --check: also when some would be lowered), or the report",
        "could not be written; 2 usage error, nothing done; 130 interrupted: the",
        "documents in hand were finished and reported, a second run does the rest.",
        "A library larger than one machine: documents are independent, so split a",
        "list (split, GNU parallel --sshlogin, a batch scheduler's job arrays).",
    };
    // Every line, the closing version line included, ends with the caller's lineEnd.
    std::string text;
    for (const char* line : lines)
        text += line + lineEnd;
    return text + versionText() + lineEnd;
}

// KESRU_VERSION has to be a string literal, as the two are joined at compile time.
std::string versionText() { return "kestrune " KESRU_VERSION; }
