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
    DocumentLayout layout;
    std::vector<VersionPatch> patches;
    VersionTally versions;
    // For the index of an indirect document: the files it names.
    std::vector<std::string> componentNames;
};

// Checks the whole file and works out its patches. Empty when the file is
// sound, otherwise the reason it is not (plan is then meaningless).
std::string planFile(RandomAccessFile& file, int target, FilePlan& plan);

// Writes the patches, each only if the bytes it expects are still there,
// then flushes. Empty on success, otherwise what went wrong.
std::string applyPatches(RandomAccessFile& file, const std::vector<VersionPatch>& patches);
