#pragma once
// The IFF chunks of DjVu, checked as a reader would meet them: every size
// inside its container, names of printable characters, only the form types
// DjVu knows, forms nested only where DjVu nests them (a multi-page document
// holds pages, shared parts and thumbnails, and those hold no forms), every
// page starting with an INFO chunk of at least 5 bytes. Only headers are
// read; image data is skipped.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tool/format/FileWindow.h"

enum class FormType { Page, Document, Shared, Thumbnails };

// The form type a four-letter id names, if DjVu knows it.
std::optional<FormType> formType(const std::uint8_t* id);

// The start of one page's INFO chunk.
struct PageHeader {
    std::uint64_t chunkOffset = 0;  // where the chunk's "INFO" id stands
    std::uint32_t size = 0;         // of the chunk's data
    // The data's first bytes (as many as there are, up to ten): width,
    // height, version low and high, dpi, gamma, flags.
    std::array<std::uint8_t, 10> data{};
};

// One chunk's header as found in the file.
struct ChunkHeader {
    std::array<std::uint8_t, 4> id{};
    std::uint64_t offset = 0;  // of the id
    std::uint32_t size = 0;    // of the data

    bool is(const char* name) const;
    std::uint64_t dataOffset() const { return offset + 8; }
    std::uint64_t dataEnd() const { return dataOffset() + size; }
    // Where the next chunk starts: chunks start at even offsets.
    std::uint64_t next() const { return dataEnd() + (dataEnd() & 1); }
};

std::uint32_t bigEndian32(const std::uint8_t* bytes);

class ChunkWalker {
public:
    ChunkWalker(FileWindow& window, std::vector<PageHeader>& pages) : window_(window), pages_(pages)
    {
    }

    // The header of the chunk at offset inside a container ending at end.
    // Empty when it is sound, otherwise the reason.
    std::string readHeader(std::uint64_t offset, std::uint64_t end, ChunkHeader& header);
    // The chunks of one form's body [begin, end), pages added as met.
    std::string walkForm(FormType type, std::uint64_t begin, std::uint64_t end);
    // A form nested in a multi-page document, its header already read.
    std::string walkNestedForm(const ChunkHeader& header, FormType& type);

private:
    std::string walkChunk(FormType parent, bool first, const ChunkHeader& header);

    FileWindow& window_;
    std::vector<PageHeader>& pages_;
};
