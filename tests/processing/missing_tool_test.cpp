// The main schema in a folder without kestrune.exe: a drop starts nothing,
// hands nothing on and shows nothing (a message box would block the drop).

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/DropBuilder.h"
#include "tests/support/StandIn.h"
#include "tests/support/StartedMainSchema.h"

namespace {

using MissingTool = StartedMainSchema;

TEST_F(MissingTool, ADropChangesNothing)
{
    ASSERT_EQ(GetFileAttributesA((programFolder() + "kestrune.exe").c_str()),
              INVALID_FILE_ATTRIBUTES);
    dropOn(window(), std::vector<std::string>{"C:\\Docs\\a.djvu"});
    EXPECT_TRUE(schema->toolOutput.Value().isEmpty());
    EXPECT_EQ(schema->statusText.Value(), TData("Drop Files Here"));
}

}  // namespace
