#pragma once
// The texts of the report: one line per document, then the summary, whose
// last characters (the highest versions before and after, "26 to 21") are
// what the front end shows; and the progress line for a person watching.

#include <string>

#include "tool/format/VersionTally.h"

// How a document ended.
enum class Outcome { Lowered, AlreadyThere, Failed };

struct Tally {
    int lowered = 0;
    int alreadyThere = 0;  // at or below the target before the run
    int failed = 0;
    // Paths that yield no document: a missing path, a folder without
    // documents, a list that cannot be read or names nothing.
    int pathsGaveNone = 0;
    // What the search met and could not go past, so that some of the
    // library may not have been reached: a listing that stopped part-way,
    // an entry whose kind could not be found, a file system loop.
    int searchErrors = 0;
    VersionTally versions;

    int documents() const { return lowered + alreadyThere + failed; }
    void add(Outcome outcome, const VersionTally& documentVersions);
};

std::string documentLine(const std::string& path, const VersionTally& versions);
// What lowering would do to the document, for --check.
std::string checkLine(const std::string& path, const VersionTally& versions);
std::string errorLine(const std::string& path, const std::string& reason);
// A folder that the search reached again by another path (a second mount
// of it, or named again), which it does not search twice.
std::string searchedAgainLine(const std::string& path);

struct SummaryWording {
    int target = 0;
    bool checkOnly = false;
    bool interrupted = false;
};
std::string summaryLine(const Tally& tally, const SummaryWording& wording);

struct Progress {
    int done = 0;
    int found = 0;  // the total, once the search has ended
    int failed = 0;
    bool searching = false;
};
// "12 of 340 documents done, 1 failed", or while the search goes on "12
// documents done, 1 failed, still searching": the run so far.
std::string progressLine(const Progress& progress);

// A report line as written: one whose text holds a line break (or, where a
// backslash separates folder names, a backslash) is written as md5sum
// writes such names, escaped, and starts with a backslash; one document
// stays one line. A NUL (of a list entry refused for it) is escaped as \0.
std::string escapedLine(const std::string& line, bool backslashSeparates);
