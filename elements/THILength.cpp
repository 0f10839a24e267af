#include "elements/THILength.h"

#include <limits>

void THILength::doLength(const TData& value)
{
    Incoming incoming(value);
    const size_t size = Text.read(TData(), incoming).toText().size();
    // Texts past 2 GiB cannot be measured in an integer; report the most it holds.
    const size_t limit = std::numeric_limits<int32_t>::max();
    length_ = static_cast<int32_t>(size < limit ? size : limit);
    onLength.fire(TData(length_));
}
