// kestrune --check: reports what lowering would do, opens nothing for
// writing, and says by its exit status whether anything needs lowering.

#include <utility>

#include <gtest/gtest.h>

#include "tests/support/ToolTestSupport.h"

namespace {

// A folder of documents in every state: one above the target, one at it,
// one damaged, and a file that is no document.
void makeMixedFolder(const DocumentCopy& copy)
{
    fs::create_directory(copy["mixed"]);
    fs::copy_file(copy["single/colour.djvu"], copy["mixed/above.djvu"]);
    fs::copy_file(copy["producers/minidjvu.djvu"], copy["mixed/at.djvu"]);
    // The tool itself brings this copy down to 21, so a later run with target 21 finds it already
    // there. ASSERT_EQ returns from the function on failure, which only compiles in one that
    // returns void.
    ASSERT_EQ(0, runTool({"--version=21", copy["mixed/at.djvu"]}).status);
    Bytes broken = readBytes(copy["single/bilevel.djvu"]);
    // One byte less leaves the size recorded in the document pointing past the end of the file,
    // which is the damage brokenLine reports.
    broken.pop_back();
    writeBytes(copy["mixed/broken.djvu"], broken);
    // Expected to leave no trace in the report: the MixedFolder case counts 3 documents and has no
    // line for this file.
    writeBytes(copy["mixed/notes.txt"], {'n', 'o', 't', 'e', 's'});
}

struct CheckCase {
    const char* name;
    std::vector<const char*> paths;  // inside the document copy
    const char* target;
    int status;
    // In the order the report gives them. The second text follows the path directly, so it brings
    // its own ": ".
    std::vector<std::pair<const char*, const char*>> lines;  // path, then what follows it
    const char* summary;
};

class CheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckTest, ReportsWithoutOpeningAnythingForWriting)
{
    const CheckCase& c = GetParam();
    DocumentCopy copy;
    makeMixedFolder(copy);
    // The folder must be complete before the snapshot and the watch start, since making it writes
    // files and runs the tool for real.
    const auto before = snapshot(copy.root());
    WriteWatch watch(copy.root());
    std::vector<std::string> arguments{"--check", std::string("--version=") + c.target};
    for (const char* path : c.paths)
        arguments.push_back(copy[path]);

    const ToolRun run = runTool(arguments);

    EXPECT_EQ(c.status, run.status);
    // The report names documents by the path they were given or found under, so each expected line
    // starts with the full path inside the copy. The whole output is compared, so an extra line or
    // a different order fails too.
    std::string expected;
    for (const auto& [path, rest] : c.lines)
        expected += copy[path] + rest + "\n";
    EXPECT_EQ(expected + c.summary + "\n", run.output);
    // The two checks differ: the watch notices a file opened for writing even if its bytes end up
    // the same, while the snapshots show whether the folder itself changed.
    EXPECT_EQ(std::vector<std::string>{}, watch.opened());
    EXPECT_EQ(before, snapshot(copy.root()));
}

const char* const brokenLine = ": error: damaged: the document's size is past the end of the file";

// The exit status is 1 as soon as one document would be lowered or has failed, and 0 when there is
// neither. The closing range fits the highest version before and after among the readable
// documents: 26 and 21 with target 26 give "26 to 26", and a damaged document beside one at 21
// gives "21 to 21".
INSTANTIATE_TEST_SUITE_P(
    Documents, CheckTest,
    ::testing::Values(
        CheckCase{"MixedFolder",
                  {"mixed"},
                  "21",
                  1,
                  {{"mixed/above.djvu", ": 26 to 21 (would be lowered)"},
                   {"mixed/at.djvu", ": 21 to 21 (nothing to lower)"},
                   {"mixed/broken.djvu", brokenLine}},
                  "3 documents (1 would be lowered, 1 already at or below 21, 1 failed): 26 to 21"},
        CheckCase{"NothingToLower",
                  {"mixed/at.djvu", "mixed/above.djvu"},
                  "26",
                  0,
                  {{"mixed/at.djvu", ": 21 to 21 (nothing to lower)"},
                   {"mixed/above.djvu", ": 26 to 26 (nothing to lower)"}},
                  "2 documents (0 would be lowered, 2 already at or below 26, 0 failed): 26 to 26"},
        CheckCase{"OnlyWorkToDo",
                  {"producers/minidjvu-indirect/index.djvu"},
                  "21",
                  1,
                  {{"producers/minidjvu-indirect/index.djvu", ": 26 to 21 (would be lowered)"}},
                  "1 document (1 would be lowered, 0 already at or below 21, 0 failed): 26 to 21"},
        CheckCase{
            "OnlyUnreadable",
            {"mixed/broken.djvu", "mixed/at.djvu"},
            "21",
            1,
            {{"mixed/broken.djvu", brokenLine}, {"mixed/at.djvu", ": 21 to 21 (nothing to lower)"}},
            "2 documents (0 would be lowered, 1 already at or below 21, 1 failed): 21 to 21"},
        CheckCase{"RotationWouldBeIgnored",
                  {"single/rotated.djvu"},
                  "21",
                  1,
                  {{"single/rotated.djvu",
                    ": 26 to 21 (would be lowered; old readers would then ignore the "
                    "rotation of 1 page below version 22)"}},
                  "1 document (1 would be lowered, 0 already at or below 21, 0 failed): 26 to 21"}),
    [](const auto& info) { return std::string(info.param.name); });

// The real run's report, as --check words it.
std::string asTheRunWouldSayIt(std::string report)
{
    // Works on its own copy of the report. Each pass removes one occurrence and searches again
    // from the start, and it ends because the text gets shorter every time.
    for (const std::string wording : {" (would be lowered)", " (nothing to lower)"}) {
        for (std::size_t at; (at = report.find(wording)) != std::string::npos;)
            report.erase(at, wording.size());
    }
    const std::size_t at = report.find(" would be lowered, ");
    // 19 is the length of " would be lowered, " with both outer spaces. Only the summary has that
    // text with a comma, so "(1 would be lowered, 1 already" becomes "(1 lowered, 1 already".
    if (at != std::string::npos)
        report.replace(at, 19, " lowered, ");
    return report;
}

// --check predicts the real run on the same documents: the same lines but
// for the wording, the same counts, and the documents that could not be
// written fail in both.
TEST(CheckPredictions, SayWhatTheRealRunThenDoes)
{
    DocumentCopy copy;
    makeMixedFolder(copy);
    fs::copy_file(copy["single/colour.djvu"], copy["mixed/read-only.djvu"]);
    fs::permissions(copy["mixed/read-only.djvu"], fs::perms::owner_read);
    fs::copy(copy["indirect"], copy["mixed/book"]);
    // One read-only file inside the indirect document is enough to make the whole book count as
    // failed, while the copy below, with all its files writable, is lowered.
    fs::permissions(copy["mixed/book/disc.djvu"], fs::perms::owner_read);
    fs::copy(copy["indirect"], copy["mixed/writable book"]);

    // The check has to run first: after the real run the lowered documents would be at 21, and
    // there would be nothing left to predict.
    const ToolRun check = runTool({"--check", "--version=21", copy["mixed"]});
    const ToolRun real = runTool({"--version=21", copy["mixed"]});

    EXPECT_EQ(1, check.status);
    EXPECT_EQ(1, real.status);
    // Pins the counts themselves, since two equally wrong reports would still match each other.
    // Lowered are above.djvu and the writable book, already there is at.djvu, and failed are
    // broken.djvu, read-only.djvu and the book with the read-only file.
    EXPECT_NE(std::string::npos, real.output.find("2 lowered, 1 already at or below 21, 3 failed"))
        << real.output;
    EXPECT_EQ(real.output, asTheRunWouldSayIt(check.output));
}

}  // namespace
