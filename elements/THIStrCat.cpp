/*
 * Joins two operands, read in a fixed order because the incoming value goes to the first one that
 * needs it.
 */
#include "elements/THIStrCat.h"

#include <utility>

THIStrCat::THIStrCat(std::string first, std::string second)
    : firstSetting_(std::move(first)), secondSetting_(std::move(second))
{
}

void THIStrCat::doConcat(const TData& value)
{
    Incoming incoming(value);
    std::string joined = First.read(firstSetting_, incoming).toText();
    joined += Second.read(secondSetting_, incoming).toText();
    onConcat.fire(TData(std::move(joined)));
}
