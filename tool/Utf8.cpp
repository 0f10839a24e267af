/*
 * Decodes UTF-8 into code points, putting U+FFFD where bytes are malformed, so no input is
 * refused. leadOf sizes a sequence from its first byte and codePoints adds six bits per
 * continuation byte: E2 82 AC gives 2, 0x82, then 0x20AC.
 */
#include "tool/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Lead {
    std::size_t length;  // of the whole sequence
    char32_t bits;       // the lead byte's share of the value
    // Refuses overlong forms: C0 80 carries 0, below 0x80.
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
    return {0, 0, 0};
}

}  // namespace

std::u32string codePoints(const std::string& text)
{
    std::u32string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Lead lead = leadOf(static_cast<unsigned char>(text[at]));
        char32_t value = lead.bits;
        std::size_t length = lead.length;
        for (std::size_t i = 1; i < length; ++i) {
            const std::size_t next = at + i;
            // A length of 0 marks the sequence as broken and also ends the loop.
            if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80)
                length = 0;
            else
                value = (value << 6) | (static_cast<unsigned char>(text[next]) & 0x3Fu);
        }
        const bool wellFormed = length > 0 && value >= lead.least && value <= 0x10FFFF
            && (value < 0xD800 || value > 0xDFFF);
        result += wellFormed ? value : kReplacement;
        // A malformed sequence skips one byte only, so E2 82 41 gives two replacements, then "A".
        at += wellFormed ? length : 1;
    }
    return result;
}
