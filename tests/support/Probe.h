#pragma once
// A test element that records every value an event hands it.

#include <vector>

#include "core/Element.h"
#include "core/TData.h"

struct Probe : Element {
    std::vector<TData> seen;
    void doRecord(const TData& value) { seen.push_back(value); }
};
