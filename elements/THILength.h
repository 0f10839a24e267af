#pragma once
// Measures a text in bytes.

#include <cstdint>

#include "core/Element.h"
#include "core/Link.h"

class THILength : public Element {
public:
    // Reads Text (link, else the incoming value), stores its length and
    // fires onLength with it as an integer.
    void doLength(const TData& value);
    Event onLength;

    DataInput Text;

    TData Length() { return TData(length_); }

private:
    int32_t length_ = 0;
};
