#pragma once
// What a list of paths is read from, as the platform provides it: its bytes
// in order, and the code page that text not in UTF-8 may be in.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Up to count bytes into buffer: how many, 0 at the end, -1 on failure.
    virtual long long read(void* buffer, std::size_t count) = 0;
};

// Text in a code page as UTF-8; nothing when the bytes are no text of it.
using CodePageText = std::function<std::optional<std::string>(const std::string& bytes)>;
