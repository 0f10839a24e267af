/*
 * Sorts one folder's entries by name and keeps the sub-folders and DjVu files as steps for the
 * caller to follow; it lists no folder itself.
 */
#include "tool/DocumentSearch.h"

#include <algorithm>

#include "tool/NameOrder.h"

namespace {

// Changes only A to Z, whatever the locale, so the bytes of other characters stay as they are.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool hasDjvuExtension(const std::string& name)
{
    for (const std::string extension : {".djvu", ".djv"}) {
        // Compares from the end backwards. The name must be longer than the extension, so a file
        // called just ".djvu" does not count.
        if (name.size() > extension.size()
            && std::equal(extension.rbegin(), extension.rend(), name.rbegin(),
                          [](char e, char n) { return e == lowerAscii(n); }))
            return true;
    }
    return false;
}

std::string join(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && platform::isSeparator(folder.back()))
        return folder + name;
    return folder + platform::separator() + name;
}

}  // namespace

std::vector<SearchStep> searchSteps(const std::string& folder,
                                    std::vector<platform::FolderEntry> entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const platform::FolderEntry& a, const platform::FolderEntry& b) {
                  return nameOrder(a.name, b.name);
              });
    std::vector<SearchStep> steps;
    for (const platform::FolderEntry& entry : entries) {
        // A folder is kept whatever its name, even "old.djvu", and stays marked as a folder.
        if (entry.isFolder || hasDjvuExtension(entry.name))
            steps.push_back({join(folder, entry.name), entry.isFolder});
    }
    return steps;
}
