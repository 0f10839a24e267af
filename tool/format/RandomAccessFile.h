#pragma once
// An open document: reads and writes at given offsets. The platform files
// implement it over real files, the tests over byte buffers.
//
// One file is used from several threads at once. The parts of a bundled
// document are checked at the same time (LayoutReader::readPart), and its
// version patches are written in pieces at the same time (writePatches),
// each piece reading its own bytes back just before it writes them; on a
// share each of those calls is a round trip, which is why they overlap. So
// size, readAt and writeAt may be called at once from any threads, and each
// call stands alone: no file position or buffer shared between calls (pread
// and pwrite, or an offset in each request). Reads may overlap one another;
// a write never overlaps a read or a write made at the same time. flush is
// called only once every write has returned, and the file is closed, on any
// thread, once every call on it has returned.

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
    // Lets the file go now, rather than when it is destroyed: false when the
    // system says that something written did not reach the disk after all
    // (a share may say so only here). Nothing is called after it.
    virtual bool close() { return true; }
};
