/*
 * Checks how commandLineArguments splits one command line into arguments, leaving out the
 * program's name. Each row gives the raw line and the list expected from it, and together they fix
 * the rules for blanks, quotes and backslashes.
 */
#include <gtest/gtest.h>

#include "tool/platform/WindowsCommandLine.h"

namespace {

struct Case {
    const char* what;
    std::string commandLine;
    std::vector<std::string> arguments;
};

TEST(WindowsCommandLine, SplitsAsMicrosoftsRuntimeDoes)
{
    // Backslashes count only in a run before a quote. An even run halves and the quote opens or
    // closes a stretch: a\\\\"b c" gives a\\b c. An odd run halves and the quote is kept: "a\\\"b"
    // gives a\"b. Inside quotes a doubled quote is one literal quote and the stretch goes on. The
    // program's name has simpler rules: in "C:\odd\" the second quote ends it despite the
    // backslash, so a is the first argument.
    const std::vector<Case> cases = {
        {"nothing", "", {}},
        {"the program alone", "kestrune.exe", {}},
        {"blanks after the program", "kestrune.exe \t ", {}},
        {"spaces and tabs part arguments",
         "kestrune.exe  -n\t--version=21 a.djvu",
         {"-n", "--version=21", "a.djvu"}},
        {"a quoted program with a space", R"("C:\Program Files\kestrune.exe" a)", {"a"}},
        {"a quoted program ending in a backslash", R"("C:\odd\" a)", {"a"}},
        {"a program name's backslashes are kept", R"(C:\tools\kestrune.exe a\"b)", {"a\"b"}},
        {"quotes keep spaces and tabs",
         "k \"Z:\\My Books\\a b.djvu\" \"x\ty\"",
         {R"(Z:\My Books\a b.djvu)", "x\ty"}},
        {"a quote in the middle of an argument", R"(k a"b c"d e)", {"ab cd", "e"}},
        {"empty quotes are an empty argument", R"(k "" a "")", {"", "a", ""}},
        {"backslashes not before a quote are kept",
         R"(k C:\a\\b\ \\?\C:\x)",
         {R"(C:\a\\b\)", R"(\\?\C:\x)"}},
        {"an even run before a quote halves and the quote quotes", R"(k "a\\" b)", {R"(a\)", "b"}},
        {"four backslashes before a quote", R"(k a\\\\"b c")", {R"(a\\b c)"}},
        {"an odd run before a quote halves and the quote is kept", R"(k a\"b c)", {"a\"b", "c"}},
        {"three backslashes before a quote", R"(k "a\\\"b")", {R"(a\"b)"}},
        {"two quotes inside quotes are a quote", R"(k "a""b" c)", {"a\"b", "c"}},
        {"two quotes outside quotes are nothing", R"(k a""b)", {"ab"}},
        {"three quotes: a quoted stretch that begins and ends with a quote",
         R"(k """a b""")",
         {"\"a b\""}},
        {"an unclosed quote runs to the end", R"(k "a b  )", {"a b  "}},
        {"a trailing backslash", R"(k a\)", {R"(a\)"}},
        {"UTF-8 passes through", "k \"Дом 文件 %1 ü.djvu\"", {"Дом 文件 %1 ü.djvu"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commandLineArguments(c.commandLine), c.arguments) << c.what;
}

}  // namespace
