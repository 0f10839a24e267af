#include "tool/format/DocumentDirectory.h"

#include "tool/format/BzzReader.h"
#include "tool/format/CachedReader.h"
#include "tool/format/CorruptData.h"

namespace {

constexpr int kBundledFlag = 0x80;
constexpr int kFormatVersionMask = 0x7f;
constexpr int kSupportedFormatVersion = 1;
constexpr int kHasNameFlag = 0x80;
constexpr int kHasTitleFlag = 0x40;
// No file system takes longer names than this (in UTF-8 bytes).
constexpr std::size_t kLongestName = 1024;

// The chunk's bytes from a given offset to its end, read through the
// window a little at a time.
class ChunkBytes : public ByteSource {
public:
    ChunkBytes(RandomAccessFile& file, std::uint64_t begin, std::uint64_t end)
        : reader_(file), pos_(begin), end_(end)
    {
    }
    int next() override
    {
        std::uint8_t byte;
        if (pos_ >= end_ || !reader_.read(pos_, &byte, 1))
            return -1;
        ++pos_;
        return byte;
    }

private:
    CachedReader reader_;
    std::uint64_t pos_;
    std::uint64_t end_;
};

int readByte(ByteSource& source)
{
    const int byte = source.next();
    if (byte < 0)
        throw CorruptData("directory ends early");
    return byte;
}

std::string readName(ByteSource& source)
{
    std::string name;
    for (int byte = readByte(source); byte != 0; byte = readByte(source)) {
        if (name.size() == kLongestName)
            throw CorruptData("directory name too long");
        name.push_back(static_cast<char>(byte));
    }
    return name;
}

}  // namespace

std::string readDirectory(RandomAccessFile& file, const ChunkSpan& chunk,
                          DocumentDirectory& directory)
{
    directory = DocumentDirectory{};
    ChunkBytes bytes(file, chunk.dataOffset, chunk.dataOffset + chunk.size);
    try {
        const int flags = readByte(bytes);
        directory.bundled = (flags & kBundledFlag) != 0;
        // Bundled parts are found by walking the file's own forms, so the
        // directory matters only when the parts are files of their own.
        if (directory.bundled)
            return {};
        if ((flags & kFormatVersionMask) != kSupportedFormatVersion)
            return "unsupported document directory version";
        const int countHigh = readByte(bytes);
        const int count = (countHigh << 8) | readByte(bytes);
        if (count == 0)
            return {};
        BzzReader names(bytes);
        for (int i = 0; i < count * 3; ++i)  // component sizes, unused here
            readByte(names);
        std::vector<int> componentFlags(count);
        for (auto& f : componentFlags)
            f = readByte(names);
        for (const int f : componentFlags) {
            directory.componentNames.push_back(readName(names));
            if (f & kHasNameFlag)
                readName(names);
            if (f & kHasTitleFlag)
                readName(names);
        }
    } catch (const CorruptData&) {
        return "damaged: the document directory cannot be decoded";
    }
    return {};
}
