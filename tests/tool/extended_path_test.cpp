/*
 * Checks how a Windows path is turned into its extended form by text alone, with the current
 * folder passed in as a string, so no drive or share has to exist. The first test is a table that
 * runs each path through extendedPath and compares the whole result. The second covers otherDrive,
 * which tells a caller that a path depends on the current folder of a different drive; that folder
 * is then what extendedPath should be given.
 */
#include <gtest/gtest.h>

#include "tool/platform/ExtendedPath.h"

namespace {

struct Case {
    const char* what;
    std::string path;
    std::string current;
    // Refused and empty are different results: a device path gives no value, while an empty path
    // gives a value that is an empty string.
    std::optional<std::string> extended;  // nothing: refused
};

// A path of at least length characters: folders of 40-character names below
// start, then the file.
std::string longPath(const std::string& start, std::size_t length)
{
    std::string path = start;
    // Each round adds 39 letters, a dot and a separator, 41 characters. From "C:\" with length
    // 300, eight rounds reach 3 + 8 * 41 = 331, and the file name makes it 339. The dot ends the
    // folder's name and has to survive, as must the reserved name "con".
    for (char letter = 'a'; path.size() < length; letter = letter == 'z' ? 'a' : letter + 1)
        path += std::string(39, letter) + ".\\";
    return path + "con.djvu";
}

TEST(ExtendedPath, EveryFormOfPathBecomesTheExtendedFormOfTheSameFile)
{
    const std::string home = R"(C:\Users\Ann)";
    const std::string long300 = longPath(R"(C:\)", 300);
    const std::string long2000 = longPath("", 2000);
    const std::vector<Case> cases = {
        {"drive", R"(C:\Books\a.djvu)", home, R"(\\?\C:\Books\a.djvu)"},
        {"drive root", R"(d:\)", home, R"(\\?\d:\)"},
        {"names as they are", R"(C:\Книги\con.djvu)", home, R"(\\?\C:\Книги\con.djvu)"},
        {"share", R"(\\nas\books\a.djvu)", home, R"(\\?\UNC\nas\books\a.djvu)"},
        {"share with forward slashes", "//nas/books/a.djvu", home, R"(\\?\UNC\nas\books\a.djvu)"},
        {"share root", R"(\\nas\books\)", home, R"(\\?\UNC\nas\books\)"},
        {".. stops at the share", R"(\\nas\books\x\..\..\..\a.djvu)", home,
         R"(\\?\UNC\nas\books\a.djvu)"},
        {"relative", R"(Books\a.djvu)", home, R"(\\?\C:\Users\Ann\Books\a.djvu)"},
        {". and ..", R"(.\Books\..\Scans\.\new\..\a.djvu)", home,
         R"(\\?\C:\Users\Ann\Scans\a.djvu)"},
        {".. stops at the drive", R"(..\..\..\..\a.djvu)", home, R"(\\?\C:\a.djvu)"},
        {"the current folder", ".", home, R"(\\?\C:\Users\Ann)"},
        {"its parent, as a folder", R"(..\)", home, R"(\\?\C:\Users\)"},
        {"trailing dots and spaces stay", R"(Vol. 2.\Part 1 \..\Part 2 \book.djvu. )", home,
         R"(\\?\C:\Users\Ann\Vol. 2.\Part 2 \book.djvu. )"},
        {"three dots are a name", R"(C:\x\...\a.djvu)", home, R"(\\?\C:\x\...\a.djvu)"},
        {"forward slashes", "C:/Books/sub/a.djvu", home, R"(\\?\C:\Books\sub\a.djvu)"},
        {"a trailing separator stays", "Books/sub/", home, R"(\\?\C:\Users\Ann\Books\sub\)"},
        {"doubled separators", R"(C:\\Books\\\a.djvu)", home, R"(\\?\C:\Books\a.djvu)"},
        {"from the current drive's root", R"(\Books\a.djvu)", home, R"(\\?\C:\Books\a.djvu)"},
        {"from the current share's root", R"(\Books\a.djvu)", R"(\\nas\books\x)",
         R"(\\?\UNC\nas\books\Books\a.djvu)"},
        {"on the current drive", "c:a.djvu", home, R"(\\?\C:\Users\Ann\a.djvu)"},
        {"the current drive alone", "C:", home, R"(\\?\C:\Users\Ann)"},
        {"on another drive", R"(D:Books\a.djvu)", home, R"(\\?\D:\Books\a.djvu)"},
        {"against an extended current folder", R"(..\a.djvu)", R"(\\?\C:\deep\er)",
         R"(\\?\C:\deep\a.djvu)"},
        {"against an extended share", R"(..\..\..\a.djvu)", R"(\\?\UNC\nas\books\x)",
         R"(\\?\UNC\nas\books\a.djvu)"},
        {"against a drive root", "a.djvu", R"(C:\)", R"(\\?\C:\a.djvu)"},
        {"already extended", R"(\\?\C:\x\..\con.)", home, R"(\\?\C:\x\..\con.)"},
        {"already extended share", R"(\\?\UNC\nas\books\a)", home, R"(\\?\UNC\nas\books\a)"},
        {"extended, with forward slashes", "//?/C:/x/a.djvu", home, R"(\\?\C:\x\a.djvu)"},
        {"device path", R"(\\.\C:\a.djvu)", home, std::nullopt},
        {"device, forward slashes", "//./COM1", home, std::nullopt},
        {"device namespace", R"(\\.)", home, std::nullopt},
        {"extended namespace", R"(\\?)", home, std::nullopt},
        {"empty", "", home, ""},
        {"300 characters", long300, home, R"(\\?\)" + long300},
        {"2,000 characters, relative", long2000, home, R"(\\?\C:\Users\Ann\)" + long2000},
    };
    // Makes sure the helper really built long paths, or the last two rows would pass without
    // testing length.
    ASSERT_GE(long300.size(), 300u);
    ASSERT_GE(long2000.size(), 2000u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(extendedPath(c.path, c.current), c.extended) << c.path;
    }
}

TEST(ExtendedPath, APathOnAnotherDriveAsksForThatDrivesOwnCurrentFolder)
{
    const std::string home = R"(C:\Users\Ann)";
    // The letter comes back in upper case, however it was typed.
    EXPECT_EQ(otherDrive(R"(d:Books\a.djvu)", home), 'D');
    EXPECT_EQ(otherDrive("D:", home), 'D');
    // With a share as the current folder there is no current drive, so a path with a drive letter
    // but no root always asks for that drive's folder.
    EXPECT_EQ(otherDrive("D:a.djvu", R"(\\nas\books)"), 'D');
    EXPECT_EQ(otherDrive("D:a.djvu", R"(\\?\C:\x)"), 'D');
    // None of these needs another drive's folder: the first is on the current drive despite its
    // lower case, the next two start at a root, and the last two have no drive letter.
    for (const std::string path : {"c:a.djvu", R"(D:\a.djvu)", "D:/a.djvu", "a.djvu", R"(\a.djvu)"})
        EXPECT_EQ(otherDrive(path, home), std::nullopt) << path;
    // Given the drive's folder, the path starts there.
    EXPECT_EQ(extendedPath(R"(D:..\a.djvu)", R"(D:\Scans\new)"), R"(\\?\D:\Scans\a.djvu)");
}

}  // namespace
