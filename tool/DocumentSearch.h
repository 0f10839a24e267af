#pragma once
// Turns one command-line path into the documents to work on: a file is
// itself; a folder gives every *.djvu and *.djv file (any case) below it,
// in name order, each folder's entries sorted and sub-folders searched in
// their place. The component files of an indirect document found in the
// same search are worked on through its index, so they are not documents
// of their own: a book is reported, and counted, once.

#include <string>
#include <vector>

struct NamedDocument {
    std::string path;
    std::string error;  // set when the path yields nothing to work on
};

std::vector<NamedDocument> findDocuments(const std::string& path);
