/*
 * Turns the command line into a ToolRequest and holds the help and version texts. parseArguments
 * walks the arguments once, filling the request as it goes, and stops at the first one it cannot
 * accept, returning a sentence that says why. What depends on the whole line (help, version, a
 * missing target, no sources) is settled only after the walk. It opens no file: paths and lists
 * are stored as text, in the order given.
 */
#include "tool/cli/Arguments.h"

#include <algorithm>
#include <optional>

#include "KesruVersion.h"

namespace {

// The "=" belongs to each name, so the rest of a matching argument is the value, and the bare
// option without "=" is told apart.
const std::string kVersionOption = "--version=";
const std::string kJobsOption = "--jobs=";
const std::string kListOption = "--files-from=";
// Versions are 16-bit numbers: a larger target is a typing mistake, not a
// request to leave everything as it is.
constexpr int kLargestTarget = 0xFFFF;

// An argument shorter than start compares unequal rather than failing, since compare stops at the
// text's end.
bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// A whole number in decimal digits, kept at most at largest.
std::optional<int> parseNumber(const std::string& text, int largest)
{
    // Signs, spaces and an empty text are refused here, so "+21" gives nothing, while leading
    // zeros pass: "021" is 21.
    if (text.empty()
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    // Cutting back to largest at each digit keeps value * 10 + 9 within an int however long the
    // text is. With largest 65536, "700000" runs 7, 70, 700, 7000, 65536, 65536.
    for (const char c : text)
        value = std::min(largest, value * 10 + (c - '0'));
    return value;
}

// A lone "-" is no option, and neither is an empty argument; parseArguments takes both as paths.
bool isOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

}  // namespace

std::string parseArguments(const std::vector<std::string>& arguments, bool windowsConventions,
                           ToolRequest& request)
{
    // Starts from the defaults whatever the caller passed in. An error returns part-way, with the
    // request half filled, so use it only when the returned text is empty.
    request = ToolRequest{};
    bool versionGiven = false;
    bool optionsEnded = false;
    bool wantsHelp = false;
    bool wantsVersion = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // After "--" even "--check" or a second "--" is a path. Without Windows conventions "/?"
        // is a path too, so the help test below sees it only with them.
        if (optionsEnded || !(isOption(argument) || (windowsConventions && argument == "/?"))) {
            request.sources.push_back({PathSource::Kind::Path, argument});
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help" || argument == "/?") {
            // Help and version are only noted here: a wrong argument further on is still reported
            // instead.
            wantsHelp = true;
        } else if (argument == "-V") {
            wantsVersion = true;
        } else if (argument == "--version") {
            // As the last argument it asks for the tool's version. Anywhere else it is refused,
            // because in "--version 21 a.djvu" the 21 would otherwise be taken as a path.
            if (i + 1 != arguments.size())
                return "--version takes its target after \"=\", as in --version=21 "
                       "(--version alone, last, prints the tool's version)";
            wantsVersion = true;
        } else if (argument == "--jobs") {
            return "--jobs takes its number after \"=\", as in --jobs=4";
        } else if (argument == "--files-from") {
            return "--files-from takes its file after \"=\", as in --files-from=list.txt";
        } else if (argument == "--check") {
            request.checkOnly = true;
        } else if (argument == "--null") {
            request.nullSeparated = true;
        } else if (startsWith(argument, kVersionOption)) {
            // A second target is refused even if it is the same number, while a repeated --jobs
            // simply takes the last value.
            if (versionGiven)
                return "--version is given more than once";
            const std::string text = argument.substr(kVersionOption.size());
            // The cap is one above the largest target, so that 70000 becomes 65536 and fails the
            // range test. Capped at 65535 it would pass as a valid target.
            const auto target = parseNumber(text, kLargestTarget + 1);
            if (!target || *target < kLowestTarget || *target > kLargestTarget)
                return "--version must be a whole number from " + std::to_string(kLowestTarget)
                    + " to " + std::to_string(kLargestTarget) + ", not \"" + text + "\"";
            request.target = *target;
            versionGiven = true;
        } else if (startsWith(argument, kJobsOption)) {
            const std::string text = argument.substr(kJobsOption.size());
            const auto jobs = parseNumber(text, kMostJobs + 1);
            if (!jobs || *jobs < 1 || *jobs > kMostJobs)
                return "--jobs must be a whole number from 1 to " + std::to_string(kMostJobs)
                    + ", not \"" + text + "\"";
            request.jobs = *jobs;
        } else if (startsWith(argument, kListOption)) {
            const std::string list = argument.substr(kListOption.size());
            // Only a missing name is caught here; "-" is stored as it stands.
            if (list.empty())
                return "--files-from needs a file, or - for standard input";
            request.sources.push_back({PathSource::Kind::List, list});
        } else {
            // Options match whole, so joined letters such as "-hV" and a value on a plain switch,
            // as in "--check=1", end up here.
            return "unknown option " + argument
                + " (a path that starts with - goes after --, or as ./" + argument + ")";
        }
    }
    // Help comes before version, and both before the checks below, so that neither needs a target
    // or a document.
    if (wantsHelp) {
        request.action = ToolRequest::Action::Help;
        return {};
    }
    if (wantsVersion) {
        request.action = ToolRequest::Action::ShowVersion;
        return {};
    }
    // Needed with --check as well; request.target would otherwise stay 0, below kLowestTarget.
    if (!versionGiven)
        return "--version=N is required";
    // A list counts as a source even if it turns out to name nothing.
    if (request.sources.empty())
        return "no documents named";
    return {};
}

std::string usageText(const std::string& lineEnd)
{
    // The limits are written out here, so a change to kLowestTarget, kLargestTarget, kDefaultJobs
    // or kMostJobs must be repeated by hand. So must a change to the report wording quoted below,
    // which cli/Report.cpp builds. Each line needs its comma: without it two neighbouring literals
    // join into one line, which is still valid code.
    const char* lines[] = {
        "Usage: kestrune --version=N [OPTION...] PATH...",
        "       kestrune --check --version=N [OPTION...] PATH...",
        "Lowers the format version of DjVu documents to at most N, in place, so that",
        "readers which refuse newer versions open them again. N is a whole number",
        "from 16 to 65535 (readers decode nothing below 16; old readers ignore page",
        "rotation below 22). Only the version bytes change, and a lowered file gets a",
        "new modification time.",
        "",
        "Each PATH is a document (a single page, a bundled document, or the index of",
        "an indirect document with its page files beside it) or a folder, searched",
        "with all folders below it for *.djvu and *.djv in any case, hidden ones",
        "too, in name order without regard to case, each folder in its place. A link",
        "to a file counts as that file; links to folders (and junctions) are not",
        "followed; an indirect document found there is reported once, by its index.",
        "Names found in folders and lists are paths, whatever they start with.",
        "",
        "Options:",
        "  --version=N        the highest version the documents may have afterwards",
        "  --check            write nothing: report what lowering would do, or what",
        "                     would stop it, and count as the real run would",
        "  --jobs=N           work on N documents at once (1 to 256, default 16); the",
        "                     parts of a large document overlap whatever N is",
        "  --files-from=FILE  also work on the paths listed in FILE, one a line, each",
        "                     taken as a PATH (a relative one from the current",
        "                     folder, not the list's); - reads standard input; a",
        "                     UTF-16 or UTF-8 byte order mark is read (kestrune.exe",
        "                     also reads CR LF lines and the OEM code page)",
        "  --null             list entries end with NUL bytes (find -print0)",
        "  --                 every argument after it is a PATH (or write ./-name)",
        "  -h, --help         print this text (kestrune.exe: also /?)",
        "  -V, --version      print the tool's version (--version as last argument)",
        "Any other argument that starts with - is a usage error; a value follows its",
        "option's \"=\". kestrune.exe expands the wildcards * and ? in its paths once",
        "the options are read; a pattern that matches nothing is reported \"not",
        "found\".",
        "",
        "Before writing, each file's whole chunk structure is checked and, for a",
        "multi-page document, its directory (not the pictures' data). Each version",
        "byte is verified just before it is written, and every file is flushed before",
        "its line is printed. Left unchanged and reported: files that are not sound",
        "DjVu; read-only files (POSIX: no write permission bit, even for root, or",
        "none for the user; Windows: the read-only attribute, or no permission); on",
        "Windows, files that another program holds open.",
        "",
        "Output: one line per document, in order: \"PATH: 26 to 21\", the highest page",
        "versions before and after (with \"(old readers ignore the rotation of 1 page",
        "below version 22)\" when that happens), or \"PATH: error: REASON\" when the",
        "document is left as it is or the path gave no document. With --check:",
        "\"PATH: 26 to 21 (would be lowered)\", \"PATH: 21 to 21 (nothing to lower)\",",
        "or \"PATH: 26 to 21 (would be lowered; old readers would then ignore the",
        "rotation of ...)\". A line whose path holds a line break (or, where \\",
        "separates no folders, a \\) starts with \\, and \\n, \\r, \\0 (NUL) and \\\\",
        "stand for them, as md5sum writes them. Then a summary:",
        "  3 documents (2 lowered, 1 already at or below 21, 0 failed): 26 to 21",
        "(\"would be lowered\" with --check; \"interrupted after \" in front after an",
        "interruption; \"; 2 paths gave none\" before the \":\" when paths, such as a",
        "missing file or an empty folder, gave no document; \"; 1 search error\" when",
        "a listing failed part-way or a folder loops back; \": no pages\" when no",
        "page was counted). Standard error has the usage errors, a progress line",
        "(when it is a terminal and the run lasts over a second) and the news that",
        "the report could not be written.",
        "",
        "Exit status: 0 all done (with --check: nothing to lower); 1 some document",
        "failed, some path gave none or the search met an error (with --check: also",
        "some would be lowered), or the report could not be written; 2 usage error,",
        "nothing read or written; 130 interrupted (Ctrl-C, SIGTERM, a hang-up; on",
        "Windows also Ctrl-Break, closing the console or shutting down): the",
        "documents being written are finished and reported, no new one is begun,",
        "and the summary comes even while a share has stopped answering; a person's",
        "second Ctrl-C ends at once, with the summary; a signal ignored from the",
        "start (nohup) stays ignored. Every document stays readable and running",
        "again finishes the work.",
        "",
        "A library too large for one machine: documents are independent, so share",
        "out --files-from lists (split, GNU parallel --sshlogin, a batch scheduler's",
        "job arrays). More in man kestrune, or in README.txt beside kestrune.exe.",
    };
    std::string text;
    for (const char* line : lines)
        text += line + lineEnd;
    return text + versionText() + lineEnd;
}

// KESRU_VERSION must be a string literal, as it is joined to the text at compile time. There is no
// line end here; usageText adds its own.
std::string versionText() { return "kestrune " KESRU_VERSION; }
