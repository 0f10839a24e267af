/*
 * Checks the value type: its conversions to text, integer, real and truth, the rounding at the
 * limits, which values count as a given setting, and that strings keep every byte.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/TData.h"

namespace {

struct Conversion {
    TData value;
    std::string text;
    int32_t integer;
    double real;
    bool truth;
};

TEST(TData, Conversions)
{
    const Conversion table[] = {
        {TData(), "", 0, 0.0, true},           {TData(0), "0", 0, 0.0, false},
        {TData(-42), "-42", -42, -42.0, true}, {TData(2.5), "2.5", 2, 2.5, true},  // ties to even
        {TData(3.5), "3.5", 4, 3.5, true},     {TData(-2.5), "-2.5", -2, -2.5, true},
        {TData(0.0), "0", 0, 0.0, true},  // only the integer 0 is false
        {TData("0"), "0", 0, 0.0, true},       {TData("abc"), "abc", 0, 0.0, true},
        {TData("17"), "17", 17, 17.0, true},   {TData(""), "", 0, 0.0, true},
    };
    for (const auto& row : table) {
        // Several rows share the text "0" or "", so a failure trace may fit more than one row.
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.value.toText(), row.text);
        EXPECT_EQ(row.value.toInt(), row.integer);
        EXPECT_DOUBLE_EQ(row.value.toReal(), row.real);
        EXPECT_EQ(row.value.isTrue(), row.truth);
    }
}

// Converting an out-of-range double to an integer is undefined in C++, so roundToInt has to clamp
// first; NaN becomes 0.
TEST(TData, RoundingSaturatesInsteadOfOverflowing)
{
    EXPECT_EQ(roundToInt(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(roundToInt(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(roundToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

// This is not the truth test: 0.0 is true, yet does not count as given.
TEST(TData, GivenSettings)
{
    EXPECT_FALSE(TData().isGivenSetting());
    EXPECT_FALSE(TData("").isGivenSetting());
    EXPECT_FALSE(TData(0).isGivenSetting());
    EXPECT_FALSE(TData(0.0).isGivenSetting());
    EXPECT_TRUE(TData(" ").isGivenSetting());
    EXPECT_TRUE(TData(9.0).isGivenSetting());
    EXPECT_TRUE(TData(-1).isGivenSetting());
}

TEST(TData, StringsAreBytes)
{
    // The explicit length is needed, since a plain literal would end at the NUL after the first
    // letter.
    const std::string bytes("a\0\xff\r\n", 5);
    EXPECT_EQ(TData(bytes).toText(), bytes);
    EXPECT_EQ(TData(bytes).toText().size(), 5u);
}

}  // namespace
