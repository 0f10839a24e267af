/*
 * Counts the lines of a text resource in the running executable. The text is first copied up to
 * its NUL, then walked from one CR to the next; a resource that cannot be found or loaded gives
 * empty text and so 0 lines.
 */
#include "options/TextResource.h"

#include <windows.h>

#include <string>

namespace {

const WORD kTextResourceType = 100;

std::string loadText(const char* name)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name, MAKEINTRESOURCEA(kTextResourceType));
    if (!resource)
        return {};
    HGLOBAL loaded = LoadResource(module, resource);
    const auto* data = static_cast<const char*>(loaded ? LockResource(loaded) : nullptr);
    if (!data)
        return {};
    // The text ends at its NUL, or at the end of the resource if it has none.
    const std::string whole(data, SizeofResource(module, resource));
    return whole.substr(0, whole.find('\0'));
}

}  // namespace

size_t textResourceLineCount(const char* name)
{
    const std::string text = loadText(name);
    size_t lines = 0;
    size_t start = 0;
    // A break at the very end opens no further line: "a\r\n" counts 1, "a\r\nb" counts 2.
    while (start < text.size()) {
        ++lines;
        const size_t end = text.find('\r', start);
        if (end == std::string::npos)
            break;
        start = end + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}
