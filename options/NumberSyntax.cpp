/*
 * Reads an integer from text in decimal or hex. The prefix selects the base and the place where
 * the digits begin, one shared loop gathers them unsigned, and a failure at any step comes back as
 * no value. The text must be lowered first, since upper-case hex digits and "0X" are not
 * recognised.
 */
#include "options/NumberSyntax.h"

namespace {

int digitValue(char c, unsigned base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    // The base test keeps letters out of decimal: 'a' gives 10, which is not below 10, so the
    // result is -1.
    return value >= 0 && unsigned(value) < base ? value : -1;
}

// One or more digits of the base, gathered with wrap-around.
std::optional<uint32_t> digits(const std::string& text, size_t from, unsigned base)
{
    // A bare "-", "$" or "0x" has nothing after its prefix and ends here.
    if (from >= text.size())
        return std::nullopt;
    uint32_t value = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + uint32_t(digit);
    }
    return value;
}

}  // namespace

std::optional<int32_t> parseNumber(const std::string& lowered)
{
    if (lowered.empty())
        return std::nullopt;
    std::optional<uint32_t> value;
    if (lowered[0] == '+')
        value = digits(lowered, 1, 10);
    else if (lowered[0] == '-') {
        value = digits(lowered, 1, 10);
        // Unsigned negation wraps and cannot overflow: "-1" becomes 0xFFFFFFFF, which the final
        // cast turns into -1.
        if (value)
            value = 0u - *value;
    } else if (lowered[0] == '$')
        value = digits(lowered, 1, 16);
    else if (lowered.compare(0, 2, "0x") == 0)
        value = digits(lowered, 2, 16);
    else
        value = digits(lowered, 0, 10);
    if (!value)
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}
