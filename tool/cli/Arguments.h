#pragma once
// The command line: --version=N (a whole number from 16 to 65535), --check,
// --jobs=N, --files-from=FILE, --null, --help, --version alone, and the
// documents or folders to work on.

#include <string>
#include <vector>

// Readers cannot decode versions below this.
constexpr int kLowestTarget = 16;
constexpr int kDefaultJobs = 16;
constexpr int kMostJobs = 256;

// Where the documents come from, in the order given.
struct PathSource {
    enum class Kind { Path, List } kind = Kind::Path;
    std::string text;  // the path, or the list's file ("-" for standard input)
};

struct ToolRequest {
    enum class Action { Work, Help, ShowVersion } action = Action::Work;
    bool checkOnly = false;  // report what lowering would do, write nothing
    int target = 0;
    int jobs = kDefaultJobs;
    bool nullSeparated = false;  // list entries end with NUL bytes, not line ends
    std::vector<PathSource> sources;
};

// Empty when the arguments make a request, otherwise what is wrong with
// them. Under Windows conventions "/?" asks for help, as it does of every
// Windows program.
std::string parseArguments(const std::vector<std::string>& arguments, bool windowsConventions,
                           ToolRequest& request);

// The --help text, with lines ended by lineEnd.
std::string usageText(const std::string& lineEnd);
// What --version alone prints.
std::string versionText();
