/*
 * Converts between UTF-8 and code points. codePoints and isUtf8 both walk the text through
 * sequenceAt, so they agree on what is well formed; at a bad byte the first puts in a replacement
 * and goes on, while the second gives up. appendUtf8 goes the other way and picks the length from
 * the value alone, without checking it.
 */
#include "tool/paths/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Lead {
    std::size_t length;  // of the whole sequence
    char32_t bits;       // the lead byte's share of the value
    char32_t least;      // the smallest value the length may carry
};

Lead leadOf(unsigned char byte)
{
    if (byte < 0x80)
        return {1, byte, 0};
    if ((byte & 0xE0) == 0xC0)
        return {2, byte & 0x1Fu, 0x80};
    if ((byte & 0xF0) == 0xE0)
        return {3, byte & 0x0Fu, 0x800};
    if ((byte & 0xF8) == 0xF0)
        return {4, byte & 0x07u, 0x10000};
    // Continuation bytes (80 to BF) and F8 to FF begin no sequence; length 0 makes sequenceAt skip
    // its loop and report failure.
    return {0, 0, 0};
}

// The length of the well-formed sequence at text[at], with its value; 0
// when the byte there begins none.
std::size_t sequenceAt(const std::string& text, std::size_t at, char32_t& value)
{
    // at must lie inside text; only the bytes after it are checked against the end.
    const Lead lead = leadOf(static_cast<unsigned char>(text[at]));
    value = lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
        const std::size_t next = at + i;
        if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (static_cast<unsigned char>(text[next]) & 0x3Fu);
    }
    // The least value catches overlong forms: C0 AF decodes to 0x2F, below the 0x80 that two bytes
    // must reach.
    const bool wellFormed = lead.length > 0 && value >= lead.least && value <= 0x10FFFF
        && (value < 0xD800 || value > 0xDFFF);
    return wellFormed ? lead.length : 0;
}

}  // namespace

std::u32string codePoints(const std::string& text)
{
    std::u32string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t value = 0;
        const std::size_t length = sequenceAt(text, at, value);
        result += length > 0 ? value : kReplacement;
        // Stepping a single byte after a failure keeps what follows: E2 82 41 gives two
        // replacements and then "A".
        at += length > 0 ? length : 1;
    }
    return result;
}

bool isUtf8(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        char32_t value = 0;
        const std::size_t length = sequenceAt(text, at, value);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

void appendUtf8(char32_t c, std::string& text)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // U+1F600 becomes F0 9F 98 80.
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}
