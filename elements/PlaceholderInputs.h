#pragma once
// The data inputs behind the placeholders %1 .. %n of a mask or expression.
// A placeholder has no setting of its own: unlinked, it takes the value the
// operation came with, if no other input has taken it yet.

#include <vector>

#include "core/Link.h"

class PlaceholderInputs {
public:
    explicit PlaceholderInputs(int count) : inputs_(count > 0 ? count : 0) {}

    bool has(int n) const { return n >= 1 && static_cast<size_t>(n) <= inputs_.size(); }

    // Input n, counted from 1.
    DataInput& input(int n) { return inputs_.at(n - 1); }

    TData read(int n, Incoming& incoming) const
    {
        return inputs_.at(n - 1).read(TData(), incoming);
    }

private:
    std::vector<DataInput> inputs_;
};
