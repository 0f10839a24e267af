#pragma once
// Counts upward by Step and wraps to Min once past Max.

#include <cstdint>

#include "core/Element.h"
#include "core/Link.h"

class THICounter : public Element {
public:
    // The count starts at min. step is expected to be positive.
    THICounter(int32_t min, int32_t max, int32_t step);

    // Advances the count (past max it becomes min) and fires onCount with it.
    void doNext(const TData& ignored);
    Event onCount;

    TData Current() { return TData(count_); }

private:
    const int32_t min_;
    const int32_t max_;
    const int32_t step_;
    int32_t count_;
};
