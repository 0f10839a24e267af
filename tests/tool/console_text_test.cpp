/*
 * Checks how a line of output is prepared for where it goes. With false, streamText hands back the
 * same bytes; with true, it leaves the bytes empty and fills pieces with UTF-16 text. The tests
 * cover the untouched path, the conversion with its replacement of bad bytes, and the splitting of
 * long text.
 */
#include <gtest/gtest.h>

#include "tool/platform/ConsoleText.h"

namespace {

TEST(ConsoleText, APipeOrAFileGetsTheBytesAsTheyAre)
{
    const std::string text = "книга.djvu: 26 to 21\r\n\xff\xfe broken\r\n";
    const StreamText written = streamText(text, false);
    EXPECT_EQ(written.bytes, text);
    EXPECT_TRUE(written.pieces.empty());
}

TEST(ConsoleText, AConsoleGetsTheCharactersAsUtf16)
{
    struct Case {
        const char* what;
        std::string text;
        std::u16string shown;
    };
    // A bad sequence gives one U+FFFD for each of its bytes here: the surrogate's three bytes give
    // three. A good character after a cut sequence survives, as the z does.
    const Case cases[] = {
        {"ASCII and line end", "a.djvu: 26 to 21\r\n", u"a.djvu: 26 to 21\r\n"},
        {"two and three bytes", "книга 文書.djvu", u"книга 文書.djvu"},
        {"beyond U+FFFF", "\U0001F4D6.djvu", u"\U0001F4D6.djvu"},
        {"a stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"an overlong form", "a\xc0\xafz", u"a\uFFFD\uFFFDz"},
        {"a surrogate", "a\xed\xa0\x80z", u"a\uFFFD\uFFFD\uFFFDz"},
        {"past U+10FFFF", "a\xf4\x90\x80\x80z", u"a\uFFFD\uFFFD\uFFFD\uFFFDz"},
        {"a sequence cut short", "a\xe2\x82", u"a\uFFFD\uFFFD"},
        {"a sequence cut short by a character", "\xe2\x82z", u"\uFFFD\uFFFDz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StreamText written = streamText(c.text, true);
        EXPECT_TRUE(written.bytes.empty());
        std::u16string shown;
        // Joined first, so these cases don't depend on where the text is split.
        for (const std::u16string& piece : written.pieces)
            shown += piece;
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(ConsoleText, ALongLineGoesInPiecesThatKeepEachCharacterWhole)
{
    // One unit short of a piece, then a character of two units: it must go
    // whole into the next piece.
    const std::string text = std::string(kConsolePiece - 1, 'a') + "\U0001F4D6" + "z";
    const StreamText written = streamText(text, true);
    // Must stop the test on failure, since the next lines index both pieces.
    ASSERT_EQ(written.pieces.size(), 2u);
    EXPECT_EQ(written.pieces[0], std::u16string(kConsolePiece - 1, u'a'));
    EXPECT_EQ(written.pieces[1], u"\U0001F4D6z");
}

}  // namespace
