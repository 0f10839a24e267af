/*
 * Builds the report's lines as strings, without line ends. The document, check and summary lines
 * share one version pair, such as "26 to 21" or "no pages". Rotation is mentioned only when the
 * tally counts pages that lose it.
 */
#include "tool/Report.h"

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

std::string documentLine(const std::string& path, const VersionTally& versions)
{
    std::string line = path + ": " + versionPair(versions);
    if (versions.rotationIgnored > 0)
        line += " (readers ignore " + rotationLost(versions) + ")";
    return line;
}

std::string checkLine(const std::string& path, const VersionTally& versions)
{
    const std::string line = path + ": " + versionPair(versions);
    // Tested first, so a document with nothing to lower gets no word on rotation even if the tally
    // counts some.
    if (!versions.lowers())
        return line + " (nothing to lower)";
    if (versions.rotationIgnored > 0)
        return line + " (would be lowered; readers would then ignore " + rotationLost(versions)
            + ")";
    return line + " (would be lowered)";
}

std::string errorLine(const std::string& path, const std::string& reason)
{
    return path + ": error: " + reason;
}

std::string summaryLine(int handled, int failed, const VersionTally& versions)
{
    // With none handled the version pair is left out: 2 failed give "2 documents failed, 0 done",
    // while 3 handled and 1 failed give "3 documents, 1 failed: 26 to 21".
    if (handled == 0)
        return counted(failed, "document", "documents") + " failed, 0 done";
    std::string line = counted(handled, "document", "documents");
    if (failed > 0)
        line += ", " + std::to_string(failed) + " failed";
    return line + ": " + versionPair(versions);
}
