// The version the Options window holds, as every drop's command line carries
// it: the real main schema, with a drop handed to its window and the command
// lines seen where the stand-in tool beside the tests receives them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/CommandLines.h"
#include "tests/support/DropBuilder.h"
#include "tests/support/StandIn.h"
#include "tests/support/StartedMainSchema.h"
#include "tests/support/TestWindows.h"

namespace {

using VersionOnTheCommandLine = StartedMainSchema;

TEST_F(VersionOnTheCommandLine, IsWhatTheEditHoldsAtTheDrop)
{
    RecordedCommandLines commands;
    HWND edit = childOfClass(childOfClass(FindWindowA(nullptr, "Options"), "Button"), "Edit");
    ASSERT_TRUE(edit);
    const std::string folder = schema->appDir.Folder().toText();

    const struct {
        const char* text;
        std::string command;
    } cases[] = {
        {"21", commandHead(folder, "21") + item("C:\\a.djvu")},
        {"30", commandHead(folder, "30") + item("C:\\a.djvu")},
        // No number: nothing after the "=", then the two spaces before the name.
        {"-", commandHead(folder, "") + item("C:\\a.djvu")},
    };
    for (const auto& c : cases) {
        SetWindowTextA(edit, c.text);
        dropOn(window(), std::vector<std::string>{"C:\\a.djvu"});
        const std::vector<std::string> lines = commands.take();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().substr(0, c.command.size()), c.command) << c.text;
    }
}

}  // namespace
