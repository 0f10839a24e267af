/*
 * Replaces each path whose last part holds a wildcard by the matching names of its folder.
 * expandWildcards picks out the patterns, and matchesOf gets the folder's names from the caller's
 * function, filters and sorts them, and puts the folder text back in front. Matching works on code
 * points, so "?" takes a whole character and not one byte of it. The paths keep their order and
 * duplicates stay: a name that two patterns match comes twice.
 */
#include "tool/paths/Wildcards.h"

#include <algorithm>

#include "tool/paths/NameOrder.h"
#include "tool/paths/UpperCase.h"
#include "tool/paths/Utf8.h"

namespace {

bool matches(const std::u32string& pattern, const std::u32string& name)
{
    // The classic single pass: on a mismatch, the last "*" takes one more
    // character and matching resumes after it.
    std::size_t p = 0;
    std::size_t n = 0;
    // While this is npos no "*" has been met, and a mismatch is final.
    std::size_t star = std::u32string::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size()
                   && (pattern[p] == U'?' || upperCase(pattern[p]) == upperCase(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::u32string::npos) {
            // With "*ab" and "aab", "b" fails against the second "a"; resume becomes 1, and "ab"
            // then matches from there. Earlier stars need no retry, as they already took the
            // shortest run that worked.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can stand for nothing, may remain.
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

// Where the last part of a path starts: after its last separator, or after
// a drive with no separator ("C:*.djvu").
std::size_t lastPartStart(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    if (separator != std::string::npos)
        return separator + 1;
    const bool drive = path.size() >= 2 && path[1] == ':'
        && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive ? 2 : 0;
}

std::vector<std::string> matchesOf(const std::string& pattern, const FolderNames& namesIn)
{
    const std::size_t start = lastPartStart(pattern);
    const std::string folder = pattern.substr(0, start);
    const std::string part = pattern.substr(start);
    // "." serves only to read the folder; the names get the empty folder text back, so "*.djvu"
    // gives "a.djvu" and not "./a.djvu".
    std::vector<std::string> names = namesIn(folder.empty() ? "." : folder);
    names.erase(
        std::remove_if(names.begin(), names.end(),
                       [&](const std::string& name) { return !matchesWildcard(part, name); }),
        names.end());
    std::sort(names.begin(), names.end(), nameOrder);
    for (std::string& name : names)
        name.insert(0, folder);
    return names;
}

}  // namespace

bool matchesWildcard(const std::string& pattern, const std::string& name)
{
    const std::u32string characters = codePoints(name);
    const std::u32string wanted = codePoints(pattern);
    const std::u32string anyExtension = U".*";
    const bool endsInAnyExtension = wanted.size() >= anyExtension.size()
        && wanted.compare(wanted.size() - anyExtension.size(), anyExtension.size(), anyExtension)
            == 0;
    // "a.*" matches "a.txt" on the first try, and "a" on the second, with the pattern cut to "a".
    return matches(wanted, characters)
        || (endsInAnyExtension
            && matches(wanted.substr(0, wanted.size() - anyExtension.size()), characters));
}

std::vector<std::string> expandWildcards(const std::vector<std::string>& paths,
                                         const FolderNames& namesIn)
{
    std::vector<std::string> expanded;
    for (const std::string& path : paths) {
        const bool pattern = path.find_first_of("*?", lastPartStart(path)) != std::string::npos;
        const std::vector<std::string> found =
            pattern ? matchesOf(path, namesIn) : std::vector<std::string>{};
        if (found.empty())
            expanded.push_back(path);
        else
            expanded.insert(expanded.end(), found.begin(), found.end());
    }
    return expanded;
}
