/*
 * Finds a text among the running executable's own resources and returns a copy of it as a string.
 */
#include "win32/TextResource.h"

#include <windows.h>

namespace {

const WORD kTextResourceType = 100;

}  // namespace

std::string loadTextResource(const char* name)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name, MAKEINTRESOURCEA(kTextResourceType));
    if (!resource)
        return {};
    // Resources are mapped with the module: nothing to release.
    HGLOBAL loaded = LoadResource(module, resource);
    const auto* bytes = static_cast<const char*>(loaded ? LockResource(loaded) : nullptr);
    if (!bytes)
        return {};
    const std::string whole(bytes, SizeofResource(module, resource));
    // Without a NUL, find returns npos and substr keeps all the bytes.
    return whole.substr(0, whole.find('\0'));
}
