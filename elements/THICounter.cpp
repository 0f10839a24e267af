#include "elements/THICounter.h"

THICounter::THICounter(int32_t min, int32_t max, int32_t step)
    : min_(min), max_(max), step_(step), count_(min)
{
}

void THICounter::doNext(const TData&)
{
    // Added in 64 bits so that a count near the integer limit wraps to min
    // instead of overflowing.
    const int64_t next = static_cast<int64_t>(count_) + step_;
    count_ = next > max_ ? min_ : static_cast<int32_t>(next);
    onCount.fire(TData(count_));
}
