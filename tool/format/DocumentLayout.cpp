#include "tool/format/DocumentLayout.h"

#include <algorithm>
#include <cstring>

#include "tool/format/CachedReader.h"

namespace {

constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::uint32_t minimumInfoSize = 5;

std::uint32_t bigEndian32(const std::uint8_t* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
        | (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

bool isId(const std::uint8_t* bytes, const char* id) { return std::memcmp(bytes, id, 4) == 0; }

// IFF identifiers are four printable ASCII characters; anything else means
// the walk has left the chunk structure.
bool isPrintableId(const std::uint8_t* bytes)
{
    return std::all_of(bytes, bytes + 4, [](std::uint8_t c) { return c >= 0x20 && c <= 0x7e; });
}

std::optional<FormType> formType(const std::uint8_t* bytes)
{
    if (isId(bytes, "DJVU"))
        return FormType::Page;
    if (isId(bytes, "DJVM"))
        return FormType::Document;
    if (isId(bytes, "DJVI"))
        return FormType::Shared;
    if (isId(bytes, "THUM"))
        return FormType::Thumbnails;
    return std::nullopt;
}

class LayoutWalker {
public:
    LayoutWalker(RandomAccessFile& file, DocumentLayout& layout) : reader_(file), layout_(layout) {}

    std::string walkFile()
    {
        const std::uint64_t fileSize = reader_.size();
        if (fileSize == 0)
            return "empty file";
        // The four-byte "AT&T" magic is optional: readers also take a file
        // that starts straight with its form, as minidjvu writes single
        // pages and the component files of indirect documents.
        std::uint8_t head[16];
        const std::size_t headSize =
            static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, sizeof head));
        if (!reader_.read(0, head, headSize))
            return "not a DjVu document";
        const std::size_t formStart = headSize >= 4 && isId(head, "AT&T") ? 4 : 0;
        const std::uint8_t* form = head + formStart;
        if (headSize - formStart < 12 || !isId(form, "FORM"))
            return "not a DjVu document";
        const auto type = formType(form + 8);
        if (!type)
            return "not a DjVu document (unknown form type)";
        const std::uint32_t formSize = bigEndian32(form + 4);
        const std::uint64_t formEnd = formStart + kChunkHeaderSize + std::uint64_t(formSize);
        if (formSize < 4 || formEnd > fileSize)
            return "damaged: the document's size is past the end of the file";
        layout_.form = *type;
        // Bytes after the outer form are not part of the document and are
        // left alone.
        return walkForm(*type, formStart + 12, formEnd);
    }

private:
    // The chunks of one form body [begin, end).
    std::string walkForm(FormType type, std::uint64_t begin, std::uint64_t end)
    {
        bool first = true;
        std::uint64_t pos = begin;
        while (pos < end) {
            std::uint8_t header[kChunkHeaderSize];
            if (end - pos < kChunkHeaderSize || !reader_.read(pos, header, sizeof header))
                return "damaged: a chunk header is cut short";
            if (!isPrintableId(header))
                return "damaged: a chunk has an invalid name";
            const std::uint64_t dataStart = pos + kChunkHeaderSize;
            const std::uint64_t dataEnd = dataStart + bigEndian32(header + 4);
            if (dataEnd > end)
                return "damaged: a chunk runs past the end of its container";
            std::string problem = walkChunk(type, first, header, pos, dataEnd);
            if (!problem.empty())
                return problem;
            first = false;
            // Chunks start at even offsets; the pad byte after an odd chunk
            // may be missing only at the very end of its container.
            pos = dataEnd + (dataEnd & 1);
        }
        if (type == FormType::Page && first)
            return "damaged: a page has no INFO chunk";
        return {};
    }

    std::string walkChunk(FormType parent, bool first, const std::uint8_t* header,
                          std::uint64_t pos, std::uint64_t dataEnd)
    {
        const std::uint64_t dataStart = pos + kChunkHeaderSize;
        const std::uint32_t size = bigEndian32(header + 4);
        if (isId(header, "FORM")) {
            // Only a multi-page document holds forms (its pages, shared
            // parts and thumbnails), and those hold none: nesting ends there.
            if (parent != FormType::Document)
                return "damaged: forms nested deeper than DjVu allows";
            std::uint8_t typeId[4];
            if (size < 4 || !reader_.read(dataStart, typeId, sizeof typeId))
                return "damaged: a form has no type";
            const auto type = formType(typeId);
            if (!type)
                return "damaged: unknown form type inside the document";
            if (*type == FormType::Document)
                return "damaged: forms nested deeper than DjVu allows";
            return walkForm(*type, dataStart + 4, dataEnd);
        }
        if (parent == FormType::Page && first) {
            if (!isId(header, "INFO"))
                return "damaged: a page does not start with INFO";
            if (size < minimumInfoSize)
                return "damaged: a page's INFO chunk is too short";
            PageHeader page;
            page.chunkOffset = pos;
            page.size = size;
            if (!reader_.read(dataStart, page.data.data(),
                              std::min<std::size_t>(size, page.data.size())))
                return "damaged: a page's INFO chunk cannot be read";
            layout_.pages.push_back(page);
        }
        if (parent == FormType::Document && isId(header, "DIRM") && !layout_.directory)
            layout_.directory = ChunkSpan{dataStart, size};
        return {};
    }

    CachedReader reader_;
    DocumentLayout& layout_;
};

}  // namespace

std::string readLayout(RandomAccessFile& file, DocumentLayout& layout)
{
    layout = DocumentLayout{};
    return LayoutWalker(file, layout).walkFile();
}
