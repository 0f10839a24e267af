#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "processing/THIWinExec.h"
#include "tests/support/NumberedLines.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"
#include "tests/support/StandIn.h"

namespace {

class ToolRunner : public DeliveryOn {
protected:
    void SetUp() override { runner.onCaptured.link<&Probe::doRecord>(collector); }

    // Runs the stand-in with these steps and returns the one capture.
    std::string capture(const std::string& steps)
    {
        collector.seen.clear();
        runner.doCapture(TData(standInCommand(steps)));
        EXPECT_EQ(collector.seen.size(), 1u) << steps;
        if (collector.seen.empty())
            return "<nothing fired>";
        EXPECT_EQ(collector.seen[0].kind(), TData::Kind::Str);
        return collector.seen[0].toText();
    }

    THIWinExec runner;
    // Takes what the runner hands on, where the schema's toolOutput would.
    Probe collector;
};

TEST_F(ToolRunner, HandsOnStandardOutputExactly)
{
    const std::string binary("%1\0\xff\r\n\"x\"\r\n", 11);
    const size_t megabytes = 4 << 20;
    const struct {
        const char* what;
        std::string steps;
        std::string expected;
    } cases[] = {
        {"nothing written", "", ""},
        {"only standard error", hexStep("err", "Error: cannot open\r\n"), ""},
        {"standard error is left out",
         printStep("a") + " " + hexStep("err", "E") + " " + printStep("b"), "ab"},
        {"every byte value unchanged", printStep(binary), binary},
        // A write of no bytes reaches the reader as a read of none; the
        // output goes on after it.
        {"an empty write between two others",
         printStep("a") + " " + printStep("") + " " + printStep("b"), "ab"},
        {"kilobytes whole and in order", "out-lines=20000", numberedLines(20000)},
        {"megabytes on standard error while standard output waits",
         "err-bytes=" + std::to_string(megabytes) + " " + printStep("done"), "done"},
        {"megabytes on both, interleaved", "both-bytes=" + std::to_string(megabytes),
         numberedLines(megabytes)},
        {"a real command line's arguments",
         "--version=21  \"C:\\Docs\\a b.djvu\" " + printStep("ok"), "ok"},
    };
    for (const auto& c : cases) {
        const std::string got = capture(c.steps);
        EXPECT_EQ(got.size(), c.expected.size()) << c.what;
        EXPECT_TRUE(got == c.expected) << c.what;  // no dump of megabytes on failure
    }
}

TEST_F(ToolRunner, KeepsTheExitStatusOfTheLastRun)
{
    for (int status : {3, 0, 255, -2}) {
        capture("exit=" + std::to_string(status));
        EXPECT_EQ(runner.ExitCode(), TData(status));
    }
}

TEST_F(ToolRunner, ToolGetsAnEmptyEnvironment)
{
    ASSERT_TRUE(SetEnvironmentVariableA("KESRU_PROBE", "visible"));
    const std::string seen = capture("env");
    SetEnvironmentVariableA("KESRU_PROBE", nullptr);

    // Wine puts a few variables of its own into every process; anything
    // else would have come from us.
    size_t from = 0;
    for (size_t end; (end = seen.find('\n', from)) != std::string::npos; from = end + 1) {
        const std::string name = seen.substr(from, seen.find('=', from + 1) - from);
        const bool wineOwn =
            name.rfind("WINE", 0) == 0 || name == "SystemDrive" || name == "SystemRoot";
        EXPECT_TRUE(wineOwn) << seen.substr(from, end - from);
    }
}

TEST_F(ToolRunner, StandardInputEndsAtOnce) { EXPECT_EQ(capture("stdin"), "stdin-ended"); }

// Visible top-level windows of processes other than this one.
std::vector<HWND> visibleForeignWindows()
{
    std::vector<HWND> found;
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != GetCurrentProcessId() && IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(ToolRunner, NoConsoleWindowAppears)
{
    const std::vector<HWND> before = visibleForeignWindows();
    std::atomic<bool> running{true};
    std::atomic<bool> appeared{false};
    std::thread watcher([&] {
        while (running) {
            if (visibleForeignWindows() != before)
                appeared = true;
            Sleep(10);
        }
    });
    const std::string report = capture("console sleep=1500");
    running = false;
    watcher.join();
    EXPECT_EQ(report, "console-hidden");
    EXPECT_FALSE(appeared);
}

TEST_F(ToolRunner, MissingToolFiresNothing)
{
    capture("exit=7");
    collector.seen.clear();
    runner.doCapture(TData(commandHead(programFolder() + "absent\\", "21") + item("a.djvu")));
    runner.doCapture(TData());
    EXPECT_TRUE(collector.seen.empty());
    EXPECT_EQ(runner.ExitCode(), TData(7));
}

// Open handles of this process, found by asking each small handle value
// (GetProcessHandleCount gives no figure under Wine). Values are handed out
// lowest free first, so a leak shows up below the limit probed here.
unsigned openHandleCount()
{
    unsigned count = 0;
    DWORD flags = 0;
    for (ULONG_PTR value = 4; value < 0x4000; value += 4)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
    return count;
}

TEST_F(ToolRunner, HandlesDoNotGrowOverManyRuns)
{
    const std::string steps = printStep("x") + " " + hexStep("err", "e");
    const std::string missing = quotedTool(programFolder() + "absent\\");
    capture(steps);  // first-run set-up of the process is not a leak
    runner.doCapture(TData(missing));
    const unsigned before = openHandleCount();
    for (int run = 0; run < 100; ++run) {
        capture(steps);
        runner.doCapture(TData(missing));
    }
    EXPECT_LE(openHandleCount(), before);
}

}  // namespace
