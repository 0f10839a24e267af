// A folder's listing through its handle, with batches made up: what a
// failure part-way leaves, which no file system under Wine shows.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tool/platform/windows/FolderEntries.h"

namespace {

using platform::EntriesEnd;

// A batch as Windows lays it out: entries 8-byte aligned, each pointing to
// the next.
std::vector<std::uint64_t> batchOf(const std::vector<std::wstring>& names)
{
    // Storage in 64-bit words gives the 8-byte alignment. Words added by resize start as zero, so
    // an entry's NextEntryOffset stays 0 unless a later entry fills it in, and that 0 ends the
    // chain.
    std::vector<std::uint64_t> batch;
    std::size_t previous = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t at = batch.size() * sizeof(std::uint64_t);
        // The name runs on past the end of the fixed fields, so the size counts from where
        // FileName starts. A one-letter name takes 104 + 2 = 106 bytes, which the next line rounds
        // up to 14 words, or 112 bytes.
        const std::size_t size =
            offsetof(FILE_ID_BOTH_DIR_INFO, FileName) + names[i].size() * sizeof(wchar_t);
        // Growing may move the storage, so the pointers are taken afresh after it, and the
        // previous entry is remembered as an offset, not as a pointer.
        batch.resize(batch.size() + (size + 7) / 8);
        auto* bytes = reinterpret_cast<unsigned char*>(batch.data());
        auto* entry = reinterpret_cast<FILE_ID_BOTH_DIR_INFO*>(bytes + at);
        // The length is in bytes, not characters, and no terminating NUL is written: a reader must
        // go by the length alone.
        entry->FileNameLength = static_cast<DWORD>(names[i].size() * sizeof(wchar_t));
        std::memcpy(entry->FileName, names[i].data(), entry->FileNameLength);
        // The offset is relative to the previous entry, not to the start of the batch, and can be
        // known only once the next entry has its place.
        if (i > 0)
            reinterpret_cast<FILE_ID_BOTH_DIR_INFO*>(bytes + previous)->NextEntryOffset =
                static_cast<DWORD>(at - previous);
        previous = at;
    }
    return batch;
}

// One listing as a script: the batches are handed out in order, then the query fails with
// endsWith. The names taken must leave out "." and "..", even when a batch holds them.
struct ListingCase {
    const char* name;
    std::vector<std::vector<std::wstring>> batches;
    DWORD endsWith;  // the error of the query after the last batch
    std::vector<std::wstring> taken;
    // The error is 0 when the listing simply ran out, which includes ERROR_FILE_NOT_FOUND on the
    // first query. The flag is true only for a real failure with no batch read before it.
    EntriesEnd end;
};

TEST(FolderEntries, EveryEntryBeforeAFailureIsKeptAndTheFailureSaid)
{
    const ListingCase cases[] = {
        {"read to its end",
         {{L".", L"..", L"a.djvu"}, {L"b"}},
         ERROR_NO_MORE_FILES,
         {L"a.djvu", L"b"},
         {0, false}},
        {"an empty drive's root", {}, ERROR_FILE_NOT_FOUND, {}, {0, false}},
        {"the share dropped after a batch",
         {{L".", L"..", L"a.djvu", L"b.djvu"}},
         ERROR_NETNAME_DELETED,
         {L"a.djvu", L"b.djvu"},
         {ERROR_NETNAME_DELETED, false}},
        {"the share dropped after two",
         {{L"a.djvu"}, {L"b.djvu"}},
         ERROR_UNEXP_NET_ERR,
         {L"a.djvu", L"b.djvu"},
         {ERROR_UNEXP_NET_ERR, false}},
        {"not listed at all", {}, ERROR_ACCESS_DENIED, {}, {ERROR_ACCESS_DENIED, true}},
    };
    for (const ListingCase& each : cases) {
        std::size_t next = 0;
        std::vector<FILE_INFO_BY_HANDLE_CLASS> asked;
        std::vector<std::wstring> taken;
        const EntriesEnd end = platform::readFolderEntries(
            [&](FILE_INFO_BY_HANDLE_CLASS batch, void* buffer, DWORD size) {
                // Noted before the outcome is decided, so the failing query counts too: two
                // batches make at least three queries, and no batches still make one.
                asked.push_back(batch);
                if (next == each.batches.size()) {
                    SetLastError(each.endsWith);
                    return FALSE;
                }
                const std::vector<std::uint64_t> made = batchOf(each.batches[next++]);
                EXPECT_LE(made.size() * sizeof(std::uint64_t), size);
                std::memcpy(buffer, made.data(), made.size() * sizeof(std::uint64_t));
                return TRUE;
            },
            [&](const FILE_ID_BOTH_DIR_INFO&, const std::wstring& name) { taken.push_back(name); });
        EXPECT_EQ(each.taken, taken) << each.name;
        EXPECT_EQ(each.end.error, end.error) << each.name;
        EXPECT_EQ(each.end.beforeAnyBatch, end.beforeAnyBatch) << each.name;
        // The first query starts the listing from its start; the rest go on.
        ASSERT_FALSE(asked.empty()) << each.name;
        EXPECT_EQ(FileIdBothDirectoryRestartInfo, asked.front()) << each.name;
        for (std::size_t i = 1; i < asked.size(); ++i)
            EXPECT_EQ(FileIdBothDirectoryInfo, asked[i]) << each.name;
    }
}

}  // namespace
