#include "processing/THICommandLimit.h"

#include <windows.h>

#include "processing/CommandRuns.h"

namespace {

// CreateProcess takes at most 32767 UTF-16 units, the terminating zero
// included, after turning the ANSI text into UTF-16.
const size_t kMaxCommandLength = 32766;

size_t wideLength(const std::string& text)
{
    if (text.empty())
        return 0;
    return static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(),
                                                   static_cast<int>(text.size()), nullptr, 0));
}

}  // namespace

void THICommandLimit::doLimit(const TData& value)
{
    const int32_t dropCount = DropCount.read().toInt();
    const auto runs = commandRuns(value.toText(), dropCount > 0 ? dropCount : 0,
                                  kMaxCommandLength, wideLength);
    for (const std::string& run : runs)
        onCommand.fire(TData(run));
}
