#pragma once
// Joins two texts, First before Second.

#include <string>

#include "core/Element.h"
#include "core/Link.h"

class THIStrCat : public Element {
public:
    // The settings stand in for unlinked operands when they are not empty.
    THIStrCat(std::string first, std::string second);

    // Reads First, then Second (each: link, else its setting, else the
    // incoming value while no operand has used it), fires onConcat.
    void doConcat(const TData& value);
    Event onConcat;

    DataInput First;
    DataInput Second;

private:
    const TData firstSetting_;
    const TData secondSetting_;
};
