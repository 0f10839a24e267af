#pragma once
// UTF-8 read as characters, for the work that must see characters rather
// than bytes: matching wildcards, writing to a console, reading lists.

#include <string>

// The characters of text. A byte that does not begin a well-formed
// sequence (a stray continuation, an overlong form, a surrogate, a value
// past U+10FFFF, a sequence cut short) stands for U+FFFD and is passed, so
// that whatever the bytes, every other character still comes through.
std::u32string codePoints(const std::string& text);

// Whether every byte of text belongs to a well-formed sequence.
bool isUtf8(const std::string& text);

// Appends the UTF-8 of c (a character, not a surrogate) to text.
void appendUtf8(char32_t c, std::string& text);
