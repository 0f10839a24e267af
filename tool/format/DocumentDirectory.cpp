#include "tool/format/DocumentDirectory.h"

#include "tool/format/BzzReader.h"
#include "tool/format/CorruptData.h"

namespace {

constexpr int kBundledFlag = 0x80;
constexpr int kFormatVersionMask = 0x7f;
constexpr int kSupportedFormatVersion = 1;
constexpr int kHasNameFlag = 0x80;
constexpr int kHasTitleFlag = 0x40;
constexpr int kKindMask = 0x3f;
// No file system takes longer names than this (in UTF-8 bytes).
constexpr std::size_t kLongestName = 1024;

// The chunk's bytes from a given offset to its end, read through the window
// a little at a time.
class ChunkBytes : public ByteSource {
public:
    ChunkBytes(FileWindow& window, std::uint64_t begin, std::uint64_t end)
        : window_(window), pos_(begin), end_(end)
    {
    }
    int next() override
    {
        std::uint8_t byte;
        if (pos_ >= end_ || !window_.read(pos_, &byte, 1))
            return -1;
        ++pos_;
        return byte;
    }

private:
    FileWindow& window_;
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

std::uint32_t readNumber(ByteSource& source, int bytes)
{
    std::uint32_t number = 0;
    for (int i = 0; i < bytes; ++i)
        number = (number << 8) | static_cast<std::uint32_t>(readByte(source));
    return number;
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

bool kindMatchesForm(int kind, FormType type)
{
    switch (static_cast<PartKind>(kind)) {
    case PartKind::Page:
        return type == FormType::Page;
    case PartKind::Include:
    case PartKind::SharedAnnotations:
        return type == FormType::Shared;
    case PartKind::Thumbnails:
        return type == FormType::Thumbnails;
    }
    return false;
}

std::string readDirectory(FileWindow& window, const ChunkHeader& chunk,
                          DocumentDirectory& directory)
{
    directory = DocumentDirectory{};
    ChunkBytes bytes(window, chunk.dataOffset(), chunk.dataEnd());
    try {
        const int flags = readByte(bytes);
        directory.bundled = (flags & kBundledFlag) != 0;
        if ((flags & kFormatVersionMask) != kSupportedFormatVersion)
            return "unsupported document directory version";
        directory.entries.resize(readNumber(bytes, 2));
        if (directory.entries.empty())
            return {};
        if (directory.bundled) {
            for (DirectoryEntry& entry : directory.entries)
                entry.offset = readNumber(bytes, 4);
        }
        BzzReader packed(bytes);
        for (DirectoryEntry& entry : directory.entries)
            entry.size = readNumber(packed, 3);
        std::vector<int> entryFlags;
        for (std::size_t i = 0; i < directory.entries.size(); ++i)
            entryFlags.push_back(readByte(packed));
        for (std::size_t i = 0; i < directory.entries.size(); ++i) {
            directory.entries[i].id = readName(packed);
            directory.entries[i].kind = entryFlags[i] & kKindMask;
            if (entryFlags[i] & kHasNameFlag)
                readName(packed);
            if (entryFlags[i] & kHasTitleFlag)
                readName(packed);
        }
    } catch (const CorruptData&) {
        return "damaged: the document directory cannot be decoded";
    }
    return {};
}
