#include "tool/platform/ReparsePoint.h"

#include <cctype>

namespace {

// Windows writes a volume's name with "Volume" capitalised; nothing stops
// another writer from spelling it otherwise, and Windows reads it either way.
bool namesVolume(const std::string& name)
{
    const std::string prefix = "\\??\\volume{";
    if (name.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

ReparseKind reparseKind(std::uint32_t tag, const std::string& substituteName)
{
    if (tag == 0)
        return ReparseKind::Link;
    if (tag == kMountPointTag)
        return namesVolume(substituteName) ? ReparseKind::Folder : ReparseKind::Link;
    return (tag & kNameSurrogateBit) != 0 ? ReparseKind::Link : ReparseKind::Folder;
}
