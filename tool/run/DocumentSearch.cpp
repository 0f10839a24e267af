/*
 * Picks out documents by name, joins paths and sorts a folder's entries, each function working on
 * its arguments alone.
 */
#include "tool/run/DocumentSearch.h"

#include <algorithm>

#include "tool/paths/NameOrder.h"

namespace {

// Changes ASCII letters only, whatever the locale.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool isDocumentName(const std::string& name)
{
    for (const std::string extension : {".djvu", ".djv"}) {
        // A name that is nothing but the extension, such as ".djvu", is no document. The
        // comparison runs from the last character backwards.
        if (name.size() > extension.size()
            && std::equal(extension.rbegin(), extension.rend(), name.rbegin(),
                          [](char e, char n) { return e == lowerAscii(n); }))
            return true;
    }
    return false;
}

std::string pathIn(const std::string& folder, const std::string& name)
{
    // Keeps "/" and "a" from becoming "//a".
    if (!folder.empty() && platform::isSeparator(folder.back()))
        return folder + name;
    return folder + platform::separator() + name;
}

std::vector<platform::FolderEntry> searchSteps(std::vector<platform::FolderEntry> entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const platform::FolderEntry& a, const platform::FolderEntry& b) {
                  return nameOrder(a.name, b.name);
              });
    return entries;
}
