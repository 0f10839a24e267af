#include "elements/THIFormatStr.h"

#include <cstdint>
#include <utility>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

THIFormatStr::THIFormatStr(std::string mask, int dataCount)
    : mask_(std::move(mask)), inputs_(dataCount)
{
}

DataInput& THIFormatStr::input(int n) { return inputs_.input(n); }

void THIFormatStr::doFormat(const TData& value)
{
    Incoming incoming(value);
    onFormatted.fire(TData(format(incoming)));
}

std::string THIFormatStr::format(Incoming& incoming)
{
    std::string text = mask_;
    if (!inputs_.has(1))
        return text;  // without inputs the mask is not even scanned

    // A '%' in the last position has nothing after it and stays.
    size_t p = 0;
    while (p + 1 < text.size()) {
        if (text[p] != '%') {
            ++p;
            continue;
        }
        if (text[p + 1] == '%') {
            text.erase(p, 1);
            ++p;
            continue;
        }
        size_t end = p + 1;
        uint16_t n = 0;  // placeholder numbers are 16-bit and wrap like one
        while (end < text.size() && isDigit(text[end]))
            n = static_cast<uint16_t>(n * 10 + (text[end++] - '0'));
        if (end == p + 1 || !inputs_.has(n)) {
            p = end;
            continue;
        }
        const std::string inserted = inputs_.read(n, incoming).toText();
        text.replace(p, end - p, inserted);
        p += inserted.size();
    }
    return text;
}
