// The kestrune executable as the front end meets it: exit status, a report
// on standard output whose last line ends with the version pair, usage
// errors on standard error.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/ToolTestSupport.h"

namespace {

struct ProcessRun {
    std::string output;
    std::string errors;
    int status = -1;
};

ProcessRun runExecutable(const std::string& arguments)
{
    const fs::path errors =
        fs::temp_directory_path() / ("kestrune-errors-" + std::to_string(getpid()));
    ProcessRun run;
    FILE* pipe = popen(
        (quoted(KESTRUNE_PATH) + " " + arguments + " 2>" + quoted(errors.string()) + " </dev/null")
            .c_str(),
        "r");
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, got);
    const int wait = pclose(pipe);
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    const Bytes errorBytes = readBytes(errors.string());
    run.errors.assign(errorBytes.begin(), errorBytes.end());
    fs::remove(errors);
    return run;
}

TEST(KestruneProcess, ReportsThePairLastAndExitsByOutcome)
{
    DocumentCopy copy;
    const std::string colour = quoted(copy["single/colour.djvu"]);
    const std::string bundled = quoted(copy["bundled.djvu"]);
    const std::string missing = quoted(copy["missing.djvu"]);

    const ProcessRun done = runExecutable("--version=21 " + colour + " " + bundled);
    EXPECT_EQ(0, done.status);
    EXPECT_EQ("2 documents (2 lowered, 0 already at or below 21, 0 failed): 26 to 21\n",
              done.output.substr(done.output.rfind('\n', done.output.size() - 2) + 1));
    EXPECT_EQ("", done.errors);

    const ProcessRun failed = runExecutable("--version=20 " + missing + " " + colour);
    EXPECT_EQ(1, failed.status);
    EXPECT_EQ("21 to 20\n", failed.output.substr(failed.output.size() - 9));

    const ProcessRun nothing = runExecutable("--version=20 " + missing);
    EXPECT_EQ(1, nothing.status);
    EXPECT_EQ("1 document (0 lowered, 0 already at or below 20, 1 failed): no pages\n",
              nothing.output.substr(nothing.output.find('\n') + 1));

    const ProcessRun usage = runExecutable("--version= " + colour);
    EXPECT_EQ(2, usage.status);
    EXPECT_EQ("", usage.output);
    EXPECT_NE(std::string::npos, usage.errors.find("--version"));
    EXPECT_EQ(std::vector<int>{20}, dumpedVersions(copy["single/colour.djvu"]));
}

TEST(KestruneProcess, HelpExplainsUsage)
{
    const ProcessRun help = runExecutable("--help");
    EXPECT_EQ(0, help.status);
    EXPECT_EQ(0u, help.output.find("Usage: kestrune --version=N [OPTION...] PATH..."));
    EXPECT_NE(std::string::npos,
              help.output.find("kestrune --check --version=N [OPTION...] PATH..."));
}

}  // namespace
