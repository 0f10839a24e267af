/*
 * Builds the texts of the command line's report. Tally::add gathers the documents' outcomes and
 * versions, and summaryLine turns the tally into the closing line; the other line functions work
 * from their arguments alone. The strings carry no line end, and escapedLine works on a line that
 * is already put together.
 */
#include "tool/cli/Report.h"

#include "tool/format/PageVersion.h"

namespace {

std::string counted(int count, const char* singular, const char* plural)
{
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

std::string versionPair(const VersionTally& versions)
{
    if (!versions.hasPages())
        return "no pages";
    return std::to_string(versions.before) + " to " + std::to_string(versions.after);
}

std::string rotationLost(const VersionTally& versions)
{
    return "the rotation of " + counted(versions.rotationIgnored, "page", "pages")
        + " below version " + std::to_string(kFirstVersionWithRotation);
}

}  // namespace

void Tally::add(Outcome outcome, const VersionTally& documentVersions)
{
    switch (outcome) {
    case Outcome::Lowered:
        ++lowered;
        break;
    case Outcome::AlreadyThere:
        ++alreadyThere;
        break;
    case Outcome::Failed:
        ++failed;
        // Returns past the versions, so the summary's pair covers only documents that were lowered
        // or already there.
        return;
    }
    versions.add(documentVersions);
}

std::string documentLine(const std::string& path, const VersionTally& versions)
{
    std::string line = path + ": " + versionPair(versions);
    if (versions.rotationIgnored > 0)
        line += " (old readers ignore " + rotationLost(versions) + ")";
    return line;
}

std::string checkLine(const std::string& path, const VersionTally& versions)
{
    const std::string line = path + ": " + versionPair(versions);
    // Comes first so that a document with nothing to lower is not said to lose its rotation.
    if (!versions.lowers())
        return line + " (nothing to lower)";
    if (versions.rotationIgnored > 0)
        return line + " (would be lowered; old readers would then ignore " + rotationLost(versions)
            + ")";
    return line + " (would be lowered)";
}

std::string errorLine(const std::string& path, const std::string& reason)
{
    return path + ": error: " + reason;
}

std::string searchedAgainLine(const std::string& path)
{
    return path + ": already searched in this run, not searched again";
}

std::string summaryLine(const Tally& tally, const SummaryWording& wording)
{
    const std::string counts = counted(tally.documents(), "document", "documents") + " ("
        + std::to_string(tally.lowered) + (wording.checkOnly ? " would be lowered" : " lowered")
        + ", " + std::to_string(tally.alreadyThere) + " already at or below "
        + std::to_string(wording.target) + ", " + std::to_string(tally.failed) + " failed)";
    const std::string none = tally.pathsGaveNone == 0
        ? std::string()
        : "; " + counted(tally.pathsGaveNone, "path gave", "paths gave") + " none";
    const std::string searchErrors = tally.searchErrors == 0
        ? std::string()
        : "; " + counted(tally.searchErrors, "search error", "search errors");
    // The version pair stays last, after the optional parts: "interrupted after 3 documents (2
    // lowered, 1 already at or below 21, 0 failed); 1 path gave none: 26 to 21".
    return (wording.interrupted ? "interrupted after " : "") + counts + none + searchErrors + ": "
        + versionPair(tally.versions);
}

std::string progressLine(const Progress& progress)
{
    // The total is given only once the search is over: "5 documents done, 0 failed, still
    // searching" becomes "5 of 40 documents done, 0 failed".
    const std::string documents = progress.searching
        ? counted(progress.done, "document", "documents")
        : std::to_string(progress.done) + " of " + counted(progress.found, "document", "documents");
    return documents + " done, " + std::to_string(progress.failed) + " failed"
        + (progress.searching ? ", still searching" : "");
}

std::string escapedLine(const std::string& line, bool backslashSeparates)
{
    // The lengths are given because a NUL would otherwise end the set early. Where "\" separates
    // folders it does not by itself cause escaping, so "C:\a.djvu" stays as it is.
    const std::string escapedCharacters =
        backslashSeparates ? std::string("\n\r\0", 3) : std::string("\n\r\\\0", 4);
    if (line.find_first_of(escapedCharacters) == std::string::npos)
        return line;
    std::string escaped = "\\";
    // Once a line is escaped its backslashes are doubled whatever backslashSeparates says, so a
    // "\n" made here differs from a backslash and an n in the path.
    for (const char c : line) {
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\0')
            escaped += "\\0";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\\')
            escaped += "\\\\";
        else
            escaped += c;
    }
    return escaped;
}
