#pragma once
// An executable's version information, read the way Explorer reads it.

#include <windows.h>

#include <string>

class VersionInfo {
public:
    explicit VersionInfo(const std::string& file)
        : block_(GetFileVersionInfoSizeA(file.c_str(), nullptr), '\0')
    {
        if (block_.empty()
            || !GetFileVersionInfoA(file.c_str(), 0, static_cast<DWORD>(block_.size()),
                                    block_.data()))
            block_.clear();
    }

    bool found() const { return !block_.empty(); }

    // A value of the US English block, "(missing)" when there is none.
    std::string text(const char* name) const
    {
        char* value = nullptr;
        UINT length = 0;
        const std::string key = std::string("\\StringFileInfo\\040904E4\\") + name;
        if (!found()
            || !VerQueryValueA(block_.data(), key.c_str(), reinterpret_cast<void**>(&value),
                               &length))
            return "(missing)";
        return value;
    }

    // The numeric file version's upper half: major << 16 | minor.
    DWORD fileVersionHigh() const
    {
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        if (!found()
            || !VerQueryValueA(block_.data(), "\\", reinterpret_cast<void**>(&fixed), &length))
            return 0;
        return fixed->dwFileVersionMS;
    }

private:
    std::string block_;
};
