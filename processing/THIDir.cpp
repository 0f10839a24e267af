#include "processing/THIDir.h"

#include <windows.h>

#include <string>

TData THIDir::Folder()
{
    char path[512];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    return TData(folder.substr(0, folder.rfind('\\') + 1));
}
