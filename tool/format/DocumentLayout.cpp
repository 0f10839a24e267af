/*
 * Checks a DjVu file's structure in steps and gathers its pages. readStart finds where the outer
 * form ends and, for a bundled document, turns the directory's entries into parts_; everything
 * else is walked at once and leaves parts_ empty. readPart then fills in one element of parts_ per
 * call, and finish, which needs all of their headers, lines the parts up by offset and checks the
 * gaps between them. Each step returns an empty string or the reason for refusal, and readLayout
 * stops at the first reason.
 */
#include "tool/format/DocumentLayout.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t kFormHeaderSize = 12;  // "FORM", size, type
// Part sizes in the directory have 24 bits; a larger part's size is kept
// modulo that.
constexpr std::uint32_t kDirectorySizeMask = 0xffffff;

}  // namespace

std::string LayoutReader::readStart()
{
    const std::uint64_t fileSize = file_.size();
    if (fileSize == 0)
        return "empty file";
    if (!start_.read(file_))
        return "not a DjVu document";
    // The four-byte "AT&T" magic is optional: readers also take a file that
    // starts straight with its form, as minidjvu writes single pages and the
    // component files of indirect documents.
    const std::vector<std::uint8_t>& head = start_.bytes;
    const std::size_t formStart =
        head.size() >= 4 && std::memcmp(head.data(), "AT&T", 4) == 0 ? 4 : 0;
    if (head.size() < formStart + kFormHeaderSize
        || std::memcmp(head.data() + formStart, "FORM", 4) != 0)
        return "not a DjVu document";
    const auto type = formType(head.data() + formStart + 8);
    if (!type)
        return "not a DjVu document (unknown form type)";
    const std::uint32_t formSize = bigEndian32(head.data() + formStart + 4);
    // A chunk's size counts from behind its size field: with the magic and a size of 100, the form
    // ends at 4 + 8 + 100 = 112. The sum is made in 64 bits so that a size near 4 GiB cannot wrap
    // round and pass the check below. A size under 4 would not even cover the form type.
    formEnd_ = formStart + 8 + std::uint64_t(formSize);
    if (formSize < 4 || formEnd_ > fileSize)
        return "damaged: the document's size is past the end of the file";
    layout_.form = *type;
    // Bytes after the outer form are not part of the document and are left
    // alone.
    const std::uint64_t bodyStart = formStart + kFormHeaderSize;
    if (*type == FormType::Document)
        return readDocumentStart(bodyStart);
    FileWindow window(file_, start_);
    return ChunkWalker(window, layout_.pages).walkForm(*type, bodyStart, formEnd_);
}

std::string LayoutReader::readDocumentStart(std::uint64_t bodyStart)
{
    FileWindow window(file_, start_);
    ChunkWalker walker(window, layout_.pages);
    ChunkHeader first;
    // A form size of exactly 4 leaves an empty body with no header to read. The id is tested last
    // because readHeader has to fill it in first.
    if (bodyStart == formEnd_ || !walker.readHeader(bodyStart, formEnd_, first).empty()
        || !first.is("DIRM"))
        return "damaged: a multi-page document that does not start with its directory";
    DocumentDirectory directory;
    std::string problem = readDirectory(window, first, directory);
    if (!problem.empty())
        return problem;
    afterDirectory_ = first.next();
    bundled_ = directory.bundled;
    if (bundled_) {
        for (DirectoryEntry& entry : directory.entries)
            parts_.push_back(Part{std::move(entry), {}, {}});
        return {};
    }
    for (DirectoryEntry& entry : directory.entries)
        layout_.componentNames.push_back(std::move(entry.id));
    return walker.walkForm(FormType::Document, afterDirectory_, formEnd_);
}

// Needs a successful readStart and an index below partCount(). The header and pages stored here
// are what finish works from.
std::string LayoutReader::readPart(std::size_t index)
{
    Part& part = parts_[index];
    if (part.entry.offset >= formEnd_)
        return "damaged: the document directory points past the end of the document";
    FileWindow window(file_, start_);
    ChunkWalker walker(window, part.pages);
    std::string problem = walker.readHeader(part.entry.offset, formEnd_, part.header);
    if (!problem.empty())
        return problem;
    if (!part.header.is("FORM"))
        return "damaged: the document directory points at something other than a part";
    FormType type;
    problem = walker.walkNestedForm(part.header, type);
    if (!problem.empty())
        return problem;
    if (!kindMatchesForm(part.entry.kind, type))
        return "damaged: the document directory gives a part the wrong kind";
    // The directory's size includes the 8 header bytes. A part with 0x1000000 bytes of data has
    // 0x1000008 in all, which the directory can only hold as 8, so both sides are compared in
    // their low 24 bits.
    if (((part.header.size + 8) & kDirectorySizeMask) != (part.entry.size & kDirectorySizeMask))
        return "damaged: the document directory gives a part the wrong size";
    return {};
}

// The chunks between parts, or after the last: anything but a form, which
// would be a part the directory does not list.
std::string LayoutReader::walkUnlisted(std::uint64_t from, std::uint64_t to)
{
    FileWindow window(file_, start_);
    std::vector<PageHeader> none;
    ChunkWalker walker(window, none);
    for (std::uint64_t pos = from; pos < to;) {
        ChunkHeader header;
        const std::string problem = walker.readHeader(pos, formEnd_, header);
        if (!problem.empty())
            return problem;
        if (header.is("FORM"))
            return "damaged: the document holds a part that its directory does not list";
        pos = header.next();
        // The header was checked against the end of the outer form, not against to, so a sound
        // chunk can still run into the next part. With to at 500, a chunk at 480 with 20 bytes of
        // data leads to 508 and is refused.
        if (pos > to)
            return "damaged: the document directory does not match its parts";
    }
    return {};
}

// Can succeed only once per reader, since it moves layout_ out; on a refusal the caller's layout
// is left untouched.
std::string LayoutReader::finish(DocumentLayout& layout)
{
    std::vector<Part*> inFileOrder;
    for (Part& part : parts_)
        inFileOrder.push_back(&part);
    std::sort(inFileOrder.begin(), inFileOrder.end(),
              [](const Part* a, const Part* b) { return a->entry.offset < b->entry.offset; });
    std::uint64_t pos = afterDirectory_;
    for (Part* part : inFileOrder) {
        // pos is the even offset behind the previous part, or behind the directory at first. A
        // part that overlaps its predecessor, repeats its offset or starts inside the directory is
        // therefore refused here.
        if (part->entry.offset < pos)
            return "damaged: the document directory does not match its parts";
        std::string problem = walkUnlisted(pos, part->entry.offset);
        if (!problem.empty())
            return problem;
        // Adding pages in offset order, whatever order the directory lists them in, is what lets
        // writePatches measure spans by subtracting offsets.
        layout_.pages.insert(layout_.pages.end(), part->pages.begin(), part->pages.end());
        pos = part->header.next();
    }
    if (bundled_) {
        const std::string problem = walkUnlisted(pos, formEnd_);
        if (!problem.empty())
            return problem;
    }
    layout = std::move(layout_);
    return {};
}

std::string readLayout(RandomAccessFile& file, DocumentLayout& layout)
{
    layout = DocumentLayout{};
    LayoutReader reader(file);
    std::string problem = reader.readStart();
    for (std::size_t i = 0; problem.empty() && i < reader.partCount(); ++i)
        problem = reader.readPart(i);
    return problem.empty() ? reader.finish(layout) : problem;
}
