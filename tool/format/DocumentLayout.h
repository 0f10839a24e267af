#pragma once
// The chunk structure of one DjVu file, with or without the leading "AT&T"
// magic, checked from end to end before anything is written: every size
// inside the file and inside its parent, only the form types DjVu knows,
// forms nested only where DjVu nests them, every page starting with an INFO
// chunk of at least 5 bytes. Only headers are read; image data is skipped.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tool/format/RandomAccessFile.h"

enum class FormType { Page, Document, Shared, Thumbnails };

// The start of one page's INFO chunk.
struct PageHeader {
    std::uint64_t chunkOffset = 0;  // where the chunk's "INFO" id stands
    std::uint32_t size = 0;         // of the chunk's data
    // The data's first bytes (as many as there are, up to ten): width,
    // height, version low and high, dpi, gamma, flags.
    std::array<std::uint8_t, 10> data{};
};

struct ChunkSpan {
    std::uint64_t dataOffset = 0;
    std::uint32_t size = 0;
};

struct DocumentLayout {
    FormType form = FormType::Page;
    std::vector<PageHeader> pages;
    std::optional<ChunkSpan> directory;  // the DIRM chunk of a multi-page document
};

// Empty when the file is a sound DjVu file (layout then describes it),
// otherwise the reason it is not.
std::string readLayout(RandomAccessFile& file, DocumentLayout& layout);
