#pragma once
// The structure of one DjVu file, with or without the leading "AT&T" magic,
// checked from end to end before anything is written: the chunks (see
// ChunkWalk.h) and, for a multi-page document, its directory, which must
// come first and, when the parts are bundled, must locate each of them: at
// each offset the directory gives, a form of the kind and size it gives, and
// no part it leaves out.
//
// The layout is read in parts so that the parts of a large bundled document,
// which the directory locates, can be checked in any order or at once: the
// start, then each part (each independent of the others), then the parts
// against the directory. readLayout does it all in order.
//
// What that asks of the format code: readStart and finish run alone, and
// between them readPart runs for different parts at the same time, on any
// threads (tool/document calls it through a PieceRunner). Each part reads
// through a window of its own and writes only its own findings; what they
// share, the file's start and the directory, is only read once readStart
// has returned. Nothing in tool/format keeps state outside the objects it is
// given: no global or static that changes, no cache, so readers of
// different files, and the pieces of writePatches, need no lock between
// them. The file itself must allow calls at once (RandomAccessFile.h).
// scripts/tsan runs these paths under ThreadSanitizer.

#include <cstdint>
#include <string>
#include <vector>

#include "tool/format/ChunkWalk.h"
#include "tool/format/DocumentDirectory.h"
#include "tool/format/FileWindow.h"

struct DocumentLayout {
    FormType form = FormType::Page;
    std::vector<PageHeader> pages;  // in file order
    // For the index of an indirect document: the files it names.
    std::vector<std::string> componentNames;
};

class LayoutReader {
public:
    explicit LayoutReader(RandomAccessFile& file) : file_(file) {}
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;

    // Reads the file's start: the magic, the outer form and, for a
    // multi-page document, its directory. Any other file is checked whole.
    // Empty when sound so far, otherwise the reason.
    std::string readStart();
    // The parts of a bundled document that readPart checks.
    std::size_t partCount() const { return parts_.size(); }
    // Checks one part: reads only through a window of its own and keeps its
    // findings apart, so parts may be checked at the same time.
    std::string readPart(std::size_t index);
    // The parts against the directory, once every part is read: empty when
    // the file is sound (layout then describes it), otherwise the reason.
    std::string finish(DocumentLayout& layout);

private:
    struct Part {
        DirectoryEntry entry;
        ChunkHeader header;
        std::vector<PageHeader> pages;
    };
    std::string readDocumentStart(std::uint64_t bodyStart);
    std::string walkUnlisted(std::uint64_t from, std::uint64_t to);

    RandomAccessFile& file_;
    FileStart start_;
    DocumentLayout layout_;
    std::uint64_t formEnd_ = 0;
    std::uint64_t afterDirectory_ = 0;
    bool bundled_ = false;
    std::vector<Part> parts_;
};

// Empty when the file is a sound DjVu file (layout then describes it),
// otherwise the reason it is not.
std::string readLayout(RandomAccessFile& file, DocumentLayout& layout);
