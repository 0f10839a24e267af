// The command line as users of rsync, tar, exiftool and DjVuLibre's tools
// write it: what each command line does to the files (compared whole) and
// how the tool exits. An option it does not know never reads or writes
// anything.

#include <gtest/gtest.h>

#include "tests/support/ToolTestSupport.h"

namespace {

enum class Effect { Nothing, Lowered };

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;  // run in a copy of the documents, with -draft.djvu in it
    int status;
    Effect effect;
    const char* output;    // standard output when it matters, else nullptr
    const char* inErrors;  // a text standard error holds; "" when it must be empty
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, DoesWhatItSaysAndNothingElse)
{
    const CommandLineCase& c = GetParam();
    DocumentCopy copy;
    fs::copy_file(copy["single/colour.djvu"], copy["-draft.djvu"]);
    const auto before = snapshot(copy.root());

    const ToolRun run = runProcess(c.arguments, {{}, false, copy.root().string()});

    EXPECT_EQ(c.status, run.status) << run.output << run.errors;
    if (c.output)
        EXPECT_EQ(c.output, run.output);
    expectErrorsHold(run.errors, c.inErrors);
    if (c.effect == Effect::Nothing)
        EXPECT_EQ(before, snapshot(copy.root()));
    else
        EXPECT_NE(before, snapshot(copy.root()));
}

const char* const kVersion = "kestrune 1.0\n";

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
        // Asking about the tool.
        CommandLineCase{"VersionAlone", {"--version"}, 0, Effect::Nothing, kVersion, ""},
        CommandLineCase{"VersionLast", {"tree", "--version"}, 0, Effect::Nothing, kVersion, ""},
        CommandLineCase{"ShortVersion", {"-V"}, 0, Effect::Nothing, kVersion, ""},
        CommandLineCase{"VersionFollowedByTheTarget",
                        {"--version", "21", "tree"},
                        2,
                        Effect::Nothing,
                        "",
                        "--version=21"},
        CommandLineCase{"ShortHelp", {"-h"}, 0, Effect::Nothing, nullptr, ""},
        CommandLineCase{
            "HelpWithWork", {"--help", "--version=21", "tree"}, 0, Effect::Nothing, nullptr, ""},
        // The target: whole numbers from 16; larger ones are kept at the
        // largest version there is rather than wrapped round.
        CommandLineCase{"LowestTarget",
                        {"--version=16", "single/colour.djvu"},
                        0,
                        Effect::Lowered,
                        "single/colour.djvu: 26 to 16\n1 document (1 lowered, 0 already at or "
                        "below 16, 0 failed): 26 to 16\n",
                        ""},
        CommandLineCase{
            "TargetBelowTheLowest", {"--version=15", "tree"}, 2, Effect::Nothing, "", "16 or more"},
        CommandLineCase{"HugeTarget",
                        {"--version=99999999999999999999", "single/colour.djvu"},
                        0,
                        Effect::Nothing,
                        "single/colour.djvu: 26 to 26\n1 document (0 lowered, 1 already at or "
                        "below 65536, 0 failed): 26 to 26\n",
                        ""},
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
