#include "tool/platform/ExtendedPath.h"

#include <algorithm>
#include <vector>

namespace {

const std::string kExtended = "\\\\?\\";
const std::string kDevice = "\\\\.\\";

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// "C:..." : a drive, with or without a separator after it.
bool namesDrive(const std::string& text)
{
    return text.size() >= 2 && isLetter(text[0]) && text[1] == ':';
}

// An absolute path as Windows reads it: the root that ".." cannot climb
// above, already in the extended form ("\\?\C:\", "\\?\UNC\server\share\"),
// and the names below it.
struct Absolute {
    std::string root;
    std::vector<std::string> names;
};

// The next name of text (backslashes only) from position at, moving at
// past it and its separator.
std::string nextName(const std::string& text, std::size_t& at)
{
    const std::size_t end = std::min(text.find('\\', at), text.size());
    std::string name = text.substr(at, end - at);
    at = std::min(end + 1, text.size());
    return name;
}

// Walks down the names of relative from where names stands, as the user
// meant them: "." stays, ".." goes up (never above the root), empty names
// between doubled separators are no names. Anything else, trailing dots and
// spaces included, is a name as it is.
void walk(std::vector<std::string>& names, const std::string& relative)
{
    for (std::size_t at = 0; at < relative.size();) {
        const std::string name = nextName(relative, at);
        if (name.empty() || name == ".")
            continue;
        if (name != "..")
            names.push_back(name);
        else if (!names.empty())
            names.pop_back();
    }
}

// The root of a path that begins with one (backslashes only): a drive, a
// share, or the first name after an extended prefix (a drive or a volume).
// Nothing for a relative path.
std::optional<Absolute> absoluteOf(const std::string& text)
{
    std::size_t at = 0;
    Absolute absolute;
    if (startsWith(text, kExtended)) {
        at = kExtended.size();
        std::string first = nextName(text, at);
        if (first.size() == 3 && upperAscii(first[0]) == 'U' && upperAscii(first[1]) == 'N'
            && upperAscii(first[2]) == 'C') {
            first += '\\' + nextName(text, at);
            first += '\\' + nextName(text, at);
        }
        absolute.root = kExtended + first + '\\';
    } else if (startsWith(text, "\\\\")) {
        at = 2;
        const std::string server = nextName(text, at);
        absolute.root = kExtended + "UNC\\" + server + '\\' + nextName(text, at) + '\\';
    } else if (namesDrive(text) && text.size() >= 3 && text[2] == '\\') {
        at = 3;
        absolute.root = kExtended + text.substr(0, 2) + '\\';
    } else {
        return std::nullopt;
    }
    walk(absolute.names, text.substr(at));
    return absolute;
}

bool isDrive(const std::string& root, char letter)
{
    return root.size() == kExtended.size() + 3
        && upperAscii(root[kExtended.size()]) == upperAscii(letter)
        && root[kExtended.size() + 1] == ':';
}

// The current folder as the system gave it, as an absolute path if it is one.
std::optional<Absolute> absoluteFolder(std::string folder)
{
    std::replace(folder.begin(), folder.end(), '/', '\\');
    return absoluteOf(folder);
}

bool isOtherDrive(const std::string& relative, const Absolute& current)
{
    return namesDrive(relative) && !isDrive(current.root, relative[0]);
}

// Where a relative path starts: the current folder, its root for a path
// that starts with a separator, and for a path on another drive ("D:foo")
// that drive's root (the caller gives the drive's own current folder when
// it knows one).
Absolute startOf(const std::string& relative, Absolute current)
{
    if (!relative.empty() && relative[0] == '\\')
        current.names.clear();
    else if (isOtherDrive(relative, current))
        current = {kExtended + relative.substr(0, 2) + '\\', {}};
    return current;
}

std::string textOf(const Absolute& absolute, bool endsInSeparator)
{
    std::string text = absolute.root;
    for (const std::string& name : absolute.names)
        text += name + '\\';
    if (!absolute.names.empty() && !endsInSeparator)
        text.pop_back();
    return text;
}

}  // namespace

std::optional<std::string> extendedPath(const std::string& path, const std::string& currentFolder)
{
    if (path.empty() || startsWith(path, kExtended))
        return path;
    std::string text = path;
    std::replace(text.begin(), text.end(), '/', '\\');
    // "//?/C:/..." is the extended form too, written with the other slash.
    if (startsWith(text, kExtended))
        return text;
    if (startsWith(text, kDevice) || text == "\\\\." || text == "\\\\?")
        return std::nullopt;
    const bool endsInSeparator = text.back() == '\\';
    if (const auto absolute = absoluteOf(text))
        return textOf(*absolute, endsInSeparator);

    const auto currentAbsolute = absoluteFolder(currentFolder);
    if (!currentAbsolute)
        return text;  // no folder to start from: Windows has the last word
    Absolute absolute = startOf(text, *currentAbsolute);
    walk(absolute.names, namesDrive(text) ? text.substr(2) : text);
    return textOf(absolute, endsInSeparator);
}

std::optional<char> otherDrive(const std::string& path, const std::string& currentFolder)
{
    const auto current = absoluteFolder(currentFolder);
    const bool relative = !(path.size() >= 3 && (path[2] == '\\' || path[2] == '/'));
    if (current && relative && isOtherDrive(path, *current))
        return upperAscii(path[0]);
    return std::nullopt;
}
