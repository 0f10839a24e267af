#pragma once
// An open document: reads and writes at given offsets. The platform files
// implement it over real files, the tests over byte buffers.

#include <cstddef>
#include <cstdint>

class RandomAccessFile {
public:
    virtual ~RandomAccessFile() = default;
    virtual std::uint64_t size() const = 0;
    // Exactly count bytes at offset, or false (short file, failed read).
    virtual bool readAt(std::uint64_t offset, void* into, std::size_t count) = 0;
    virtual bool writeAt(std::uint64_t offset, const void* from, std::size_t count) = 0;
    // Returns only once everything written is on the disk.
    virtual bool flush() = 0;
};
