/*
 * Runs the command line from arguments to exit status. Each path is expanded by findDocuments,
 * each document is checked or lowered in turn, and its report line goes out before the next is
 * begun. A failed document is counted and the run carries on.
 */
#include "tool/Kestrune.h"

#include "tool/Arguments.h"
#include "tool/DocumentLowering.h"
#include "tool/DocumentSearch.h"
#include "tool/Report.h"

int runKestrune(const std::vector<std::string>& arguments, const ToolConsole& console)
{
    ToolRequest request;
    const std::string problem = parseArguments(arguments, request);
    if (!problem.empty()) {
        console.err("kestrune: " + problem + console.lineEnd + "Try kestrune --help."
                    + console.lineEnd);
        return usageError;
    }
    if (request.help) {
        console.out(usageText(console.lineEnd));
        return allDone;
    }

    int handled = 0;
    int failed = 0;
    VersionTally overall;
    for (const std::string& path : request.paths) {
        for (const NamedDocument& document : findDocuments(path)) {
            DocumentResult result;
            // A search error is carried into the result, so a path with nothing to work on is
            // reported and counted like any failed document.
            result.error = document.error;
            if (result.error.empty())
                result = request.checkOnly ? checkDocument(document.path, request.target)
                                           : lowerDocument(document.path, request.target);
            if (result.error.empty()) {
                ++handled;
                // Only handled documents reach the overall tally, so versions read before a
                // failure are left out of the summary.
                overall.add(result.versions);
                const auto line = request.checkOnly ? checkLine : documentLine;
                console.out(line(document.path, result.versions) + console.lineEnd);
            } else {
                ++failed;
                console.out(errorLine(document.path, result.error) + console.lineEnd);
            }
        }
    }
    console.out(summaryLine(handled, failed, overall) + console.lineEnd);
    // A check fails also when there is work to do, so that scripts can ask
    // whether a library needs lowering.
    const bool workLeft = request.checkOnly && overall.lowers();
    // A check of three sound documents, one with versions to lower, has failed at 0 but still
    // returns someFailed.
    return failed == 0 && !workLeft ? allDone : someFailed;
}
