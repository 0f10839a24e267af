#include "processing/THIDir.h"

#include <windows.h>

#include <string>

namespace {

// More than any path can take: 32767 UTF-16 units, at most three bytes each.
const size_t kLongestPath = 3 * 32767 + 1;
// The most bytes one character takes in a multi-byte code page.
const size_t kLongestCharacter = 4;

}  // namespace

TData THIDir::Folder()
{
    // The path is fetched whole, however long in bytes: with the UTF-8 code
    // page a path of MAX_PATH characters can take three times as many bytes.
    // A cut path fills the buffer, or (under Wine) stops short of it by the
    // bytes of a character that did not fit, so only a path that leaves more
    // room than the longest character takes is known to be whole.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length + kLongestCharacter < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() > kLongestPath)
            return TData(std::string());  // no whole path to be had
        path.resize(path.size() * 2);
    }
    return TData(path.substr(0, path.rfind('\\') + 1));
}
