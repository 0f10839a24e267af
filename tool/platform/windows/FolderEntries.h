#pragma once

// A folder's entries as Windows gives them, batch after batch, each batch
// asked for through the folder's handle. Apart from the handle so that what
// a listing that fails part-way leaves can be shown with batches made up:
// the file systems that Wine reaches never fail one.

#include <windows.h>

#include <functional>
#include <string>

namespace platform {

// Fills the buffer with the next batch of entries, or the first with
// FileIdBothDirectoryRestartInfo, as GetFileInformationByHandleEx does.
using DirectoryQuery = std::function<BOOL(FILE_INFO_BY_HANDLE_CLASS, void*, DWORD)>;
using EntryTaker = std::function<void(const FILE_ID_BOTH_DIR_INFO&, const std::wstring& name)>;

// How a listing ended: error is 0 when the folder was read to its end.
struct EntriesEnd {
    DWORD error = 0;
    bool beforeAnyBatch = false;  // the folder could not be listed at all
};

// Hands every entry but "." and ".." to take, in the order Windows gives
// them; those of the batches before a failure are all handed over.
EntriesEnd readFolderEntries(const DirectoryQuery& query, const EntryTaker& take);

}  // namespace platform
