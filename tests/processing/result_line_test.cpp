// The real main schema, dropped on in-process, with the stand-in tool beside
// the test program: what the tool prints and how it ends, through the run
// and the result line, to the status text.

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Delivery.h"
#include "tests/support/StartedMainSchema.h"
#include "tests/drops/DropBuilder.h"
#include "tests/processing/StandIn.h"

namespace {

class ResultLine : public StartedMainSchema {
protected:

    // Drops one document that tells the stand-in what to print and how to
    // end. It is gone again afterwards, so later runs, which are handed its
    // name again, pass over it; each drop's document has a name of its own.
    void dropRun(const std::string& output, int status = 0)
    {
        const std::string document =
            programFolder() + "scripted" + std::to_string(++drops) + ".djvu";
        std::ofstream(document, std::ios::binary)
            << printStep(output) << " exit=" << status << "\n";
        SendMessageA(schema->mainForm.window(), WM_DROPFILES,
                     reinterpret_cast<WPARAM>(makeDrop(std::vector<std::string>{document})), 0);
        DeleteFileA(document.c_str());
    }

    std::string status() { return schema->statusText.Value().toText(); }

    int drops = 0;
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
        {"a.djvu 24 to 21\r\nb.djvu 25 to 21\r\n", 0, "25 -> 21. OK!"},
        {"100% to 21\r\n", 0, "0% -> 21. OK!"},
        {"x: 26 TO 21\r\n", 0, "26 TO 21. OK!"},
        // A run that failed says so, whatever its report ends with.
        {"Error: cannot open\r\n", 1, "not open. Error!"},
        {"file1.djvu: 26 to 21\r\n", 3, "26 -> 21. Error!"},
        {"x", -1, "x. Error!"},
    };
    for (const auto& c : cases) {
        dropRun(c.output, c.status);
        EXPECT_EQ(status(), c.line) << c.output << " exit " << c.status;
    }
}

TEST_F(ResultLine, EmptyOutputLeavesTheStatusTextAsItWas)
{
    dropRun("");
    EXPECT_EQ(status(), "Drop Files Here");
    dropRun("file1.djvu: 26 to 21\r\n");
    dropRun("", 2);
    EXPECT_EQ(status(), "26 -> 21. OK!");
}

}  // namespace
