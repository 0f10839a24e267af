/*
 * Walks the chunks of a DjVu file by their headers, checks how they nest, and collects the INFO
 * chunk of each page in pages_. A form inside a multi-page document leads from walkChunk through
 * walkNestedForm back to walkForm, one level down at most. The first problem ends the walk and is
 * returned unchanged through all levels, an empty string meaning success; pages collected before
 * it stay in pages_.
 */
#include "tool/format/ChunkWalk.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::uint32_t kMinimumInfoSize = 5;

bool isId(const std::uint8_t* bytes, const char* id) { return std::memcmp(bytes, id, 4) == 0; }

// IFF identifiers are four printable ASCII characters; anything else means
// the walk has left the chunk structure.
bool isPrintableId(const std::uint8_t* bytes)
{
    return std::all_of(bytes, bytes + 4, [](std::uint8_t c) { return c >= 0x20 && c <= 0x7e; });
}

}  // namespace

std::optional<FormType> formType(const std::uint8_t* id)
{
    if (isId(id, "DJVU"))
        return FormType::Page;
    if (isId(id, "DJVM"))
        return FormType::Document;
    if (isId(id, "DJVI"))
        return FormType::Shared;
    if (isId(id, "THUM"))
        return FormType::Thumbnails;
    return std::nullopt;
}

bool ChunkHeader::is(const char* name) const { return isId(id.data(), name); }

std::uint32_t bigEndian32(const std::uint8_t* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
        | (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

std::string ChunkWalker::readHeader(std::uint64_t offset, std::uint64_t end, ChunkHeader& header)
{
    std::uint8_t bytes[kChunkHeaderSize];
    // The order matters: offset is compared first so that the unsigned subtraction cannot wrap.
    // With end at 100, a header at 96 has only 4 of its 8 bytes and is refused.
    if (offset > end || end - offset < kChunkHeaderSize
        || !window_.read(offset, bytes, sizeof bytes))
        return "damaged: a chunk header is cut short";
    if (!isPrintableId(bytes))
        return "damaged: a chunk has an invalid name";
    std::copy(bytes, bytes + 4, header.id.begin());
    header.offset = offset;
    header.size = bigEndian32(bytes + 4);
    // Nested walks rely on this check: the end of a form, which bounds the chunks inside it, never
    // lies beyond the end of its container.
    if (header.dataEnd() > end)
        return "damaged: a chunk runs past the end of its container";
    return {};
}

std::string ChunkWalker::walkForm(FormType type, std::uint64_t begin, std::uint64_t end)
{
    bool first = true;
    // The pad byte after an odd chunk may be missing only at the very end of
    // its container.
    for (std::uint64_t pos = begin; pos < end;) {
        ChunkHeader header;
        std::string problem = readHeader(pos, end, header);
        if (problem.empty())
            problem = walkChunk(type, first, header);
        if (!problem.empty())
            return problem;
        first = false;
        pos = header.next();
    }
    // Catches a page without any chunk, for which the loop never ran. A page that begins with some
    // other chunk has already failed in walkChunk.
    if (type == FormType::Page && first)
        return "damaged: a page has no INFO chunk";
    return {};
}

std::string ChunkWalker::walkNestedForm(const ChunkHeader& header, FormType& type)
{
    std::uint8_t typeId[4];
    // The size is tested first, because in a shorter form these four bytes would belong to
    // whatever follows it.
    if (header.size < 4 || !window_.read(header.dataOffset(), typeId, sizeof typeId))
        return "damaged: a form has no type";
    const auto found = formType(typeId);
    if (!found)
        return "damaged: unknown form type inside the document";
    // Only a multi-page document holds forms (its pages, shared parts and
    // thumbnails), and those hold none: nesting ends there.
    if (*found == FormType::Document)
        return "damaged: forms nested deeper than DjVu allows";
    type = *found;
    // The type takes the first four bytes of the data, so with data at 108 the inner chunks start
    // at 112.
    return walkForm(type, header.dataOffset() + 4, header.dataEnd());
}

std::string ChunkWalker::walkChunk(FormType parent, bool first, const ChunkHeader& header)
{
    if (header.is("FORM")) {
        if (parent != FormType::Document)
            return "damaged: forms nested deeper than DjVu allows";
        FormType type;
        return walkNestedForm(header, type);
    }
    // Other chunks are accepted by their header alone, and their data is not read. A later INFO
    // chunk in the same page is passed over as well.
    if (parent != FormType::Page || !first)
        return {};
    if (!header.is("INFO"))
        return "damaged: a page does not start with INFO";
    if (header.size < kMinimumInfoSize)
        return "damaged: a page's INFO chunk is too short";
    PageHeader page;
    page.chunkOffset = header.offset;
    page.size = header.size;
    // A longer INFO chunk is read only as far as the array reaches, while page.size keeps the full
    // size. For a shorter one, the bytes of the array from page.size on do not come from the file.
    if (!window_.read(header.dataOffset(), page.data.data(),
                      std::min<std::size_t>(header.size, page.data.size())))
        return "damaged: a page's INFO chunk cannot be read";
    pages_.push_back(page);
    return {};
}
