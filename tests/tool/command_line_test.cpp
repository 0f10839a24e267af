// The command line as users of rsync, tar, exiftool and DjVuLibre's tools
// write it: what each command line does to the files (compared whole) and
// how the tool exits. An option it does not know never reads or writes
// anything.

#include <gtest/gtest.h>

#include "tests/support/ToolTestSupport.h"

namespace {

// What the run may do to the folder as a whole. Lowered asks only that something changed; which
// document it was has to show in the expected output.
enum class Effect { Nothing, Lowered };

// One command line with everything that is checked after it. The rows fall into two kinds: a
// refused command line has status 2, no effect, empty standard output and a message in the errors,
// while an accepted one has status 0 and an empty standard error.
struct CommandLineCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    // Run in a copy of the documents, with -draft.djvu in it and in the
    // folder "dashed", and the list dashes.txt that names -draft.djvu.
    std::vector<std::string> arguments;
    // 2 stands for a command line that is refused before any work: an unknown option, a missing,
    // repeated or malformed value, no target or no documents. 0 does not mean that something was
    // lowered: HighestTarget exits with 0 and leaves the file as it was.
    int status;
    // Nothing also goes with accepted command lines. HelpWithWork names a target and a folder, and
    // VersionLast names a folder, yet both must leave the documents alone because the question
    // about the tool comes before the work.
    Effect effect;
    // An empty string is not the same as nullptr: it is compared like any other text and so
    // demands that nothing was printed. A refused command line uses it to show that no report was
    // begun.
    const char* output;    // standard output when it matters, else nullptr
    // May be a fragment or the full message. Rows about how an option is written give the whole
    // sentence with its line end, so a change in that wording has to be made here too. Others name
    // only the option, such as "--jobs", and leave the wording free.
    const char* inErrors;  // a text standard error holds; "" when it must be empty
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// Each row gets a fresh copy of the documents, so a row that lowers files cannot affect the next
// one and rows can be added, removed or run alone in any order.
TEST_P(CommandLineTest, DoesWhatItSaysAndNothingElse)
{
    const CommandLineCase& c = GetParam();
    DocumentCopy copy;
    // The same awkward name is set up to reach the tool in three ways: typed on the command line,
    // found in the folder "dashed" and read from a list. Only the typed one can be mistaken for an
    // option, so only there does it need "--" or "./" in front.
    fs::copy_file(copy["single/colour.djvu"], copy["-draft.djvu"]);
    fs::create_directory(copy["dashed"]);
    fs::copy_file(copy["single/colour.djvu"], copy["dashed/-draft.djvu"]);
    // The list holds one name and its line end. The name is relative, so it is found only because
    // the tool runs in the root of the copy.
    const std::string dashes = "-draft.djvu\n";
    writeBytes(copy["dashes.txt"], Bytes(dashes.begin(), dashes.end()));
    // Taken after the extra files are in place. Taken earlier, it would differ from the later
    // snapshot whatever the tool did, and the rows that expect no effect would all fail.
    const auto before = snapshot(copy.root());

    // Runs in the root of the copy, which lets the rows use short relative paths such as "tree".
    // It also lets the expected output be written out in full, because the report repeats
    // "-draft.djvu" or "dashed/-draft.djvu" without a temporary folder in front.
    const ToolRun run = runProcess(c.arguments, {{}, false, copy.root().string()});

    // Both streams are added to the failure message, since a wrong status is seldom clear without
    // what the tool said.
    EXPECT_EQ(c.status, run.status) << run.output << run.errors;
    // Tests the pointer, not the text, so rows with nullptr skip the comparison. Those are help,
    // whose text is not pinned here, and two lowering rows where only the effect matters.
    if (c.output)
        EXPECT_EQ(c.output, run.output);
    expectErrorsHold(run.errors, c.inErrors);
    // The snapshots cover the whole copy, so a refused command line is caught even if it touched a
    // file it never named.
    if (c.effect == Effect::Nothing)
        EXPECT_EQ(before, snapshot(copy.root()));
    else
        EXPECT_NE(before, snapshot(copy.root()));
}

// Shared by the rows that ask for the tool's own version, in the long form alone, in the long form
// after a path and in the short form.
const char* const kVersion = "kestrune 1.0\n";

// The number rows sit on both sides of each limit: targets 15 and 16, then 65535 and 65536, and
// jobs 0 and 1. 65536 would become 0 if cut to 16 bits, and the twenty nines do not fit in 64 bits
// either, so the message must quote the number as typed. Target 65535 is above the document's 26,
// so the report says "26 to 26". A bare "--version" prints the tool's version only in last place;
// with "21" and "tree" after it, it is refused.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        // Options it does not know, short or long: a dry run asked for the way
        // other tools spell it must not lower the library.
        CommandLineCase{"UnknownShortOption",
                        {"-n", "--version=21", "tree"},
                        2,
                        Effect::Nothing,
                        "",
                        "unknown option -n"},
        CommandLineCase{"UnknownLongOption",
                        {"--dry-run", "--version=21", "tree"},
                        2,
                        Effect::Nothing,
                        "",
                        "unknown option --dry-run"},
        CommandLineCase{
            "MisspeltOption", {"--verison=21", "tree"}, 2, Effect::Nothing, "", "unknown option"},
        CommandLineCase{"DashedPathWithoutDashes",
                        {"--version=21", "-draft.djvu"},
                        2,
                        Effect::Nothing,
                        "",
                        "./-draft.djvu"},
        CommandLineCase{"DashedPathAfterDashes",
                        {"--version=21", "--", "-draft.djvu"},
                        0,
                        Effect::Lowered,
                        "-draft.djvu: 26 to 21\n1 document (1 lowered, 0 already at or below 21, 0 "
                        "failed): 26 to 21\n",
                        ""},
        CommandLineCase{"DashedPathFromHere",
                        {"--version=21", "./-draft.djvu"},
                        0,
                        Effect::Lowered,
                        nullptr,
                        ""},
        // Names the tool finds itself are never options, whatever they start
        // with.
        CommandLineCase{"DashedNameFoundInAFolder",
                        {"--version=21", "dashed"},
                        0,
                        Effect::Lowered,
                        "dashed/-draft.djvu: 26 to 21\n1 document (1 lowered, 0 already at or "
                        "below 21, 0 failed): 26 to 21\n",
                        ""},
        CommandLineCase{"DashedNameInAList",
                        {"--version=21", "--files-from=dashes.txt"},
                        0,
                        Effect::Lowered,
                        "-draft.djvu: 26 to 21\n1 document (1 lowered, 0 already at or below 21, "
                        "0 failed): 26 to 21\n",
                        ""},
        // Asking about the tool.
        CommandLineCase{"VersionAlone", {"--version"}, 0, Effect::Nothing, kVersion, ""},
        CommandLineCase{"VersionLast", {"tree", "--version"}, 0, Effect::Nothing, kVersion, ""},
        CommandLineCase{"ShortVersion", {"-V"}, 0, Effect::Nothing, kVersion, ""},
        // An option's value written after a space, as many tools take it:
        // each option says how it is written.
        CommandLineCase{"VersionFollowedByTheTarget",
                        {"--version", "21", "tree"},
                        2,
                        Effect::Nothing,
                        "",
                        "kestrune: --version takes its target after \"=\", as in --version=21 "
                        "(--version alone, last, prints the tool's version)\n"},
        CommandLineCase{"JobsFollowedByTheNumber",
                        {"--version=21", "--jobs", "4", "tree"},
                        2,
                        Effect::Nothing,
                        "",
                        "kestrune: --jobs takes its number after \"=\", as in --jobs=4\n"},
        CommandLineCase{"JobsWithoutItsNumber",
                        {"--version=21", "tree", "--jobs"},
                        2,
                        Effect::Nothing,
                        "",
                        "kestrune: --jobs takes its number after \"=\", as in --jobs=4\n"},
        CommandLineCase{"ListFollowedByTheFile",
                        {"--version=21", "--files-from", "dashes.txt"},
                        2,
                        Effect::Nothing,
                        "",
                        "kestrune: --files-from takes its file after \"=\", as in "
                        "--files-from=list.txt\n"},
        CommandLineCase{"ListWithoutItsFile",
                        {"--version=21", "tree", "--files-from"},
                        2,
                        Effect::Nothing,
                        "",
                        "kestrune: --files-from takes its file after \"=\", as in "
                        "--files-from=list.txt\n"},
        CommandLineCase{"ShortHelp", {"-h"}, 0, Effect::Nothing, nullptr, ""},
        CommandLineCase{
            "HelpWithWork", {"--help", "--version=21", "tree"}, 0, Effect::Nothing, nullptr, ""},
        // The target: whole numbers from 16 to the largest 16-bit version;
        // a larger one is refused rather than wrapped round or taken as
        // "lower nothing".
        CommandLineCase{"LowestTarget",
                        {"--version=16", "single/colour.djvu"},
                        0,
                        Effect::Lowered,
                        "single/colour.djvu: 26 to 16\n1 document (1 lowered, 0 already at or "
                        "below 16, 0 failed): 26 to 16\n",
                        ""},
        CommandLineCase{"TargetBelowTheLowest",
                        {"--version=15", "tree"},
                        2,
                        Effect::Nothing,
                        "",
                        "kestrune: --version must be a whole number from 16 to 65535, not "
                        "\"15\"\n"},
        CommandLineCase{"HighestTarget",
                        {"--version=65535", "single/colour.djvu"},
                        0,
                        Effect::Nothing,
                        "single/colour.djvu: 26 to 26\n1 document (0 lowered, 1 already at or "
                        "below 65535, 0 failed): 26 to 26\n",
                        ""},
        CommandLineCase{"TargetAboveTheHighest",
                        {"--version=65536", "single/colour.djvu"},
                        2,
                        Effect::Nothing,
                        "",
                        "kestrune: --version must be a whole number from 16 to 65535, not "
                        "\"65536\"\n"},
        CommandLineCase{"HugeTarget",
                        {"--version=99999999999999999999", "single/colour.djvu"},
                        2,
                        Effect::Nothing,
                        "",
                        "from 16 to 65535, not \"99999999999999999999\""},
        CommandLineCase{"EmptyTarget", {"--version=", "tree"}, 2, Effect::Nothing, "", "--version"},
        CommandLineCase{
            "NegativeTarget", {"--version=-21", "tree"}, 2, Effect::Nothing, "", "--version"},
        CommandLineCase{
            "WordTarget", {"--version=abc", "tree"}, 2, Effect::Nothing, "", "--version"},
        CommandLineCase{
            "FractionTarget", {"--version=21.0", "tree"}, 2, Effect::Nothing, "", "--version"},
        CommandLineCase{
            "SpacedTarget", {"--version= 21", "tree"}, 2, Effect::Nothing, "", "--version"},
        CommandLineCase{"TwoTargets",
                        {"--version=21", "--version=22", "tree"},
                        2,
                        Effect::Nothing,
                        "",
                        "more than once"},
        CommandLineCase{"NoTarget", {"tree"}, 2, Effect::Nothing, "", "--version=N is required"},
        CommandLineCase{"CheckWithoutTarget",
                        {"--check", "tree"},
                        2,
                        Effect::Nothing,
                        "",
                        "--version=N is required"},
        CommandLineCase{"NoDocuments", {"--version=21"}, 2, Effect::Nothing, "", "no documents"},
        // Documents at once.
        CommandLineCase{
            "OneAtATime", {"--version=21", "--jobs=1", "tree"}, 0, Effect::Lowered, nullptr, ""},
        CommandLineCase{
            "NoJobs", {"--version=21", "--jobs=0", "tree"}, 2, Effect::Nothing, "", "--jobs"},
        CommandLineCase{"TooManyJobs",
                        {"--version=21", "--jobs=257", "tree"},
                        2,
                        Effect::Nothing,
                        "",
                        "--jobs"},
        CommandLineCase{
            "WordJobs", {"--version=21", "--jobs=all", "tree"}, 2, Effect::Nothing, "", "--jobs"},
        CommandLineCase{"ListWithoutFile",
                        {"--version=21", "--files-from="},
                        2,
                        Effect::Nothing,
                        "",
                        "--files-from"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
