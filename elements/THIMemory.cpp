#include "elements/THIMemory.h"

#include <utility>

THIMemory::THIMemory(TData defaultValue) : value_(std::move(defaultValue)) {}

void THIMemory::doValue(const TData& value)
{
    value_ = value;
    // A copy goes out: a listener that stores into this memory again must not
    // change the value under the feet of the call still running.
    onData.fire(TData(value_));
}
