#pragma once
// Reads the structure of a file in as few reads as it takes: the file's start
// is read once, in one block that holds the whole structure of a small
// document, and what lies beyond it through a small window that moves from
// chunk header to chunk header, skipping image data. Several readers may share
// one start (the parts of a bundled document are checked one reader each).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tool/format/RandomAccessFile.h"

// The first bytes of a file, read once.
struct FileStart {
    static constexpr std::size_t kSize = 64 * 1024;

    std::vector<std::uint8_t> bytes;

    // Reads up to kSize bytes from the start of the file.
    bool read(RandomAccessFile& file);
};

class FileWindow {
public:
    // Enough for a form's header, a page's INFO and the next chunk's header
    // together.
    static constexpr std::size_t kWindowSize = 256;

    FileWindow(RandomAccessFile& file, const FileStart& start) : file_(file), start_(start) {}

    std::uint64_t size() const { return file_.size(); }
    // Exactly count (at most kWindowSize) bytes at offset, or false.
    bool read(std::uint64_t offset, void* into, std::size_t count);

private:
    RandomAccessFile& file_;
    const FileStart& start_;
    std::array<std::uint8_t, kWindowSize> window_{};
    std::uint64_t windowStart_ = 0;
    std::size_t windowLength_ = 0;
};
