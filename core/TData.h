#pragma once
// The value that travels along every link: empty, a 32-bit integer, a real,
// an 8-bit string or a reference to a bitmap owned by some element.

#include <cstdint>
#include <string>
#include <variant>

class TBitmap;  // defined by the windowed code; the model only carries pointers

class TData {
public:
    enum class Kind { Empty, Int, Real, Str, Bitmap };

    TData() = default;
    TData(int32_t value) : value_(value) {}
    TData(double value) : value_(value) {}
    TData(std::string value) : value_(std::move(value)) {}
    TData(const char* value) : value_(std::string(value)) {}
    TData(TBitmap* bitmap) : value_(bitmap) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }

    // Conversions. Integers print as decimal digits, the empty value as empty
    // text; reals round to the nearest integer with ties to even.
    std::string toText() const;
    int32_t toInt() const;
    double toReal() const;
    TBitmap* toBitmap() const;

    // Only the integer 0 is false; everything else, the empty value too, is true.
    bool isTrue() const;

    // A setting counts as given when it is neither empty text nor a zero number.
    bool isGivenSetting() const;

    bool operator==(const TData& other) const { return value_ == other.value_; }
    bool operator!=(const TData& other) const { return !(*this == other); }

private:
    std::variant<std::monostate, int32_t, double, std::string, TBitmap*> value_;
};

// Rounds to the nearest integer, ties to even, saturating at the 32-bit limits.
int32_t roundToInt(double value);
