/*
 * Compares names without regard to ASCII case first, then by their bytes.
 */
#include "tool/NameOrder.h"

#include <algorithm>

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool nameOrder(const std::string& a, const std::string& b)
{
    const auto blind = [](char x, char y) { return lowerAscii(x) < lowerAscii(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), blind))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), blind))
        return false;
    // Equal but for case: "A" comes before "a", so only identical names tie.
    return a < b;
}
