#pragma once
// The DIRM chunk of a multi-page document: whether its parts are bundled in
// the same file or lie beside it as files of their own, and what it says of
// each part: its name, its kind and, when bundled, its size and where it
// starts. Both versions of the directory that readers take are read.

#include <cstdint>
#include <string>
#include <vector>

#include "tool/format/ChunkWalk.h"

enum class PartKind {
    Include = 0,
    Page = 1,
    Thumbnails = 2,
    SharedAnnotations = 3,
    // A directory of version 0 tells pages only from the rest, which may be
    // any of the three other kinds. Outside the six bits of version 1's kinds.
    NotPage = 0x40,
};

struct DirectoryEntry {
    std::string id;            // for an indirect document, the part's file name
    int kind = 0;              // a PartKind, or another number the directory holds
    std::uint32_t size = 0;    // bundled: the part's FORM chunk with its header (24 bits)
    std::uint64_t offset = 0;  // bundled: where the part's FORM chunk starts
};

struct DocumentDirectory {
    bool bundled = true;
    std::vector<DirectoryEntry> entries;
};

// Empty when the directory reads cleanly, otherwise the reason.
std::string readDirectory(FileWindow& window, const ChunkHeader& chunk,
                          DocumentDirectory& directory);

// The form type a part of this kind must be.
bool kindMatchesForm(int kind, FormType type);
