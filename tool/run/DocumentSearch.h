#pragma once
// What a folder search makes of one folder's entries: its documents (every
// *.djvu and *.djv file, in any case) and its sub-folders, in name order, the
// sub-folders to be searched in their place. The component files of an
// indirect document found in the same folder are worked on through its
// index, so they are not documents of their own (the run leaves them out
// once it has read the folder's files): a book is reported, and counted,
// once.

#include <string>
#include <vector>

#include "tool/platform/Platform.h"

// Whether a file is a document by its name: *.djvu and *.djv in any case.
bool isDocumentName(const std::string& name);

// A folder's entries in the order they are searched.
std::vector<platform::FolderEntry> searchSteps(std::vector<platform::FolderEntry> entries);

// The path by which the report names an entry of a folder.
std::string pathIn(const std::string& folder, const std::string& name);
