#include "tool/DocumentSearch.h"

#include <algorithm>
#include <set>

#include "tool/DocumentLowering.h"
#include "tool/Platform.h"

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool hasDjvuExtension(const std::string& name)
{
    for (const std::string extension : {".djvu", ".djv"}) {
        if (name.size() > extension.size()
            && std::equal(extension.rbegin(), extension.rend(), name.rbegin(),
                          [](char e, char n) { return e == lowerAscii(n); }))
            return true;
    }
    return false;
}

// Case-blind first, so that "b.djvu" sorts between "A.djvu" and "C.djvu";
// byte order breaks ties to keep the order total.
bool nameOrder(const platform::FolderEntry& a, const platform::FolderEntry& b)
{
    const auto blind = [](char x, char y) { return lowerAscii(x) < lowerAscii(y); };
    if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                     blind))
        return true;
    if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(),
                                     blind))
        return false;
    return a.name < b.name;
}

std::string join(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && platform::isSeparator(folder.back()))
        return folder + name;
    return folder + platform::separator() + name;
}

void searchFolder(const std::string& folder, std::vector<NamedDocument>& found)
{
    std::vector<platform::FolderEntry> entries;
    if (!platform::listFolder(folder, entries)) {
        found.push_back({folder, "the folder cannot be read"});
        return;
    }
    std::sort(entries.begin(), entries.end(), nameOrder);
    for (const auto& entry : entries) {
        if (entry.isFolder)
            searchFolder(join(folder, entry.name), found);
        else if (hasDjvuExtension(entry.name))
            found.push_back({join(folder, entry.name), {}});
    }
}

// Leaves out the files that an index among the found documents names. An
// index stays even if another index names it: it is then refused as a
// component, and must be seen on its own.
void leaveOutComponents(std::vector<NamedDocument>& found)
{
    std::set<std::string> components;
    std::set<std::string> indexes;
    for (const NamedDocument& document : found) {
        const std::vector<std::string> paths = componentPaths(document.path);
        if (!paths.empty())
            indexes.insert(document.path);
        components.insert(paths.begin(), paths.end());
    }
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const NamedDocument& document) {
                                   return components.count(document.path) != 0
                                       && indexes.count(document.path) == 0;
                               }),
                found.end());
}

}  // namespace

std::vector<NamedDocument> findDocuments(const std::string& path)
{
    if (platform::pathKind(path) != platform::PathKind::Folder)
        return {{path, {}}};
    std::vector<NamedDocument> found;
    searchFolder(path, found);
    leaveOutComponents(found);
    if (found.empty())
        found.push_back({path, "no DjVu documents in this folder"});
    return found;
}
