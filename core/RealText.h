#pragma once
// Reals to text and back, digit for digit as the C library's "%.15g" and
// strtod do, without the C library's number formatting: on Windows that is
// a printf and a strtod of the toolchain's own, larger than the rest of the
// front end's code together. Both directions work on the exact binary value
// with whole-number arithmetic, so every build gives the same results.

#include <string>

// The value with 15 significant digits, rounded to nearest (ties to even), in
// fixed notation when its decimal exponent lies in -4 .. 14 and in scientific
// notation otherwise, without trailing zeros: "2.5", "1e+20", "1.5e-05", "-0",
// "-inf", and "nan" for every not-a-number.
std::string realToText(double value);

// Reads all of text as strtod reads a number: leading white space, a sign,
// then decimal digits with an optional point and exponent, a hexadecimal
// number ("0x1.8p3"), "inf", "infinity" or "nan" (any case). Gives the
// nearest real, ties to even; beyond the range of reals, infinity or zero.
// False, leaving value as it was, unless the whole text (up to a NUL byte) is
// one such number.
bool textToReal(const std::string& text, double& value);
