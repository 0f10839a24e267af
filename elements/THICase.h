#pragma once
// Compares the incoming value with a fixed Value, in the incoming value's own
// type, and fires onMatch or onElse.

#include "core/Element.h"
#include "core/Link.h"

class THICase : public Element {
public:
    explicit THICase(TData value);

    void doCase(const TData& value);
    Event onMatch;  // fires with the empty value
    Event onElse;   // fires with the incoming value

private:
    bool matches(const TData& value) const;

    const TData value_;
};
