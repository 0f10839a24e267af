/*
 * Judges made-up tool runs and checks two results: the word left for a whole drop, and which of
 * two events each run sets off. The verdict reads the exit status through a linked probe and gets
 * the output as an argument, while two further probes record what it hands on. One verdict object
 * serves all the cases of a test, so state left over from one case would show in the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "processing/THIExitVerdict.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

// One run of the tool as the verdict sees it: its exit status and output.
struct JudgedRun {
    TData status;
    std::string output;
};

class ExitVerdict : public DeliveryOn {
protected:
    void SetUp() override
    {
        verdict.ZeroText = "OK!";
        verdict.OtherText = "Error!";
        verdict.SilentText = "No report";
        // The status is not an argument of doJudge; the verdict reads it through this link, so
        // status.value has to be set before each call.
        verdict.Code.link<&Probe::Value>(status);
        verdict.onJudged.link<&Probe::doRecord>(judged);
        verdict.onSilent.link<&Probe::doRecord>(silent);
    }

    // Judges the runs of one drop; the word after the last of them.
    TData drop(const std::vector<JudgedRun>& runs)
    {
        // Without this reset a failure would stick: the last case of the first test expects "OK!"
        // right after drops that failed.
        verdict.doReset(TData());
        for (const JudgedRun& run : runs) {
            status.value = run.status;
            verdict.doJudge(TData(run.output));
        }
        return verdict.Text();
    }

    Probe status{TData()};
    Probe judged;
    Probe silent;
    THIExitVerdict verdict;
};

TEST_F(ExitVerdict, TheWordSpeaksForEveryRunOfTheLatestDropOnly)
{
    // As a signed 32-bit value this is -1073741819, so a check for statuses above zero would miss
    // it.
    const TData crash(static_cast<int32_t>(0xC0000005));
    const struct {
        const char* what;
        std::vector<JudgedRun> runs;
        const char* word;
    } cases[] = {
        {"a run that succeeded", {{TData(0), "x"}}, "OK!"},
        {"a run that failed", {{TData(1), "x"}}, "Error!"},
        {"a crash status read as signed", {{TData(-1), "x"}}, "Error!"},
        {"a crash status", {{crash, "x"}}, "Error!"},
        {"no status: nothing vouches for success", {{TData(), "x"}}, "Error!"},
        {"a failed part before a good one", {{TData(1), "x"}, {TData(0), "y"}}, "Error!"},
        {"a failed part after a good one", {{TData(0), "x"}, {TData(1), "y"}}, "Error!"},
        {"every part good", {{TData(0), "x"}, {TData(0), "y"}}, "OK!"},
        // After the failures above, a drop of its own starts afresh.
        {"a good drop after failed ones", {{TData(0), "x"}}, "OK!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drop(c.runs), TData(c.word)) << c.what;
}

TEST_F(ExitVerdict, AFailedRunThatPrintedNothingSpeaksForItself)
{
    const struct {
        const char* what;
        JudgedRun run;
        // An empty list means the event must not fire; a list holding TData("") means it fires
        // once, with empty text.
        std::vector<TData> judged;
        std::vector<TData> silent;
    } cases[] = {
        {"output goes on", {TData(0), "26 to 21"}, {TData("26 to 21")}, {}},
        {"a failure's output goes on", {TData(2), "failed"}, {TData("failed")}, {}},
        {"no output from a good run goes on as it is", {TData(0), ""}, {TData("")}, {}},
        {"no output from a failed run", {TData(2), ""}, {}, {TData("No report")}},
        {"no output and no status", {TData(), ""}, {}, {TData("No report")}},
    };
    for (const auto& c : cases) {
        // The probes keep adding to their lists, so each case has to start with both emptied.
        judged.seen.clear();
        silent.seen.clear();
        drop({c.run});
        EXPECT_EQ(judged.seen, c.judged) << c.what;
        EXPECT_EQ(silent.seen, c.silent) << c.what;
    }
}

}  // namespace
