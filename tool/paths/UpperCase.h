#pragma once
// Letters compared without regard to case, as Windows compares file names:
// each letter has one upper-case form, with no rules of any language.

// The upper-case form of c: for the Latin letters (with those of Latin-1,
// Latin Extended-A and Vietnamese), Greek, Cyrillic, Armenian and the full-
// width Latin letters; anything else is its own.
char32_t upperCase(char32_t c);
