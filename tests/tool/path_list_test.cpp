// How a list's bytes become paths and refusals: the lists users bring (find
// -print0 without --null, PowerShell's UTF-16, Notepad's UTF-8 mark, cmd's
// OEM code page, CR LF line ends) under both systems' conventions, each read
// whole and in pieces as small as a byte.

#include <gtest/gtest.h>

#include "tests/support/ChunkedStream.h"
#include "tests/support/Cp866StandIn.h"
#include "tests/support/ToolTestSupport.h"
#include "tool/paths/PathList.h"
#include "tool/platform/Platform.h"

namespace {

using namespace std::string_literals;

// One entry as the list should yield it. A refused entry has a text too, so both fields count;
// {"b"} alone leaves refusedFor null and so stands for a path.
struct Expected {
    std::string text;
    const char* refusedFor = nullptr;  // a part of the reason; none for a path
};

// Filled by position, and the two flags stand side by side: swapped, they still compile. Bytes or
// texts that hold a NUL need the s suffix on their literal, since a plain literal converted to
// std::string ends at its first NUL.
struct ListCase {
    const char* name;
    std::string bytes;
    bool nullSeparated;
    // When false, the carriage return stays in the name: "a\r\nb\r\n" gives "a\r" and "b\r".
    bool windows;  // CR LF line ends, and the code page stands in for cmd's
    std::vector<Expected> entries;
};

// Writes each unit as it stands, without checking surrogate pairs, so that a case can hold a
// malformed list. The mark always comes first.
std::string utf16(const std::u16string& text, bool littleEndian)
{
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        // Braces make a string of exactly these two bytes, zero or not: little-endian 'a' (0x0061)
        // becomes 61 00, and U+043A becomes 3A 04.
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

const char* const kNul = "NUL byte";
// U+FFFD in UTF-8. It stands in a refused entry's text for each lone surrogate or cut unit.
const char* const kReplacement = "\xEF\xBF\xBD";
// "книга" in code page 866.
const char* const kBookInCp866 = "\xAA\xAD\xA8\xA3\xA0";

class PathListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(PathListTest, ReadsEveryEntryAsItsWriterMeantIt)
{
    const ListCase& c = GetParam();
    // One byte at a time splits marks, CR LF pairs and UTF-16 units; two keep units whole but part
    // a surrogate pair; three fall out of step with the units; 65536 exceeds every list here.
    for (const std::size_t chunk :
         {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(1) << 16}) {
        // Stream and list are made anew for each size, so that every pass begins at the mark with
        // no state carried over.
        ChunkedStream stream(c.bytes, chunk);
        // Only the Windows cases get a code page. Without one, bytes that are not UTF-8 are
        // expected back unchanged.
        PathList list(
            stream,
            {c.nullSeparated, c.windows, c.windows ? CodePageText(cp866Cyrillic) : nullptr});
        std::vector<PathList::Entry> got;
        // Reused for every call, so a refusal left over from the entry before would show in the
        // check below.
        PathList::Entry entry;
        // End is tested before the body runs, so whatever the last call leaves in entry is not
        // recorded.
        for (PathList::Next next; (next = list.next(entry)) != PathList::Next::End;) {
            // An assertion, not an expectation: it leaves the test, where a list that kept failing
            // would loop for ever.
            ASSERT_NE(PathList::Next::Failed, next);
            EXPECT_EQ(next == PathList::Next::Refused, !entry.refusal.empty());
            got.push_back(entry);
        }
        // Must stop the test on a mismatch, because the loop below indexes both vectors by the
        // same i.
        ASSERT_EQ(c.entries.size(), got.size()) << "read " << chunk << " bytes at a time";
        for (std::size_t i = 0; i < got.size(); ++i) {
            const Expected& expected = c.entries[i];
            EXPECT_EQ(expected.text, got[i].text) << "entry " << i << ", chunk " << chunk;
            // A path must have no refusal at all; a refused entry need only contain the given
            // words, so the rest of the message may change.
            if (!expected.refusedFor)
                EXPECT_EQ("", got[i].refusal) << "entry " << i;
            else
                EXPECT_NE(std::string::npos, got[i].refusal.find(expected.refusedFor))
                    << "entry " << i << ": " << got[i].refusal;
        }
    }
}

// Each name becomes part of a test's name, so it must be unique and hold only letters, digits or
// underscores. Empty entries vanish and the last needs no separator: "a\0b\n\0\0c" separated by
// NUL gives "a", "b\n" and "c". In D800 D800 DC00 the first unit is alone and becomes U+FFFD,
// while the other two pair up as U+10000; the entry is still refused.
INSTANTIATE_TEST_SUITE_P(
    Lists, PathListTest,
    ::testing::Values(
        // The rest of the list goes on after a refused entry.
        ListCase{"NulWithoutNullOption",
                 "book.djvu\0garbage\nnext.djvu\n"s,
                 false,
                 false,
                 {{"book.djvu\0garbage"s, kNul}, {"next.djvu"}}},
        ListCase{"FindPrint0WithoutNullOptionUnderWindows",
                 "a.djvu\0b.djvu\0"s,
                 false,
                 true,
                 {{"a.djvu\0b.djvu\0"s, "--null"}}},
        ListCase{"NulSeparated", "a\0b\n\0\0c"s, true, false, {{"a"}, {"b\n"}, {"c"}}},
        // PowerShell's > and Out-File: a mark, CR LF, characters beyond U+FFFF
        // as surrogate pairs.
        ListCase{"Utf16LittleEndianUnderWindows",
                 utf16(u"C:\\книга.djvu\r\n\U0001D11E.djvu\r\n", true),
                 false,
                 true,
                 {{"C:\\книга.djvu"}, {"\U0001D11E.djvu"}}},
        ListCase{"Utf16LittleEndianKeepsCarriageReturnsWhereNamesMayHoldThem",
                 utf16(u"книга.djvu\r\nb\r\n", true),
                 false,
                 false,
                 {{"книга.djvu\r"}, {"b\r"}}},
        ListCase{"Utf16BigEndianSeparatedByNul",
                 utf16(u"книга\0b\n\0"s, false),
                 true,
                 false,
                 {{"книга"}, {"b\n"}}},
        ListCase{"Utf16NulWithoutNullOption",
                 utf16(u"a\0b\nc"s, true),
                 false,
                 false,
                 {{"a\0b"s, "NUL character"}, {"c"}}},
        ListCase{"Utf16LoneSurrogatesAreRefused",
                 utf16(u"a\xD800\nb\n\xDC00"
                       u"c\n\xD800\xD800\xDC00\n",
                       true),
                 false,
                 true,
                 {{"a"s + kReplacement, "surrogate"},
                  {"b"},
                  {kReplacement + "c"s, "surrogate"},
                  {kReplacement + "\U00010000"s, "surrogate"}}},
        ListCase{"Utf16CutInTheMiddleOfAUnit",
                 utf16(u"a\n", true) + "b",
                 false,
                 false,
                 {{"a"}, {kReplacement, "cut"}}},
        ListCase{"Utf16CutAfterAHighSurrogate",
                 utf16(u"a\n\xD83D", true),
                 false,
                 false,
                 {{"a"}, {kReplacement, "surrogate"}}},
        ListCase{"Utf8MarkUnderLinux",
                 "\xEF\xBB\xBFкнига.djvu\nb"s,
                 false,
                 false,
                 {{"книга.djvu"}, {"b"}}},
        ListCase{"Utf8MarkUnderWindows",
                 "\xEF\xBB\xBFкнига.djvu\r\nb\r\n"s,
                 false,
                 true,
                 {{"книга.djvu"}, {"b"}}},
        // cmd's dir /b > list: the code page, decided entry by entry.
        ListCase{"OemCodePageUnderWindows",
                 kBookInCp866 + ".djvu\r\nкнига.djvu\r\n\xB0.djvu\r\n"s,
                 false,
                 true,
                 {{"книга.djvu"}, {"книга.djvu"}, {"\xB0.djvu", "code page"}}},
        ListCase{"OemBytesStayBytesUnderLinux",
                 kBookInCp866 + ".djvu\n"s,
                 false,
                 false,
                 {{kBookInCp866 + ".djvu"s}}},
        ListCase{"CarriageReturnLineFeedUnderWindows",
                 "a\r\nb\r\n\r\nc\r",
                 false,
                 true,
                 {{"a"}, {"b"}, {"c"}}},
        ListCase{"CarriageReturnLineFeedUnderLinux",
                 "a\r\nb\r\n\r\n",
                 false,
                 false,
                 {{"a\r"}, {"b\r"}, {"\r"}}},
        ListCase{"EmptyList", "", false, false, {}},
        ListCase{"EmptyLines", "\n\n\r\n", false, true, {}},
        ListCase{"MarkAlone", "\xFF\xFE", false, true, {}},
        ListCase{"TooShortForAMark", "\xEF", false, false, {{"\xEF"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A list's failure to open says why: a folder opens under Linux, but is no
// list.
TEST(ListOpening, AFolderIsNoList)
{
    DocumentCopy copy;
    // Opening a folder for reading succeeds under Linux and only the read fails, so the folder has
    // to be recognised while opening.
    for (const auto& [path, failure] :
         {std::pair{copy["single"], platform::OpenFailure::Folder},
          std::pair{copy["missing"], platform::OpenFailure::Missing}}) {
        // Starts as a value neither case expects, so a call that returns null without giving a
        // reason fails the test.
        platform::OpenFailure found = platform::OpenFailure::None;
        EXPECT_EQ(nullptr, platform::openStream(path, found, [] { return false; })) << path;
        EXPECT_EQ(failure, found) << path;
    }
}

}  // namespace
