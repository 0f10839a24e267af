#include "core/RealText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr int kPrecision = 15;
// Halfway points between neighbouring reals have at most 767 significant
// digits, so the digits of a text beyond these can only tell whether the
// value lies a little above what the kept digits say.
constexpr int kKeptDigits = 800;

// A whole number of up to 128 32-bit limbs, least significant first. The
// largest one made here is a divisor of 10^1131 moved up by 66 bits, some
// 3 800 bits.
class Whole {
public:
    explicit Whole(uint64_t value = 0)
    {
        for (; value != 0; value >>= 32)
            limbs_[size_++] = static_cast<uint32_t>(value);
    }

    bool isZero() const { return size_ == 0; }

    // this = this * factor + addend
    void multiplyAdd(uint32_t factor, uint32_t addend = 0)
    {
        uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            const uint64_t product = uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_[size_++] = static_cast<uint32_t>(carry);
    }

    // this = this * base^exponent
    void multiplyPower(uint32_t base, int64_t exponent)
    {
        while (exponent > 0) {
            uint32_t factor = 1;
            for (; exponent > 0 && factor <= UINT32_MAX / base; --exponent)
                factor *= base;
            multiplyAdd(factor);
        }
    }

    // this = this / divisor; gives the remainder.
    uint32_t divide(uint32_t divisor)
    {
        uint64_t remainder = 0;
        for (int i = size_; i-- > 0;) {
            const uint64_t current = remainder << 32 | limbs_[i];
            limbs_[i] = static_cast<uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        trim();
        return static_cast<uint32_t>(remainder);
    }

    // this = this - other, where other is not larger.
    void subtract(const Whole& other)
    {
        uint64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const uint64_t taken = (i < other.size_ ? other.limbs_[i] : 0) + borrow;
            borrow = limbs_[i] < taken ? 1 : 0;
            limbs_[i] = static_cast<uint32_t>(limbs_[i] - taken);
        }
        trim();
    }

    void halve()
    {
        for (int i = 0; i < size_; ++i)
            limbs_[i] = limbs_[i] >> 1 | (i + 1 < size_ ? limbs_[i + 1] << 31 : 0);
        trim();
    }

    int bitLength() const
    {
        int bits = size_ == 0 ? 0 : 32 * (size_ - 1);
        for (uint32_t top = size_ == 0 ? 0 : limbs_[size_ - 1]; top != 0; top >>= 1)
            ++bits;
        return bits;
    }

    bool bit(int index) const
    {
        return index >= 0 && index / 32 < size_ && (limbs_[index / 32] >> index % 32 & 1) != 0;
    }

    void setBit(int index)
    {
        for (; size_ <= index / 32; ++size_)
            limbs_[size_] = 0;
        limbs_[index / 32] |= uint32_t{1} << index % 32;
    }

    friend bool operator<(const Whole& a, const Whole& b)
    {
        if (a.size_ != b.size_)
            return a.size_ < b.size_;
        for (int i = a.size_; i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i];
        return false;
    }

private:
    void trim()
    {
        while (size_ > 0 && limbs_[size_ - 1] == 0)
            --size_;
    }

    uint32_t limbs_[128];
    int size_ = 0;
};

// Divides dividend by divisor, one bit of the quotient at a time: gives the
// quotient and leaves the remainder in dividend.
Whole divide(Whole& dividend, const Whole& divisor)
{
    Whole quotient;
    const int bits = dividend.bitLength() - divisor.bitLength();
    Whole shifted = divisor;
    shifted.multiplyPower(2, std::max(bits, 0));
    for (int i = bits; i >= 0; --i) {
        if (!(dividend < shifted)) {
            dividend.subtract(shifted);
            quotient.setBit(i);
        }
        shifted.halve();
    }
    return quotient;
}

double fromBits(uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The real nearest to whole * 2^exponent2, ties to even; above is true when
// the value lies a little above that (less than one unit of whole's last bit).
double nearestReal(const Whole& whole, int64_t exponent2, bool above)
{
    const int length = whole.bitLength();
    if (length == 0)
        return 0.0;
    uint64_t top = 0;  // the leading 64 bits; the rest only counts as above
    for (int i = 1; i <= 64; ++i)
        top = top << 1 | (whole.bit(length - i) ? 1 : 0);
    for (int i = 0; i < length - 64 && !above; ++i)
        above = whole.bit(i);
    int64_t leading = exponent2 + length - 1;  // the power of two of the leading bit
    // A real keeps 53 bits, fewer below the normal range.
    const int64_t keep = std::min<int64_t>(53, 53 - (-1022 - leading));
    const uint64_t highBit = uint64_t{1} << 63;
    if (leading > 1023)
        return std::numeric_limits<double>::infinity();
    if (keep <= 0) {
        // At most half the smallest real above zero: rounds to it only when above half.
        const bool up = keep == 0 && (top > highBit || (top == highBit && above));
        return up ? std::numeric_limits<double>::denorm_min() : 0.0;
    }
    const int drop = 64 - static_cast<int>(keep);
    uint64_t mantissa = top >> drop;
    const uint64_t rest = top & ((uint64_t{1} << drop) - 1);
    const uint64_t half = uint64_t{1} << (drop - 1);
    if (rest > half || (rest == half && (above || (mantissa & 1) != 0)))
        ++mantissa;
    if (keep < 53)
        return fromBits(mantissa);  // a carry into bit 52 makes it the smallest normal real
    if (mantissa >> 53 != 0) {
        mantissa >>= 1;
        ++leading;
    }
    if (leading > 1023)
        return std::numeric_limits<double>::infinity();
    return fromBits(static_cast<uint64_t>(leading + 1023) << 52
                    | (mantissa & ((uint64_t{1} << 52) - 1)));
}

// The real nearest to the digits times 10^exponent10; the digits have no
// leading zero.
double decimalToReal(const char* digits, int count, int64_t exponent10)
{
    const int64_t integerDigits = count + exponent10;
    if (count == 0 || integerDigits < -330)
        return 0.0;
    if (integerDigits > 310)
        return std::numeric_limits<double>::infinity();
    Whole whole;
    for (int i = 0; i < count; ++i)
        whole.multiplyAdd(10, static_cast<uint32_t>(digits[i] - '0'));
    if (exponent10 >= 0) {
        whole.multiplyPower(10, exponent10);
        return nearestReal(whole, 0, false);
    }
    Whole divisor(1);
    divisor.multiplyPower(10, -exponent10);
    // Enough quotient bits for the 53 kept ones, the rounding bit and more.
    const int shift = std::max(0, divisor.bitLength() - whole.bitLength() + 66);
    whole.multiplyPower(2, shift);
    const Whole quotient = divide(whole, divisor);
    return nearestReal(quotient, -shift, !whole.isZero());
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    const char lower = static_cast<char>(c | 0x20);
    return isDigit(c) ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

bool isWordChar(char c)
{
    const char lower = static_cast<char>(c | 0x20);
    return isDigit(c) || (lower >= 'a' && lower <= 'z') || c == '_';
}

// Takes word (lower case) from the text in any case.
bool takeWord(const char*& p, const char* end, const char* word)
{
    const char* q = p;
    for (; *word != '\0'; ++q, ++word)
        if (q == end || (*q | 0x20) != *word)
            return false;
    p = q;
    return true;
}

// The exponent whose letter ('e' or 'p') is at p: an optional sign and
// decimal digits. Taken, letter and all, only when it has a digit.
void takeExponent(const char*& p, const char* end, int64_t& exponent)
{
    const char* q = p + 1;
    const bool negative = q < end && *q == '-';
    if (q < end && (*q == '-' || *q == '+'))
        ++q;
    if (q == end || !isDigit(*q))
        return;
    int64_t value = 0;
    for (; q < end && isDigit(*q); ++q)
        value = std::min<int64_t>(value * 10 + (*q - '0'), 1000000);  // far beyond any real
    exponent += negative ? -value : value;
    p = q;
}

// Digits with an optional point, then an optional exponent; false without a
// digit, taking nothing.
bool takeDecimal(const char*& p, const char* end, double& magnitude)
{
    char digits[kKeptDigits + 1];
    int count = 0;
    int64_t exponent10 = 0;
    bool anyDigit = false;
    bool droppedNonZero = false;
    bool afterPoint = false;
    for (; p < end; ++p) {
        if (*p == '.' && !afterPoint && (anyDigit || (p + 1 < end && isDigit(p[1])))) {
            afterPoint = true;
            continue;
        }
        if (!isDigit(*p))
            break;
        anyDigit = true;
        if (count == 0 && *p == '0') {
            exponent10 -= afterPoint ? 1 : 0;  // a leading zero
        } else if (count < kKeptDigits) {
            digits[count++] = *p;
            exponent10 -= afterPoint ? 1 : 0;
        } else {
            droppedNonZero |= *p != '0';
            exponent10 += afterPoint ? 0 : 1;
        }
    }
    if (!anyDigit)
        return false;
    if (p < end && (*p | 0x20) == 'e')
        takeExponent(p, end, exponent10);
    if (droppedNonZero) {
        digits[count++] = '1';
        --exponent10;
    }
    magnitude = decimalToReal(digits, count, exponent10);
    return true;
}

// Hexadecimal digits with an optional point, then an optional binary exponent.
void takeHex(const char*& p, const char* end, double& magnitude)
{
    uint64_t mantissa = 0;
    int64_t exponent2 = 0;
    bool droppedNonZero = false;
    bool afterPoint = false;
    for (; p < end; ++p) {
        if (*p == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        const int digit = hexValue(*p);
        if (digit < 0)
            break;
        if (mantissa >> 60 == 0) {
            mantissa = mantissa << 4 | static_cast<uint64_t>(digit);
            exponent2 -= afterPoint ? 4 : 0;
        } else {
            droppedNonZero |= digit != 0;
            exponent2 += afterPoint ? 0 : 4;
        }
    }
    if (p < end && (*p | 0x20) == 'p')
        takeExponent(p, end, exponent2);
    magnitude = nearestReal(Whole(mantissa), exponent2, droppedNonZero);
}

bool startsHex(const char* p, const char* end)
{
    return end - p >= 3 && p[0] == '0' && (p[1] | 0x20) == 'x'
        && (hexValue(p[2]) >= 0 || (p[2] == '.' && end - p >= 4 && hexValue(p[3]) >= 0));
}

}  // namespace

std::string realToText(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0x7FF && mantissa != 0)
        return "nan";  // whatever its sign, as the Windows C library writes it
    char text[32];     // "-d.dddddddddddddde-308" at the longest
    char* out = text;
    if (bits >> 63 != 0)
        *out++ = '-';
    if (biased == 0x7FF)
        return std::string(text, out) + "inf";
    if (biased == 0 && mantissa == 0)
        return std::string(text, out) + "0";
    if (biased != 0)
        mantissa |= uint64_t{1} << 52;
    const int exponent2 = (biased != 0 ? biased : 1) - 1075;  // value = mantissa * 2^exponent2

    // value = whole * 10^exponent10, exactly
    Whole whole(mantissa);
    int exponent10 = 0;
    if (exponent2 >= 0) {
        whole.multiplyPower(2, exponent2);
    } else {
        whole.multiplyPower(5, -exponent2);
        exponent10 = exponent2;
    }
    // Its digits, nine at a time from the end.
    char digits[800];
    int count = 0;
    while (!whole.isZero()) {
        uint32_t group = whole.divide(1000000000);
        for (int i = 0; i < 9; ++i, group /= 10)
            digits[count++] = static_cast<char>('0' + group % 10);
    }
    std::reverse(digits, digits + count);
    const int zeros = static_cast<int>(
        std::find_if(digits, digits + count, [](char c) { return c != '0'; }) - digits);
    char* first = digits + zeros;
    count -= zeros;
    int exponent = count - 1 + exponent10;  // of the first digit

    // Rounded to kPrecision digits, to nearest with ties to even.
    if (count > kPrecision) {
        const char next = first[kPrecision];
        const bool beyond =
            std::any_of(first + kPrecision + 1, first + count, [](char c) { return c != '0'; });
        count = kPrecision;
        if (next > '5' || (next == '5' && (beyond || (first[kPrecision - 1] - '0') % 2 != 0))) {
            int i = kPrecision;
            while (i > 0 && first[i - 1] == '9')
                first[--i] = '0';
            if (i > 0) {
                ++first[i - 1];
            } else {
                first[0] = '1';  // all nines became a one and zeros
                ++exponent;
            }
        }
    }
    while (count > 1 && first[count - 1] == '0')
        --count;

    if (exponent < -4 || exponent >= kPrecision) {
        *out++ = first[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(first + 1, first + count, out);
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int power = exponent < 0 ? -exponent : exponent;
        if (power >= 100)
            *out++ = static_cast<char>('0' + power / 100);
        *out++ = static_cast<char>('0' + power / 10 % 10);
        *out++ = static_cast<char>('0' + power % 10);
    } else if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        out = std::copy(first, first + count, out);
    } else {
        const int integerDigits = exponent + 1;
        out = std::copy(first, first + std::min(count, integerDigits), out);
        out = std::fill_n(out, std::max(0, integerDigits - count), '0');
        if (count > integerDigits) {
            *out++ = '.';
            out = std::copy(first + integerDigits, first + count, out);
        }
    }
    return std::string(text, out);
}

bool textToReal(const std::string& text, double& value)
{
    const char* p = text.c_str();
    const char* const end = p + std::strlen(p);
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    double magnitude = 0.0;
    if (takeWord(p, end, "infinity") || takeWord(p, end, "inf")) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (takeWord(p, end, "nan")) {
        magnitude = std::numeric_limits<double>::quiet_NaN();
        // An optional "(chars)" after it, taken only when it is closed.
        const char* q = p;
        if (q < end && *q == '(') {
            ++q;
            while (q < end && isWordChar(*q))
                ++q;
            if (q < end && *q == ')')
                p = q + 1;
        }
    } else if (startsHex(p, end)) {
        p += 2;
        takeHex(p, end, magnitude);
    } else if (!takeDecimal(p, end, magnitude)) {
        return false;
    }
    if (p != end)
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}
