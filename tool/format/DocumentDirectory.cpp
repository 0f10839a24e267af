#include "tool/format/DocumentDirectory.h"

#include <iterator>

#include "tool/format/BzzReader.h"
#include "tool/format/CorruptData.h"

namespace {

constexpr int kBundledFlag = 0x80;
constexpr int kFormatVersionMask = 0x7f;

int kindFromPageFlag(int flags)
{
    return static_cast<int>((flags & 0x01) != 0 ? PartKind::Page : PartKind::NotPage);
}
int kindFromKindBits(int flags) { return flags & 0x3f; }

// What sets the versions of the directory apart; both hold, when bundled,
// each part's offset uncompressed, then one compressed stream of a flag byte
// per part and the parts' ids (each followed by its name and its title when
// the flags say so).
struct DirectoryVersion {
    // Version 0 gives a bundled part's size beside its offset; version 1
    // gives every part's size at the start of the compressed stream. An
    // indirect directory of version 0 thus holds no sizes and no offsets:
    // readers find its parts, files of their own, by their ids alone and
    // read the compressed stream straight after the number of parts.
    bool sizesBesideOffsets;
    int (*kind)(int flags);
    int hasNameFlag;
    int hasTitleFlag;
};

// By version number. Readers refuse the later versions.
constexpr DirectoryVersion kVersions[] = {
    {true, kindFromPageFlag, 0x02, 0x04},
    {false, kindFromKindBits, 0x80, 0x40},
};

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
    case PartKind::NotPage:
        return type == FormType::Shared || type == FormType::Thumbnails;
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
        const auto versionNumber = static_cast<std::size_t>(flags & kFormatVersionMask);
        if (versionNumber >= std::size(kVersions))
            return "unsupported document directory version";
        const DirectoryVersion& version = kVersions[versionNumber];
        directory.entries.resize(readNumber(bytes, 2));
        if (directory.entries.empty())
            return {};
        if (directory.bundled) {
            for (DirectoryEntry& entry : directory.entries) {
                entry.offset = readNumber(bytes, 4);
                if (version.sizesBesideOffsets)
                    entry.size = readNumber(bytes, 3);
            }
        }
        BzzReader packed(bytes);
        if (!version.sizesBesideOffsets) {
            for (DirectoryEntry& entry : directory.entries)
                entry.size = readNumber(packed, 3);
        }
        std::vector<int> entryFlags;
        for (std::size_t i = 0; i < directory.entries.size(); ++i)
            entryFlags.push_back(readByte(packed));
        for (std::size_t i = 0; i < directory.entries.size(); ++i) {
            directory.entries[i].id = readName(packed);
            directory.entries[i].kind = version.kind(entryFlags[i]);
            if (entryFlags[i] & version.hasNameFlag)
                readName(packed);
            if (entryFlags[i] & version.hasTitleFlag)
                readName(packed);
        }
    } catch (const CorruptData&) {
        return "damaged: the document directory cannot be decoded";
    }
    return {};
}
