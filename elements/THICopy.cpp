/*
 * Cuts a byte range out of a text, clamping the range to the text instead of failing.
 */
#include "elements/THICopy.h"

#include <string>
#include <utility>

THICopy::THICopy(int32_t start, int32_t count) : startSetting_(start), countSetting_(count) {}

void THICopy::doCopy(const TData& value)
{
    Incoming incoming(value);
    const std::string text = Text.read(TData(), incoming).toText();
    if (text.empty())
        return;
    // Positions may arrive as reals (a computed start); they round ties to even.
    int64_t start = roundToInt(Start.read(startSetting_, incoming).toReal());
    const int64_t count = roundToInt(Count.read(countSetting_, incoming).toReal());

    // Raising start leaves count alone: start -2 with count 3 still gives the first three bytes.
    if (start < 1)
        start = 1;
    // For 5 bytes, start 4 leaves 2, which caps a larger count; start 7 leaves -1 and the piece
    // stays empty.
    const int64_t available = static_cast<int64_t>(text.size()) - start + 1;
    std::string piece;
    if (available > 0 && count > 0)
        piece = text.substr(static_cast<size_t>(start - 1),
                            static_cast<size_t>(count < available ? count : available));
    onCopy.fire(TData(std::move(piece)));
}
