#pragma once
// A list held in memory, handed out a few bytes at a time, as a pipe hands
// out what its writer has written so far: whatever is cut between two reads
// (a mark, a UTF-16 unit, a line end) must come out as if read at once.

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "tool/paths/ListSource.h"

class ChunkedStream : public ByteStream {
public:
    // chunk: the most bytes one read gives (at least 1).
    ChunkedStream(std::string bytes, std::size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}

    long long read(void* buffer, std::size_t count) override
    {
        const std::size_t given = std::min({count, chunk_, bytes_.size() - at_});
        std::memcpy(buffer, bytes_.data() + at_, given);
        at_ += given;
        return static_cast<long long>(given);
    }

private:
    std::string bytes_;
    std::size_t chunk_;
    std::size_t at_ = 0;
};
