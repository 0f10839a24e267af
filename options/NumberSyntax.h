#pragma once
// The integer syntax of the version edit, applied to lower-cased text:
//   +digits, -digits, $hex, 0xhex, or plain decimal digits; nothing else,
//   no spaces. Digits are gathered modulo 2^32 and the result is a 32-bit
//   signed value, so over-long numbers wrap around.

#include <cstdint>
#include <optional>
#include <string>

std::optional<int32_t> parseNumber(const std::string& lowered);

// A to Z become a to z; every other byte stays.
std::string lowerAscii(std::string text);
