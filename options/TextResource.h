#pragma once
// The point-name texts: resources of type 100 in the executable, 8-bit text
// ending in a NUL, one name per line. Lines end at CR; an LF right after a CR
// belongs to the line break. Only the number of names matters.

#include <cstddef>

// The number of lines in the resource; 0 when it is missing.
size_t textResourceLineCount(const char* name);
