// The real main schema, dropped on in-process, with the stand-in tool beside
// the test program: what the tool prints and how it ends, through the run
// and the result line, to the status text.

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/DropBuilder.h"
#include "tests/support/StandIn.h"
#include "tests/support/StartedMainSchema.h"

namespace {

class ResultLine : public StartedMainSchema {
protected:
    void TearDown() override
    {
        for (const std::string& document : documents_)
            DeleteFileA(document.c_str());
    }

    // A document that has the stand-in print this and end so, each time it
    // is handed the document (until the end of the test).
    std::string scripted(const std::string& output, int status)
    {
        const std::string document =
            programFolder() + "scripted" + std::to_string(documents_.size() + 1) + ".djvu";
        std::ofstream(document, std::ios::binary)
            << printStep(output) << " exit=" << status << "\n";
        documents_.push_back(document);
        return document;
    }

    void drop(const std::vector<std::string>& names) { dropOn(window(), names); }

    // Drops one document that tells the stand-in what to print and how to
    // end. It is gone again afterwards, so later runs, which are handed its
    // name again, pass over it.
    void dropRun(const std::string& output, int status = 0)
    {
        const std::string document = scripted(output, status);
        drop({document});
        DeleteFileA(document.c_str());
    }

    std::string status() { return schema->statusText.Value().toText(); }

    RecordedCommandLines commands;

private:
    std::vector<std::string> documents_;
};

TEST_F(ResultLine, EndOfTheReportBecomesTheStatusText)
{
    const struct {
        std::string output;
        int status;
        std::string line;
    } cases[] = {
        {"file1.djvu: 26 to 21\r\n", 0, "26 -> 21. OK!"},
        {"26 to 21", 0, "26 -> 21. OK!"},
        {"stopped\r\n", 0, "s->pped\r. OK!"},
        {"ototo\r\n", 0, "o->->\r\n. OK!"},
        {"x", 0, "x. OK!"},
        {"\r\n", 0, "\r\n. OK!"},
        // From ten characters on, the slice ends two before the end.
        {"0123456789", 0, "01234567. OK!"},
        {"0123456789A", 0, "12345678. OK!"},
        {"a.djvu 24 to 21\r\nb.djvu 25 to 21\r\n", 0, "25 -> 21. OK!"},
        {std::string(100000, 'x') + ": 24 to 21\r\n", 0, "24 -> 21. OK!"},
        {"100% to 21\r\n", 0, "0% -> 21. OK!"},
        {"x: 26 TO 21\r\n", 0, "26 TO 21. OK!"},
        {"done\r\n", 0, "done\r\n. OK!"},
        // The slice is put into the line as it is, never read as a mask.
        {"50%1 to %2\r\n", 0, "%1 -> %2. OK!"},
        // A run that failed says so, whatever its report ends with.
        {"Error: cannot open\r\n", 1, "not open. Error!"},
        {"file1.djvu: 26 to 21\r\n", 3, "26 -> 21. Error!"},
        {"x", -1, "x. Error!"},
    };
    for (const auto& c : cases) {
        dropRun(c.output, c.status);
        // The output's end, which is what the line is made of.
        EXPECT_EQ(status(), c.line)
            << c.output.substr(c.output.size() - std::min<size_t>(c.output.size(), 40)) << " exit "
            << c.status;
    }
}

TEST_F(ResultLine, EmptyOutputLeavesTheStatusTextUnlessTheRunFailed)
{
    dropRun("");
    EXPECT_EQ(status(), "Drop Files Here");
    dropRun("file1.djvu: 26 to 21\r\n");
    dropRun("");
    EXPECT_EQ(status(), "26 -> 21. OK!");
    // A refused target, a crash: the earlier success must not stay, and the
    // line is short enough to be read in the strip.
    for (int failure : {2, static_cast<int>(0xC0000005)}) {
        dropRun("file1.djvu: 26 to 21\r\n");
        dropRun("", failure);
        EXPECT_EQ(status(), "No report. Error!") << failure;
        EXPECT_LE(status().size(), 21u);
    }
}

TEST_F(ResultLine, SpeaksForTheLatestDropNotForNamesSentAgain)
{
    const std::string failing = scripted("1 failed\r\n", 1);
    drop({failing});
    EXPECT_EQ(status(), "1 failed. Error!");
    commands.take();

    const std::string good = scripted("26 to 21\r\n", 0);
    drop({good});
    EXPECT_EQ(status(), "26 -> 21. OK!");
    // The failing document was handed on again, and failed again, after the
    // drop's own run.
    const std::vector<std::string> lines = commands.take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(good), std::string::npos);
    EXPECT_EQ(lines[0].find(failing), std::string::npos);
    EXPECT_NE(lines[1].find(failing), std::string::npos);
}

TEST_F(ResultLine, AFailedPartOfALargeDropShowsAfterALaterGoodPart)
{
    // The drop's newest name goes in its first run, its oldest in the last.
    std::vector<std::string> names{scripted("26 to 21\r\n", 0)};
    for (int i = 0; i < 400; ++i)
        names.push_back("C:\\absent\\" + std::to_string(i) + std::string(190, 'x') + ".djvu");
    names.push_back(scripted("1 failed\r\n", 1));
    drop(names);
    EXPECT_EQ(commands.take().size(), 3u);
    EXPECT_EQ(status(), "26 -> 21. Error!");
}

}  // namespace
