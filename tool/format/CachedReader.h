#pragma once
// Small reads (chunk headers, INFO fields) through a little window onto the
// file: neighbouring headers cost one system call, and image data between
// them is skipped, never read.

#include <array>
#include <cstddef>
#include <cstdint>

#include "tool/format/RandomAccessFile.h"

class CachedReader {
public:
    static constexpr std::size_t kWindowSize = 1024;

    explicit CachedReader(RandomAccessFile& file) : file_(file) {}

    std::uint64_t size() const { return file_.size(); }
    // Exactly count (at most kWindowSize) bytes at offset, or false.
    bool read(std::uint64_t offset, void* into, std::size_t count);

private:
    RandomAccessFile& file_;
    std::array<std::uint8_t, kWindowSize> window_{};
    std::uint64_t windowStart_ = 0;
    std::size_t windowLength_ = 0;
};
