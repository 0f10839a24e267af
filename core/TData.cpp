/*
 * Converts a tagged value to text, a whole number, a real or a bitmap pointer by switching on the
 * kind it holds. No conversion reports failure: a kind or text that does not fit gives empty text,
 * zero or null. Text is parsed by parseWholeInt or textToReal, and a real becomes whole through
 * roundToInt.
 */
#include "core/TData.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/RealText.h"

int32_t roundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);  // default mode: ties to even
    // Clamped before the cast, because casting a double outside the int32_t range is undefined:
    // 3e9 gives 2147483647, while 2.5 gives 2 and 3.5 gives 4.
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

namespace {

// Text counts as a number only when all of it is one; otherwise it reads as 0.
bool parseWholeInt(const std::string& text, int32_t& out)
{
    // For empty text strtoll stops at once on the terminator, which the check of *end below would
    // take for success.
    if (text.empty())
        return false;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // "12" ends on the terminator and passes; "12x" and "1.5" stop early. Digits too long for long
    // long saturate at its limits, so the range check refuses them as well.
    if (*end != '\0' || parsed < std::numeric_limits<int32_t>::min()
        || parsed > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(parsed);
    return true;
}

}  // namespace

std::string TData::toText() const
{
    switch (kind()) {
    case Kind::Int:
        return std::to_string(std::get<int32_t>(value_));
    case Kind::Real:
        return realToText(std::get<double>(value_));
    case Kind::Str:
        return std::get<std::string>(value_);
    case Kind::Empty:
    case Kind::Bitmap:
        break;
    }
    return {};
}

int32_t TData::toInt() const
{
    switch (kind()) {
    case Kind::Int:
        return std::get<int32_t>(value_);
    case Kind::Real:
        return roundToInt(std::get<double>(value_));
    case Kind::Str: {
        int32_t parsed = 0;
        // The text "2.7" gives 0 here but 2.7 in toReal, while the real 2.7 gives 3.
        return parseWholeInt(std::get<std::string>(value_), parsed) ? parsed : 0;
    }
    case Kind::Empty:
    case Kind::Bitmap:
        break;
    }
    return 0;
}

double TData::toReal() const
{
    switch (kind()) {
    case Kind::Int:
        return std::get<int32_t>(value_);
    case Kind::Real:
        return std::get<double>(value_);
    case Kind::Str: {
        double parsed = 0.0;
        return textToReal(std::get<std::string>(value_), parsed) ? parsed : 0.0;
    }
    case Kind::Empty:
    case Kind::Bitmap:
        break;
    }
    return 0.0;
}

TBitmap* TData::toBitmap() const
{
    return kind() == Kind::Bitmap ? std::get<TBitmap*>(value_) : nullptr;
}

// Only the Int 0 is false; an empty value, the real 0.0 and the text "0" are all true.
bool TData::isTrue() const { return !(kind() == Kind::Int && std::get<int32_t>(value_) == 0); }

// DataInput::read passes over a zero, empty or null setting and takes the incoming value instead;
// the text "0" still counts as given.
bool TData::isGivenSetting() const
{
    switch (kind()) {
    case Kind::Int:
        return std::get<int32_t>(value_) != 0;
    case Kind::Real:
        return std::get<double>(value_) != 0.0;
    case Kind::Str:
        return !std::get<std::string>(value_).empty();
    case Kind::Bitmap:
        return std::get<TBitmap*>(value_) != nullptr;
    case Kind::Empty:
        break;
    }
    return false;
}
