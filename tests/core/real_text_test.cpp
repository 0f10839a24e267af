/*
 * Holds realToText and textToReal against the C library. Tables fix the edge cases, then random
 * reals, random decimal strings and midpoints between neighbouring reals search for differences.
 * The random tests use fixed seeds, so a failure comes back on the next run. Results of reading
 * are compared bit by bit.
 */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/RealText.h"

// The C library's "%.15g" and strtod are the reference: the conversions must
// give exactly what they give, for every real.
namespace {

double fromBits(uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal.
uint64_t toBits(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::string printed(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Fifteen significant digits are kept, so 0.1 + 0.2, really 0.30000000000000004, comes out as 0.3.
// The exponent form starts at 1e15 and below 0.0001. A NaN is written without its sign.
TEST(RealText, WritesAsPrintf)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;
    } table[] = {
        {2.5, "2.5"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1 + 0.2, "0.3"},
        {1e14, "100000000000000"},
        {1e15, "1e+15"},
        {123456789012345678.0, "1.23456789012346e+17"},
        {999999999999999.9, "1e+15"},  // the rounding carries into a new digit
        {0.0001, "0.0001"},
        {1.5e-5, "1.5e-05"},
        {562949953421312.5, "562949953421312"},  // a tie: to the even digit
        {std::numeric_limits<double>::max(), "1.79769313486232e+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& row : table)
        EXPECT_EQ(realToText(row.value), row.text);
}

// The two 2.47...e-324 rows lie just above and just below half the smallest real, so one rounds up
// to it and the other down to zero. The last hexadecimal row is exactly halfway past the largest
// real and goes to infinity. Overflow and underflow still count as a successful read.
TEST(RealText, ReadsAsStrtod)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* text;
        double value;
    } numbers[] = {
        {"17", 17.0},
        {"  -1.5", -1.5},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"2.5E-1", 0.25},
        {"0x1.8p3", 12.0},
        {"0X.8", 0.5},
        {"0x1p-1074", std::numeric_limits<double>::denorm_min()},
        {"Infinity", inf},
        {"-inf", -inf},
        {"1e999", inf},
        {"1e-400", 0.0},
        {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062327e-324", 0.0},
        {"0x1.fffffffffffff8p1023", inf},
    };
    for (const auto& row : numbers) {
        // The odd start value shows that a successful read writes its result; below, it shows that
        // a failed one leaves the variable alone.
        double value = -7.0;
        EXPECT_TRUE(textToReal(row.text, value)) << row.text;
        EXPECT_EQ(toBits(value), toBits(row.value)) << row.text;
    }
    // The whole text has to be a number: where strtod would take the 1 of "1e" and stop,
    // textToReal refuses. Leading blanks are accepted, trailing ones are not.
    for (const char* text :
         {"", ".", "abc", "1 ", "1e", "1e+", "0x", "0x1p", "infin", "nan(", "--1"}) {
        double value = -7.0;
        EXPECT_FALSE(textToReal(text, value)) << text;
        EXPECT_EQ(value, -7.0) << text;
    }
    double value = 0.0;
    EXPECT_TRUE(textToReal("nan(x_1)", value));
    EXPECT_TRUE(std::isnan(value));
    EXPECT_TRUE(textToReal(std::string("1.5\0abc", 7), value));  // text ends at a NUL byte
    EXPECT_EQ(value, 1.5);
}

TEST(RealText, AgreesWithTheCLibraryOnRandomReals)
{
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over all exponents, where random values from a range would
        // hardly ever be tiny.
        const double value = fromBits(random());
        if (!std::isfinite(value))
            continue;
        ASSERT_EQ(realToText(value), printed("%.15g", value)) << printed("%.17g", value);
        double read = 0.0;
        // Seventeen significant digits identify a double uniquely, and "%a" is exact, so both
        // texts must lead back to the same bits.
        ASSERT_TRUE(textToReal(printed("%.17g", value), read));
        ASSERT_EQ(toBits(read), toBits(value)) << printed("%.17g", value);
        ASSERT_TRUE(textToReal(printed("%a", value), read));
        ASSERT_EQ(toBits(read), toBits(value)) << printed("%a", value);
    }
}

TEST(RealText, AgreesWithTheCLibraryOnRandomDecimals)
{
    // Long and short digit strings with exponents over the whole range, and
    // halfway points between neighbouring reals, which take every digit.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        // Every tenth string may have up to 800 digits, the others up to 25.
        const int digits = 1 + static_cast<int>(random() % (i % 10 == 0 ? 800 : 25));
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        // The remainder is below the digit count, so the point never comes before the first digit:
        // 123 may become "1.23" or "123.", not ".123".
        if (random() % 2)
            text.insert(text.size() - random() % digits, ".");
        // Exponents run from -350 to 349, past both ends of the range of a double.
        text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        double read = 0.0;
        ASSERT_TRUE(textToReal(text, read)) << text;
        ASSERT_EQ(toBits(read), toBits(std::strtod(text.c_str(), nullptr))) << text;
    }
    for (int i = 0; i < 2000; ++i) {
        const double value = std::fabs(fromBits(random()));
        const double next = std::nextafter(value, std::numeric_limits<double>::infinity());
        // Leaves out NaN, infinity and the largest real, which has no finite neighbour above it.
        if (!std::isfinite(next))
            continue;
        // The exact midpoint, written out in full by the C library.
        char buffer[1200];
        // The midpoint needs one bit more than a double holds, so the sum is formed in long
        // double, which must be the wider type here. Rounded to double, it would fall on a
        // neighbour and test no tie.
        std::snprintf(buffer, sizeof buffer, "%.1100Le",
                      (static_cast<long double>(value) + next) / 2);
        double read = 0.0;
        ASSERT_TRUE(textToReal(buffer, read)) << buffer;
        ASSERT_EQ(toBits(read), toBits(std::strtod(buffer, nullptr))) << buffer;
    }
}

}  // namespace
