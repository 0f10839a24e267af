#pragma once
// The DIRM chunk of a multi-page document: whether its parts are bundled
// in the same file or lie beside it as files of their own, and for the
// latter the component file names.

#include <string>
#include <vector>

#include "tool/format/DocumentLayout.h"
#include "tool/format/RandomAccessFile.h"

struct DocumentDirectory {
    bool bundled = true;
    std::vector<std::string> componentNames;  // indirect documents only
};

// Empty when the directory reads cleanly, otherwise the reason.
std::string readDirectory(RandomAccessFile& file, const ChunkSpan& chunk,
                          DocumentDirectory& directory);
