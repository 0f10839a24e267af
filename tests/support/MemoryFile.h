/*
 * Serves reads and writes from one byte vector whose length stays as constructed; a range that
 * does not fit whole is refused before any byte is copied.
 */
#pragma once
// A document held in memory, for the fuzzer and the unit tests of the tool.

#include <cstring>
#include <vector>

#include "tool/format/RandomAccessFile.h"

class MemoryFile : public RandomAccessFile {
public:
    explicit MemoryFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    std::uint64_t size() const override { return bytes_.size(); }
    bool readAt(std::uint64_t offset, void* into, std::size_t count) override
    {
        // Testing offset first keeps the subtraction from wrapping. With 10 bytes, offset 8 and
        // count 3 fail, as only 2 remain.
        if (offset > bytes_.size() || count > bytes_.size() - offset)
            return false;
        // An empty vector's data() may be null, which memcpy must not be given even for zero
        // bytes.
        if (count)
            std::memcpy(into, bytes_.data() + offset, count);
        return true;
    }
    bool writeAt(std::uint64_t offset, const void* from, std::size_t count) override
    {
        if (offset > bytes_.size() || count > bytes_.size() - offset)
            return false;
        if (count)
            std::memcpy(bytes_.data() + offset, from, count);
        return true;
    }
    bool flush() override { return true; }

private:
    std::vector<std::uint8_t> bytes_;
};
