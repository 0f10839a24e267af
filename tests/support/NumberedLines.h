#pragma once
// Output whose every byte is predictable, so a test can tell a lost, doubled
// or reordered piece from the real thing: "line 0000001\r\n", "line 0000002\r\n"...
// cut to exactly the asked length.

#include <cstddef>
#include <cstdio>
#include <string>

inline std::string numberedLines(std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + 16);
    char line[32];
    for (unsigned number = 1; text.size() < bytes; ++number) {
        std::snprintf(line, sizeof(line), "line %07u\r\n", number);
        text += line;
    }
    text.resize(bytes);
    return text;
}
