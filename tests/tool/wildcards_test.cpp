/*
 * Checks wildcard matching on single names and the expansion of whole argument lists. The matching
 * test calls matchesWildcard directly. The expansion tests give expandWildcards a table in place
 * of the disk, so both the resulting paths and the folders it asked for can be compared.
 */
#include <map>

#include <gtest/gtest.h>

#include "tool/paths/Wildcards.h"

namespace {

TEST(Wildcards, PatternsMatchAsOnWindows)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // Names are UTF-8, and ? takes one character however many bytes it has. A final ".*" also
    // matches a name without a dot, so "*.*" finds README and "book.*" finds book, but not
    // bookshelf. "**?" fails on an empty name because ? still needs a character.
    const Case cases[] = {
        {"*.djvu", "book.djvu", true},
        {"*.djvu", "BOOK.DJVU", true},
        {"*.DJVU", "книга.djvu", true},
        {"*.djvu", "book.djvu.bak", false},
        {"*.djv", "book.djvu", false},
        {"*", ".hidden", true},
        {"?.djvu", "a.djvu", true},
        {"?.djvu", "ж.djvu", true},  // one character of two bytes
        {"?.djvu", "ab.djvu", false},
        {"?.djvu", ".djvu", false},
        {"a*b*c", "a-b-b-c", true},
        {"a*b*c", "a-b-c-d", false},
        {"*a*", "banana", true},
        {"**?", "", false},
        {"*.*", "README", true},
        {"book.*", "book", true},
        {"book.*", "bookshelf", false},
        // Letters of other scripts in either case.
        {"КНИГА*", "книга 2.djvu", true},
        {"ё*", "Ёлка.djvu", true},
        {"ÉTÉ*", "été.djvu", true},
        {"ÿ*", "Ÿ.djvu", true},
        {"ΣΟΦΙΑ*", "σοφια.djvu", true},
        {"*Σ.djvu", "λόγος.djvu", true},  // final sigma
        {"ΛΌΓΟΣ*", "λόγος.djvu", true},
        {"ŁÓDŹ*", "łódź.djvu", true},
        {"ＤＪＶＵ*", "ｄｊｖｕ.djvu", true},
        {"Ա*", "ա.djvu", true},
        {"A*", "À.djvu", false},  // accents are no case
        {"STRASSE*", "straße.djvu", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

class Expansion : public ::testing::Test {
protected:
    // Each key is the folder part just as the pattern spells it, with its separator or colon:
    // "Books/?.djv*" asks for "Books/", "C:*" for "C:", and a pattern without a folder for ".".
    std::map<std::string, std::vector<std::string>> folders = {
        {".",
         {"b.djvu", "книга.djvu", "notes.txt", "A.djvu", "sub", ".hidden.djvu", "c.DJVU",
          "-x.djvu"}},
        {"Books/", {"z.djvu", "y.djv", "long.djvu"}},
        {"C:", {"a.djvu"}},
        {R"(\\?\C:\x\)", {"con.djvu"}},
    };
    // The folders asked for, in order, so that a test can also show that no listing was requested.
    std::vector<std::string> asked;

    std::vector<std::string> expand(const std::vector<std::string>& paths)
    {
        return expandWildcards(paths, [this](const std::string& folder) {
            asked.push_back(folder);
            const auto found = folders.find(folder);
            return found == folders.end() ? std::vector<std::string>{} : found->second;
        });
    }
};

TEST_F(Expansion, EachPatternGivesItsMatchesInNameOrderSpeltAsTheUserWroteTheFolder)
{
    // Names are sorted within one pattern only, so the results keep the order of the arguments and
    // "last" stays last. In Books/, long.djvu is left out because ? stands for one character.
    EXPECT_EQ(expand({"*.djvu", "Books/?.djv*", "C:*", R"(\\?\C:\x\*)", "last"}),
              (std::vector<std::string>{"-x.djvu", ".hidden.djvu", "A.djvu", "b.djvu", "c.DJVU",
                                        "книга.djvu", "Books/y.djv", "Books/z.djvu", "C:a.djvu",
                                        R"(\\?\C:\x\con.djvu)", "last"}));
    EXPECT_EQ(asked, (std::vector<std::string>{".", "Books/", "C:", R"(\\?\C:\x\)"}));
}

TEST_F(Expansion, APatternThatMatchesNothingStaysForTheToolToReport)
{
    EXPECT_EQ(expand({"*.pdf", "missing/*.djvu"}),
              (std::vector<std::string>{"*.pdf", "missing/*.djvu"}));
}

TEST_F(Expansion, PlainPathsAndFolderPartsAreLeftAlone)
{
    const std::vector<std::string> untouched = {"b.djvu", "*/b.djvu", R"(\\?\C:\b.djvu)", "--"};
    EXPECT_EQ(expand(untouched), untouched);
    EXPECT_TRUE(asked.empty());
}

// Options are read before any pattern is expanded, so whatever comes here
// is a path, the names a pattern finds included.
TEST_F(Expansion, APatternThatStartsWithADashIsAPathToo)
{
    // "-*" finds -x.djvu, while "--*.djvu" matches no listed name and stays as written.
    EXPECT_EQ(expand({"-*", "--*.djvu"}), (std::vector<std::string>{"-x.djvu", "--*.djvu"}));
}

}  // namespace
