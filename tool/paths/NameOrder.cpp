#include "tool/paths/NameOrder.h"

#include <algorithm>

namespace {

// As unsigned bytes, so that letters beyond ASCII come after it on every
// machine, whether char is signed there or not.
unsigned char lowerAscii(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

bool nameOrder(const std::string& a, const std::string& b)
{
    const auto blind = [](char x, char y) { return lowerAscii(x) < lowerAscii(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), blind))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), blind))
        return false;
    return a < b;
}
