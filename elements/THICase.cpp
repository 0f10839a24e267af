/*
 * Tests an incoming value against a fixed one, with the incoming kind choosing the conversion:
 * text "5" matches a stored integer 5, text "05" does not.
 */
#include "elements/THICase.h"

#include <utility>

THICase::THICase(TData value) : value_(std::move(value)) {}

void THICase::doCase(const TData& value)
{
    if (matches(value))
        onMatch.fire();
    else
        onElse.fire(value);
}

bool THICase::matches(const TData& value) const
{
    switch (value.kind()) {
    case TData::Kind::Int:
        return value.toInt() == value_.toInt();
    case TData::Kind::Str:
        return value.toText() == value_.toText();
    case TData::Kind::Real:
        return value.toReal() == value_.toReal();
    case TData::Kind::Bitmap:
        // A bitmap is only ever itself.
        return value.toBitmap() == value_.toBitmap();
    // An empty value matches nothing, even an empty value_, so it goes to onElse.
    case TData::Kind::Empty:
        break;
    }
    return false;
}
