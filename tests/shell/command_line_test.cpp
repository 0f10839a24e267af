#include <gtest/gtest.h>

#include "shell/CommandLine.h"

namespace {

struct Case {
    const char* commandLine;
    const char* parameter;
    bool infoBox;
};

const Case kCases[] = {
    {"kesru.exe /ih", "/ih", true},
    {"\"C:\\Program Files\\kesru.exe\" /ih", "/ih", true},
    {"kesru.exe \"/ih\"", "/ih", true},
    {"kesru.exe \t /ih", "/ih", true},
    {"kesru.exe \"\"/ih", "/ih", true},  // a pair of quotes is skipped
    {"kesru.exe \"\" \"\" /ih extra", "/ih", true},
    {"kesru.exe /IH", "/IH", false},  // case matters
    {"kesru.exe -ih", "-ih", false},
    {"kesru.exe /ihx", "/ihx", false},
    {"kesru.exe /ih/", "/ih/", false},
    {"kesru.exe x /ih", "x", false},  // only the first parameter counts
    {"kesru.exe", "", false},
    {"kesru.exe    ", "", false},
    {"kesru.exe \"a b\" c", "a b", false},  // quotes keep blanks inside
    {"kesru.exe a\"b c\"d e", "a\"b c\"d", false},
    {"kesru.exe \"/ih", "\"/ih", false},  // an unclosed quote stays
    {"kesru.exe \"", "\"", false},
    {"\"my prog.exe\"/ih", "", false},                            // name and text run together
    {"kesru.exe \xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", false},  // bytes above 127 are not blanks
};

TEST(FirstParameter, ReadsTheFirstParameterAfterTheProgramName)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.commandLine);
        const std::string parameter = firstParameter(c.commandLine);
        EXPECT_EQ(parameter, c.parameter);
        EXPECT_EQ(isInfoRequest(parameter), c.infoBox);
    }
}

}  // namespace
