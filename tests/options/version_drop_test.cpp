// The version the Options window holds, as every drop's command line carries
// it: the real main schema, with a drop handed to its window and the command
// lines seen where the stand-in tool beside the tests receives them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Delivery.h"
#include "shell/TClassMainForm_4AFA388.h"
#include "tests/drops/DropBuilder.h"
#include "tests/processing/StandIn.h"
#include "TestWindows.h"

namespace {

TEST(VersionOnTheCommandLine, IsWhatTheEditHoldsAtTheDrop)
{
    setDelivery(false);
    RecordedCommandLines commands;
    auto schema = std::make_unique<TClassMainForm_4AFA388>();
    schema->mainForm.start();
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
        SendMessageA(schema->mainForm.window(), WM_DROPFILES,
                     reinterpret_cast<WPARAM>(makeDrop(std::vector<std::string>{"C:\\a.djvu"})), 0);
        const std::vector<std::string> lines = commands.take();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().substr(0, c.command.size()), c.command) << c.text;
    }
    schema.reset();
    setDelivery(false);
}

}  // namespace
