#pragma once
// The part of lowering that works on one open file: finding the version
// patches its pages need, and writing them. Free of file names and of the
// operating system, so that the fuzzer can drive it on files in memory.

#include <string>
#include <vector>

#include "tool/format/DocumentLayout.h"
#include "tool/format/PageVersion.h"
#include "tool/format/VersionTally.h"

struct FilePlan {
    FormType form = FormType::Page;
    std::size_t pageCount = 0;
    std::vector<VersionPatch> patches;  // in file order
    VersionTally versions;
    // For the index of an indirect document: the files it names.
    std::vector<std::string> componentNames;
};

// What lowering a file of this layout to target takes.
FilePlan planLowering(DocumentLayout layout, int target);

// Checks the whole file and works out its patches. Empty when the file is
// sound, otherwise the reason it is not (plan is then meaningless).
std::string planFile(RandomAccessFile& file, int target, FilePlan& plan);

// Writes the patches (in file order), each only if the bytes it expects are
// still there; patches close together are checked with one read. Empty on
// success, otherwise what went wrong. Does not flush. Runs of one file's
// patches may be written at the same time from different threads: each run
// reads and writes only its own pages' INFO chunks.
std::string writePatches(RandomAccessFile& file, const VersionPatch* begin,
                         const VersionPatch* end);

// writePatches for all of them, then a flush.
std::string applyPatches(RandomAccessFile& file, const std::vector<VersionPatch>& patches);
