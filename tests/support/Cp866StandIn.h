#pragma once
// Stands in for the OEM code page of a Russian Windows (866), as far as its
// Cyrillic letters go, where tests cannot ask Windows: bytes beyond them are
// taken as no text of the code page, which is how a conversion says no.

#include <optional>
#include <string>

#include "tool/paths/Utf8.h"

inline std::optional<std::string> cp866Cyrillic(const std::string& bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            text += c;
        else if (byte <= 0xAF)
            appendUtf8(0x0410 + (byte - 0x80), text);  // А..п
        else if (byte >= 0xE0 && byte <= 0xEF)
            appendUtf8(0x0440 + (byte - 0xE0), text);  // р..я
        else if (byte == 0xF0 || byte == 0xF1)
            appendUtf8(byte == 0xF0 ? 0x0401 : 0x0451, text);  // Ё ё
        else
            return std::nullopt;
    }
    return text;
}
