#pragma once
// Holds one value: what doValue stored last, or the default from construction.

#include "core/Element.h"
#include "core/Link.h"

class THIMemory : public Element {
public:
    explicit THIMemory(TData defaultValue = TData());

    // Stores the value, then fires onData with it.
    void doValue(const TData& value);
    Event onData;

    TData Value() { return value_; }

private:
    TData value_;
};
