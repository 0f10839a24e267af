#include "processing/THICommandLimit.h"

#include <windows.h>

#include <algorithm>

#include "processing/CommandRuns.h"

namespace {

// CreateProcess takes at most 32767 UTF-16 units, the terminating zero
// included, after turning the ANSI text into UTF-16. The ANSI text itself
// must first fit a counted string of at most 65535 bytes, the zero included:
// with the UTF-8 code page a name's character can take three bytes but only
// one unit, so a line within the unit limit can still be too long in bytes
// (Windows then refuses it, Wine cuts it).
const size_t kMaxCommandLength = 32766;

// The length measured against kMaxCommandLength: the UTF-16 units, or half
// the bytes (rounded up) when that is more, so both limits hold.
size_t commandLength(const std::string& text)
{
    if (text.empty())
        return 0;
    const auto units = static_cast<size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0));
    return std::max(units, (text.size() + 1) / 2);
}

}  // namespace

void THICommandLimit::doLimit(const TData& value)
{
    const int32_t dropCount = DropCount.read().toInt();
    const CommandRuns runs = commandRuns(value.toText(), dropCount > 0 ? dropCount : 0,
                                         kMaxCommandLength, commandLength);
    for (const std::string& run : runs.latest)
        onCommand.fire(TData(run));
    if (!runs.earlier.empty())
        onEarlier.fire(TData(runs.earlier));
}
