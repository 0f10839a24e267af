// Drops handed to the real main schema in-process: the list and the command
// lines it forms. The command lines are seen where they arrive: the stand-in
// tool beside the tests records each one it is started with.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/Delivery.h"
#include "shell/TClassMainForm_4AFA388.h"
#include "tests/drops/DropBuilder.h"
#include "tests/processing/StandIn.h"
#include "tests/support/StartedMainSchema.h"

namespace {

size_t wideLength(const std::string& text)
{
    return static_cast<size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0));
}

std::string quoted(const std::string& name) { return " \"" + name + "\""; }

class Drops : public StartedMainSchema {
protected:
    void SetUp() override
    {
        std::ofstream(log_, std::ios::binary | std::ios::trunc);
        StartedMainSchema::SetUp();
    }
    void TearDown() override
    {
        StartedMainSchema::TearDown();
        std::remove(log_.c_str());
    }

    template <class Char>
    void drop(const std::vector<std::basic_string<Char>>& names)
    {
        SendMessageA(schema->mainForm.window(), WM_DROPFILES,
                     reinterpret_cast<WPARAM>(makeDrop(names)), 0);
    }

    std::string list() { return schema->fileList.Value().toText(); }

    // The head of every command line: the tool in the program's folder and
    // the version as the Options window gives it (none while it is absent).
    std::string head()
    {
        return "\"" + schema->appDir.Folder().toText() + "kestrune.exe\" --version=" +
               schema->commandMask.input(2).read().toText() + " ";
    }

    // The command lines the stand-in was started with since the last call.
    std::vector<std::string> commandLines()
    {
        std::ifstream file(log_, std::ios::binary);
        std::istringstream text(std::string(std::istreambuf_iterator<char>(file), {}));
        file.close();
        std::ofstream(log_, std::ios::binary | std::ios::trunc);
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    const std::string log_ = commandLineLog(GetCurrentProcessId());
};

using Names = std::vector<std::string>;

TEST_F(Drops, NewestNamesComeFirstAndEarlierNamesFollow)
{
    drop(Names{"C:\\Docs\\a.djvu"});
    EXPECT_EQ(list(), " \"C:\\Docs\\a.djvu\"");
    EXPECT_EQ(commandLines(), Names{head() + " \"C:\\Docs\\a.djvu\""});

    drop(Names{"C:\\Docs\\b.djvu", "C:\\Docs\\c.djvu"});
    const std::string expected = " \"C:\\Docs\\c.djvu\" \"C:\\Docs\\b.djvu\" \"C:\\Docs\\a.djvu\"";
    EXPECT_EQ(list(), expected);
    EXPECT_EQ(commandLines(), Names{head() + expected});
}

TEST_F(Drops, NamesPassUnchangedWhateverTheyHold)
{
    const std::string percent = "C:\\Docs\\50%1.djvu";
    const std::string longName = "C:\\" + std::string(296, 'n') + ".djvu";  // 304 characters
    const std::string spaces = "C:\\My Docs\\%%a %2.djvu";
    drop(Names{percent, longName, spaces});
    EXPECT_EQ(commandLines(), Names{head() + quoted(spaces) + quoted(longName) + quoted(percent)});
}

TEST_F(Drops, NamesTheCodePageCouldNotHoldArriveAsUtf8)
{
    ASSERT_EQ(GetACP(), 65001u);
    drop(std::vector<std::wstring>{L"C:\\Docs\\\u00dcbung \u65e5\u672c.djvu"});
    EXPECT_EQ(commandLines(),
              Names{head() + quoted("C:\\Docs\\\xC3\x9C" "bung \xE6\x97\xA5\xE6\x9C\xAC.djvu")});
}

// Names of the given length, numbered so that each is distinct.
Names longNames(const std::string& prefix, int count, size_t length)
{
    Names names;
    for (int i = 0; i < count; ++i) {
        std::string name = "C:\\" + prefix + std::to_string(i) + "\\";
        name += std::string(length - name.size() - 5, 'x') + ".djvu";
        names.push_back(name);
    }
    return names;
}

std::string joinNewestFirst(const Names& names)
{
    std::string items;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        items += quoted(*it);
    return items;
}

TEST_F(Drops, ALineTooLongForTheSystemLeavesOutTheOldestNames)
{
    const Names first = longNames("first", 100, 200);  // about 20 000 characters
    drop(first);
    ASSERT_EQ(commandLines().size(), 1u);

    const Names second = longNames("second", 100, 200);
    drop(second);
    const Names lines = commandLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(wideLength(lines[0]), 32766u);
    // The whole new drop, then as many of the first drop's newest names as fit.
    const std::string secondItems = joinNewestFirst(second);
    ASSERT_EQ(lines[0].substr(0, head().size() + secondItems.size()), head() + secondItems);
    const std::string older = lines[0].substr(head().size() + secondItems.size());
    EXPECT_EQ(joinNewestFirst(first).substr(0, older.size()), older);
    EXPECT_GT(wideLength(lines[0]) + 204, 32766u);  // no further name would fit
}

TEST_F(Drops, ADropTooLargeForOneLineRunsInPartsNewestFirst)
{
    const Names earlier = longNames("earlier", 3, 100);
    drop(earlier);
    commandLines();

    const Names large = longNames("large", 400, 200);  // about 81 000 characters
    drop(large);
    const Names lines = commandLines();
    ASSERT_EQ(lines.size(), 3u);
    std::string items;
    for (const std::string& line : lines) {
        EXPECT_LE(wideLength(line), 32766u);
        ASSERT_EQ(line.substr(0, head().size()), head());
        items += line.substr(head().size());
    }
    // Every name of the drop once, newest first; the last part also hands
    // the earlier names again, as a drop that fits would.
    EXPECT_EQ(items, joinNewestFirst(large) + joinNewestFirst(earlier));
}

TEST_F(Drops, ALineIsLimitedInBytesAsWellAsInUnits)
{
    // 120 names of 250 characters, each of three bytes: 30 000 units would
    // fit one line, but 90 000 bytes do not fit the counted string that the
    // system first makes of the line.
    Names names;
    for (int i = 0; i < 120; ++i) {
        std::string name = "C:\\" + std::to_string(1000 + i) + "\\";
        while (name.size() < 250 * 3 - 20)
            name += "\xE6\x97\xA5";
        names.push_back(name);
    }
    std::vector<std::wstring> wide;
    for (const std::string& name : names) {
        std::wstring converted(name.size(), L'\0');
        converted.resize(MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()),
                                             converted.data(), static_cast<int>(converted.size())));
        wide.push_back(converted);
    }
    drop(wide);
    // The lines arrive whole: every name once, newest first.
    const Names lines = commandLines();
    ASSERT_EQ(lines.size(), 2u);
    std::string items;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 65534u);
        ASSERT_EQ(line.substr(0, head().size()), head());
        items += line.substr(head().size());
    }
    EXPECT_EQ(items, joinNewestFirst(names));
}

TEST(DropTarget, TheWindowTakesDropsFromTheStartStepOn)
{
    setDelivery(false);
    TClassMainForm_4AFA388 schema;
    const HWND window = schema.mainForm.window();
    EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    schema.mainForm.start();
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    setDelivery(false);
}

}  // namespace
