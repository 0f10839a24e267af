// The version the Options window holds, as every drop's command line carries
// it: the real main schema, with a drop handed to its window and the command
// lines seen where the stand-in tool beside the tests receives them.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/Program.h"
#include "shell/TClassMainForm_4AFA388.h"
#include "tests/support/DropBuilder.h"
#include "tests/support/ScopedDelivery.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestWindows.h"

namespace {

TEST(VersionOnTheCommandLine, IsWhatTheEditHoldsAtTheDrop)
{
    ScopedDelivery delivery(false);
    Program program;
    RecordedCommandLines commands;
    auto schema = std::make_unique<TClassMainForm_4AFA388>();
    program.start();
    HWND edit = childOfClass(childOfClass(FindWindowA(nullptr, "Options"), "Button"), "Edit");
    ASSERT_TRUE(edit);
    const std::string tool = "\"" + schema->appDir.Folder().toText() + "kestrune.exe\"";

    const struct {
        const char* text;
        std::string command;
    } cases[] = {
        {"21", tool + " --version=21  \"C:\\a.djvu\""},
        {"30", tool + " --version=30  \"C:\\a.djvu\""},
        // No number: nothing after the "=", then the two spaces before the name.
        {"-", tool + " --version=  \"C:\\a.djvu\""},
    };
    for (const auto& c : cases) {
        SetWindowTextA(edit, c.text);
        dropOn(schema->mainForm.window(), std::vector<std::string>{"C:\\a.djvu"});
        const std::vector<std::string> lines = commands.take();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().substr(0, c.command.size()), c.command) << c.text;
    }
}

}  // namespace
