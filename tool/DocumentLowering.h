#pragma once
// Checks or lowers one named document: a single page, a bundled document,
// or the index of an indirect one together with its component files. Every
// file involved is checked in full, opened for reading only, before the
// first byte is written; a file is opened for writing only when it has
// versions to lower, and all such files must open for writing before any is
// written. Then only version bytes are written, each after checking that it
// still holds what the check saw, and each file is flushed before the
// document counts as done.

#include <string>
#include <vector>

#include "tool/format/VersionTally.h"

struct DocumentResult {
    std::string error;  // empty when the document was handled
    VersionTally versions;
};

// Reads only: what lowering would do, and whether the document is sound.
DocumentResult checkDocument(const std::string& path, int target);
DocumentResult lowerDocument(const std::string& path, int target);

// For the index of an indirect document, the paths of the component files
// it names; nothing for any other file, or for one that does not read
// cleanly (working on it then reports why).
std::vector<std::string> componentPaths(const std::string& path);
