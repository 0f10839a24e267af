// Drops handed to the real main schema in-process: the list and the command
// lines it forms. The command lines are seen where they arrive: the stand-in
// tool beside the tests records each one it is started with.

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/CommandLines.h"
#include "tests/support/DropBuilder.h"
#include "tests/support/StandIn.h"
#include "tests/support/StartedMainSchema.h"
#include "tool/platform/WindowsCommandLine.h"

namespace {

size_t wideLength(const std::string& text)
{
    return static_cast<size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0));
}

std::wstring wide(const std::string& utf8)
{
    std::wstring text(utf8.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    text.data(), static_cast<int>(text.size())));
    return text;
}

std::string utf8(const std::wstring& wide)
{
    std::string text(wide.size() * 3, '\0');
    text.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                    text.data(), static_cast<int>(text.size()), nullptr, nullptr));
    return text;
}

// A command line read back into arguments: the program Windows starts,
// then the arguments as the tool splits them itself.
std::vector<std::string> arguments(const std::string& commandLine)
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(wide(commandLine).c_str(), &count);
    std::vector<std::string> result;
    if (count > 0)
        result.push_back(utf8(words[0]));
    LocalFree(words);
    for (const std::string& argument : commandLineArguments(commandLine))
        result.push_back(argument);
    return result;
}

class Drops : public StartedMainSchema {
protected:
    template <class Char>
    void drop(const std::vector<std::basic_string<Char>>& names)
    {
        dropOn(window(), names);
    }

    std::string list() { return schema->fileList.Value().toText(); }

    // The head of every command line: the tool in the program's folder and
    // the version as the Options window gives it (none while it is absent).
    std::string head()
    {
        return commandHead(schema->appDir.Folder().toText(),
                           schema->commandMask.input(2).read().toText());
    }

    // The command lines the stand-in was started with since the last call.
    std::vector<std::string> commandLines() { return recorded_.take(); }

private:
    RecordedCommandLines recorded_;
};

using Names = std::vector<std::string>;

TEST_F(Drops, NewestNamesComeFirstAndEarlierNamesFollowInARunOfTheirOwn)
{
    drop(Names{"C:\\Docs\\a.djvu"});
    EXPECT_EQ(list(), " \"C:\\Docs\\a.djvu\"");
    EXPECT_EQ(commandLines(), Names{head() + " \"C:\\Docs\\a.djvu\""});

    drop(Names{"C:\\Docs\\b.djvu", "C:\\Docs\\c.djvu"});
    EXPECT_EQ(list(), " \"C:\\Docs\\c.djvu\" \"C:\\Docs\\b.djvu\" \"C:\\Docs\\a.djvu\"");
    EXPECT_EQ(commandLines(),
              (Names{head() + " \"C:\\Docs\\c.djvu\" \"C:\\Docs\\b.djvu\"",
                     head() + " \"C:\\Docs\\a.djvu\""}));

    // A name dropped again is listed again.
    drop(Names{"C:\\Docs\\a.djvu"});
    EXPECT_EQ(
        list(),
        " \"C:\\Docs\\a.djvu\" \"C:\\Docs\\c.djvu\" \"C:\\Docs\\b.djvu\" \"C:\\Docs\\a.djvu\"");
    EXPECT_EQ(commandLines(),
              (Names{head() + " \"C:\\Docs\\a.djvu\"",
                     head() + " \"C:\\Docs\\c.djvu\" \"C:\\Docs\\b.djvu\" \"C:\\Docs\\a.djvu\""}));
}

TEST_F(Drops, EachNameReachesTheToolAsOneArgumentUnchanged)
{
    // Names beyond the code page arrive whole only in UTF-8.
    ASSERT_EQ(GetACP(), 65001u);
    const struct {
        const char* what;
        std::wstring name;
    } cases[] = {
        {"'%' is no placeholder", L"C:\\Docs\\50%1.djvu"},
        {"spaces and '%' signs", L"C:\\My Docs\\%%a %2 %% 100%.djvu"},
        {"304 characters", L"C:\\" + std::wstring(296, L'n') + L".djvu"},
        {"letters beyond any code page", L"C:\\Docs\\\u00dcbung \u65e5\u672c.djvu"},
        {"a Cyrillic folder",
         L"C:\\\u041f\u0430\u043f\u043a\u0430 \u6587\u66f8\\\u00fc\u00df.djvu"},
        {"a folder with a space", L"C:\\My Docs\\"},
        {"a folder in a folder with a space", L"C:\\My Docs\\a b\\"},
        {"a share's root", L"\\\\server\\share\\"},
        {"a drive root", L"Y:\\"},
    };
    const std::string tool = schema->appDir.Folder().toText() + "kestrune.exe";
    std::vector<std::wstring> names;
    for (const auto& c : cases) {
        drop(std::vector<std::wstring>{c.name});
        const Names lines = commandLines();
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(arguments(lines[0]), (Names{tool, "--version=21", utf8(c.name)})) << c.what;
        names.push_back(c.name);
    }
    // All of them in one drop: still one argument each, newest first.
    drop(names);
    Names expected{tool, "--version=21"};
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        expected.push_back(utf8(*it));
    EXPECT_EQ(arguments(commandLines().at(0)), expected);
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

TEST_F(Drops, EarlierNamesTooManyForOneLineLeaveOutTheOldest)
{
    const Names first = longNames("first", 100, 200);  // about 20 000 characters each
    const Names second = longNames("second", 100, 200);
    drop(first);
    drop(second);
    commandLines();

    drop(Names{"C:\\Docs\\a.djvu"});
    const Names lines = commandLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], head() + item("C:\\Docs\\a.djvu"));
    // Then as many of the earlier names, newest first, as fit one line.
    EXPECT_LE(wideLength(lines[1]), 32766u);
    ASSERT_EQ(lines[1].substr(0, head().size()), head());
    Names earlier = first;
    earlier.insert(earlier.end(), second.begin(), second.end());
    const std::string older = lines[1].substr(head().size());
    EXPECT_EQ(itemsNewestFirst(earlier).substr(0, older.size()), older);
    EXPECT_GT(wideLength(lines[1]) + 204, 32766u);  // no further name would fit
}

TEST_F(Drops, ADropTooLargeForOneLineRunsInPartsNewestFirst)
{
    const Names earlier = longNames("earlier", 3, 100);
    drop(earlier);
    commandLines();

    const Names large = longNames("large", 400, 200);  // about 81 000 characters
    drop(large);
    const Names lines = commandLines();
    ASSERT_EQ(lines.size(), 4u);
    std::string listed;
    for (const std::string& line : lines) {
        EXPECT_LE(wideLength(line), 32766u);
        ASSERT_EQ(line.substr(0, head().size()), head());
        if (&line != &lines.back())
            listed += line.substr(head().size());
    }
    // Every name of the drop once, newest first; then the earlier names.
    EXPECT_EQ(listed, itemsNewestFirst(large));
    EXPECT_EQ(lines.back(), head() + itemsNewestFirst(earlier));
}

TEST_F(Drops, EachNameOfASplitDropReachesTheToolAsOneArgument)
{
    // Folders, each ending in a backslash, too many for one line.
    Names folders;
    for (const std::string& name : longNames("folder", 400, 200))
        folders.push_back(name.substr(0, name.size() - 5) + "\\");
    drop(folders);
    const Names lines = commandLines();
    ASSERT_EQ(lines.size(), 3u);
    const std::string tool = schema->appDir.Folder().toText() + "kestrune.exe";
    Names received;
    for (const std::string& line : lines) {
        const Names words = arguments(line);
        ASSERT_GE(words.size(), 3u);
        EXPECT_EQ(Names(words.begin(), words.begin() + 2), (Names{tool, "--version=21"}));
        received.insert(received.end(), words.begin() + 2, words.end());
    }
    EXPECT_EQ(received, Names(folders.rbegin(), folders.rend()));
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
    std::vector<std::wstring> wideNames;
    for (const std::string& name : names)
        wideNames.push_back(wide(name));
    drop(wideNames);
    // The lines arrive whole: every name once, newest first.
    const Names lines = commandLines();
    ASSERT_EQ(lines.size(), 2u);
    std::string listed;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 65534u);
        ASSERT_EQ(line.substr(0, head().size()), head());
        listed += line.substr(head().size());
    }
    EXPECT_EQ(listed, itemsNewestFirst(names));
}

using DropTarget = BuiltMainSchema;

TEST_F(DropTarget, TheWindowTakesDropsFromTheStartStepOn)
{
    EXPECT_FALSE(GetWindowLongA(window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    program.start();
    EXPECT_TRUE(GetWindowLongA(window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

}  // namespace
