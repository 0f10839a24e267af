#include "tool/platform/windows/FolderEntries.h"

#include <cstdint>
#include <vector>

namespace platform {

EntriesEnd readFolderEntries(const DirectoryQuery& query, const EntryTaker& take)
{
    // 64 KB is the most a share answers one query with; the entries are
    // 8-byte aligned.
    std::vector<std::uint64_t> buffer(64 * 1024 / sizeof(std::uint64_t));
    const DWORD size = static_cast<DWORD>(buffer.size() * sizeof(std::uint64_t));
    FILE_INFO_BY_HANDLE_CLASS batch = FileIdBothDirectoryRestartInfo;
    bool first = true;
    while (query(batch, buffer.data(), size)) {
        batch = FileIdBothDirectoryInfo;
        first = false;
        const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
        for (DWORD at = 0;;) {
            const auto& found = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes + at);
            const std::wstring name(found.FileName, found.FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..")
                take(found, name);
            if (found.NextEntryOffset == 0)
                break;
            at += found.NextEntryOffset;
        }
    }
    const DWORD error = GetLastError();
    // A drive's root holds no "." and "..": empty, its first query finds
    // nothing.
    if (error == ERROR_NO_MORE_FILES || (first && error == ERROR_FILE_NOT_FOUND))
        return {};
    return {error, first};
}

}  // namespace platform
