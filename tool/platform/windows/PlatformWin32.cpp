// The tool's operating-system interface on Windows: the wide command line
// and wide file calls, so that any Unicode path works whatever the ANSI
// code page; UTF-8 inside the tool. Every path reaches Windows in the
// extended form, so that Windows takes each name as it is. Files and
// folders are opened through ntdll, which alone opens a name relative to a
// folder held open.

#include <windows.h>

#include <winioctl.h>
#include <winternl.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "tool/platform/ConsoleText.h"
#include "tool/platform/ExtendedPath.h"
#include "tool/platform/Interruptions.h"
#include "tool/platform/Platform.h"
#include "tool/platform/ReparsePoint.h"
#include "tool/platform/SystemMessage.h"
#include "tool/platform/WindowsCommandLine.h"
#include "tool/platform/windows/FolderEntries.h"
#include "win32/Handle.h"

namespace platform {

namespace {

std::wstring wide(const std::string& text)
{
    if (text.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        length);
    return result;
}

std::string utf8(const wchar_t* text)
{
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
    result.pop_back();  // the terminating zero
    return result;
}

std::string currentFolder()
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(size, L'\0');
    folder.resize(GetCurrentDirectoryW(size, folder.data()));
    return utf8(folder.c_str());
}

// Where a relative path starts. A path on another drive ("D:name") starts
// in the folder that cmd.exe last used on that drive, which it leaves in
// the variable "=D:" for the programs it starts, as Windows reads it.
std::string startFolder(const std::string& path)
{
    const std::string current = currentFolder();
    const std::optional<char> drive = otherDrive(path, current);
    if (!drive)
        return current;
    const wchar_t variable[] = {L'=', static_cast<wchar_t>(*drive), L':', L'\0'};
    const DWORD size = GetEnvironmentVariableW(variable, nullptr, 0);
    if (size == 0)
        return current;
    std::wstring folder(size, L'\0');
    folder.resize(GetEnvironmentVariableW(variable, folder.data(), size));
    return utf8(folder.c_str());
}

// The path as ntdll is given it: the extended form "\\?\C:\..." is the
// system's own "\??\C:\...". Nothing for a device path, which is refused.
std::optional<std::wstring> systemPath(const std::string& path)
{
    std::optional<std::string> extended = extendedPath(path, startFolder(path));
    if (!extended)
        return std::nullopt;
    if (extended->rfind("\\\\?\\", 0) == 0)
        (*extended)[1] = '?';
    return wide(*extended);
}

// The system's words for an error.
std::string systemMessage(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const std::string message = length > 0 ? messageClause(utf8(text)) : std::string();
    LocalFree(text);
    return message.empty() ? "error " + std::to_string(error) : message;
}

FileId idOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {info.dwVolumeSerialNumber,
            (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// A folder held open: what it holds is opened relative to it, so that a
// folder swapped for a junction after it was opened cannot lead the search
// elsewhere, and a path may be as deep as the file system goes.
class WindowsFolder : public Folder {
public:
    WindowsFolder(UniqueHandle handle, FileId id) : handle_(std::move(handle)), id_(id) {}
    HANDLE handle() const { return handle_.get(); }
    FileId id() const override { return id_; }

private:
    UniqueHandle handle_;
    FileId id_;
};

// How a name is opened, in NtCreateFile's terms. Without
// FILE_SYNCHRONOUS_IO_NONALERT in options, the handle is for overlapped
// use.
struct Access {
    ACCESS_MASK rights;
    ULONG sharing;
    ULONG options;
};
constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr Access kFolderAccess{FILE_LIST_DIRECTORY | FILE_TRAVERSE, kShareAll,
                               FILE_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT};

constexpr NTSTATUS kFileIsAFolder = static_cast<NTSTATUS>(0xC00000BAL);
constexpr NTSTATUS kNotAFolder = static_cast<NTSTATUS>(0xC0000103L);
constexpr NTSTATUS kNameInvalid = static_cast<NTSTATUS>(0xC0000033L);

struct Opening {
    UniqueHandle handle;
    NTSTATUS status = 0;
    bool devicePath = false;
    DWORD error() const { return RtlNtStatusToDosError(status); }
};

// name in the folder held by folder, or a path of the system's own form
// when folder is null.
Opening openName(HANDLE folder, const std::wstring& name, const Access& access)
{
    Opening opening;
    const std::size_t bytes = name.size() * sizeof(wchar_t);
    if (bytes > 0xFFFE) {  // longer than any name the system takes
        opening.status = kNameInvalid;
        return opening;
    }
    UNICODE_STRING text;
    text.Buffer = const_cast<wchar_t*>(name.c_str());
    text.Length = static_cast<USHORT>(bytes);
    text.MaximumLength = static_cast<USHORT>(bytes);
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK done{};
    HANDLE handle = nullptr;
    opening.status = NtCreateFile(&handle, access.rights | SYNCHRONIZE | FILE_READ_ATTRIBUTES,
                                  &attributes, &done, nullptr, FILE_ATTRIBUTE_NORMAL,
                                  access.sharing, FILE_OPEN, access.options, nullptr, 0);
    if (opening.status >= 0)
        opening.handle.reset(handle);
    return opening;
}

Opening open(const Place& place, const Access& access)
{
    if (place.folder)
        return openName(static_cast<const WindowsFolder&>(*place.folder).handle(), wide(place.name),
                        access);
    const std::optional<std::wstring> path = systemPath(place.name);
    if (!path) {
        Opening refused;
        refused.devicePath = true;
        return refused;
    }
    return openName(nullptr, *path, access);
}

OVERLAPPED at(std::uint64_t offset)
{
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

// ReadFile and WriteFile may move fewer bytes than asked: go on until all
// count bytes have moved. step(done, chunk, moved) moves up to chunk bytes.
template <typename Step>
bool moveAll(std::size_t count, Step step)
{
    for (std::size_t done = 0; done < count;) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 0x40000000));
        DWORD moved = 0;
        if (!step(done, chunk, moved) || moved == 0)
            return false;
        done += moved;
    }
    return true;
}

// Positional reads and writes on a handle opened for overlapped use, so that
// several threads may read one file at once (a handle opened for ordinary
// use does one thing at a time), each waiting for its own.
class WindowsFile : public RandomAccessFile {
public:
    // The size when known already; otherwise found when first asked for.
    WindowsFile(UniqueHandle handle, std::optional<std::uint64_t> size)
        : handle_(std::move(handle)), size_(size)
    {
    }

    std::uint64_t size() const override
    {
        if (!size_) {
            LARGE_INTEGER found{};
            size_ = GetFileSizeEx(handle_.get(), &found)
                ? static_cast<std::uint64_t>(found.QuadPart)
                : 0;
        }
        return *size_;
    }

    bool readAt(std::uint64_t offset, void* into, std::size_t count) override
    {
        auto* bytes = static_cast<char*>(into);
        return moveAll(count, [&](std::size_t done, DWORD chunk, DWORD& moved) {
            return transfer(offset + done, moved, [&](OVERLAPPED& position) {
                return ReadFile(handle_.get(), bytes + done, chunk, nullptr, &position);
            });
        });
    }

    bool writeAt(std::uint64_t offset, const void* from, std::size_t count) override
    {
        const auto* bytes = static_cast<const char*>(from);
        return moveAll(count, [&](std::size_t done, DWORD chunk, DWORD& moved) {
            return transfer(offset + done, moved, [&](OVERLAPPED& position) {
                return WriteFile(handle_.get(), bytes + done, chunk, nullptr, &position);
            });
        });
    }

    bool flush() override { return FlushFileBuffers(handle_.get()) != 0; }

    bool close() override { return CloseHandle(handle_.release()) != 0; }

private:
    template <typename Start>
    bool transfer(std::uint64_t offset, DWORD& moved, Start start)
    {
        OVERLAPPED position = at(offset);
        const UniqueHandle finished(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!finished)
            return false;
        position.hEvent = finished.get();
        if (!start(position) && GetLastError() != ERROR_IO_PENDING)
            return false;
        return GetOverlappedResult(handle_.get(), &position, &moved, TRUE) != 0;
    }

    UniqueHandle handle_;
    mutable std::optional<std::uint64_t> size_;
};

OpenFailure failureOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DELETE_PENDING:
    // Drives and shares that are not there.
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    // Names no file can have: characters Windows refuses (a wildcard that
    // matched nothing), a name longer than the file system keeps, a file
    // named as a folder on the way. No path of the extended form is too
    // long to be tried, so length is never the cause.
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return OpenFailure::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
        return OpenFailure::ReadOnly;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:  // another program maps it into its memory
        return OpenFailure::Locked;
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_NO_SYSTEM_RESOURCES:
        return OpenFailure::Exhausted;
    default:
        return OpenFailure::Other;
    }
}

// A folder opened as a file is told apart by its status: its error is the
// same as a read-only file's.
OpenFailure failureOf(const Opening& opening)
{
    if (opening.devicePath)
        return OpenFailure::DevicePath;
    if (opening.status == kFileIsAFolder)
        return OpenFailure::Folder;
    return failureOf(opening.error());
}

// The substitute name of the reparse point held by handle (UTF-8), from the
// layout Windows gives junctions and mount points; empty when it cannot be
// read.
std::string substituteName(HANDLE handle)
{
    constexpr std::size_t kMostReparseData = 16 * 1024;
    constexpr std::size_t kPathsStart = 16;  // tag, lengths, offsets
    std::vector<unsigned char> data(kMostReparseData);
    DWORD got = 0;
    if (!DeviceIoControl(handle, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                         static_cast<DWORD>(data.size()), &got, nullptr)
        || got < kPathsStart)
        return {};
    WORD offset = 0;
    WORD length = 0;
    std::memcpy(&offset, data.data() + 8, sizeof offset);
    std::memcpy(&length, data.data() + 10, sizeof length);
    if (kPathsStart + offset + length > got)
        return {};
    std::wstring name(length / sizeof(wchar_t), L'\0');
    std::memcpy(name.data(), data.data() + kPathsStart + offset, name.size() * sizeof(wchar_t));
    return utf8(name.c_str());
}

// What a folder entry with the reparse attribute is: the mount-point tag
// needs the name it stands for, read from the entry itself.
ReparseKind entryKind(HANDLE folder, const std::wstring& name, std::uint32_t tag)
{
    if (tag != kMountPointTag)
        return reparseKind(tag, {});
    const Opening entry = openName(
        folder, name, {0, kShareAll, FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT});
    return reparseKind(tag, entry.handle ? substituteName(entry.handle.get()) : std::string());
}

// Why the last write failed, in words.
std::string writeFailure()
{
    switch (GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "the disk is full";
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
        return "nobody reads it any more (the pipe is closed)";
    default:
        return systemMessage(GetLastError());
    }
}

std::string writeAll(DWORD which, const std::string& text)
{
    const HANDLE stream = GetStdHandle(which);
    DWORD mode = 0;  // only a console has one
    const StreamText written = streamText(text, GetConsoleMode(stream, &mode) != 0);
    for (const std::u16string& piece : written.pieces) {
        const std::wstring units(piece.begin(), piece.end());
        if (!moveAll(units.size(), [&](std::size_t done, DWORD chunk, DWORD& moved) {
                return WriteConsoleW(stream, units.data() + done, chunk, &moved, nullptr) != 0;
            }))
            return writeFailure();
    }
    const bool sent =
        moveAll(written.bytes.size(), [&](std::size_t done, DWORD chunk, DWORD& moved) {
            return WriteFile(stream, written.bytes.data() + done, chunk, &moved, nullptr) != 0;
        });
    return sent ? std::string() : writeFailure();
}

std::atomic<Interruption>* interruptionLevel = nullptr;
std::atomic<std::int64_t> firstInterruption{kNoInterruptionYet};

BOOL WINAPI onConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        // The first asks the run to wind down; a later one to end at once.
        interrupt(*interruptionLevel, firstInterruption,
                  static_cast<std::int64_t>(GetTickCount64()));
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_SHUTDOWN_EVENT: {
        // Closing the console or shutting down winds the run down as a
        // first Ctrl-C does: ending at once would cut short the documents
        // being written. The process ends when this returns: wait here
        // while the run finishes them (the system allows a few seconds).
        std::int64_t unset = kNoInterruptionYet;
        firstInterruption.compare_exchange_strong(unset,
                                                  static_cast<std::int64_t>(GetTickCount64()));
        raiseInterruption(*interruptionLevel, Interruption::WindDown);
        Sleep(INFINITE);
        return TRUE;
    }
    case CTRL_LOGOFF_EVENT:
        // Sent to console programs whoever logs off, another user too (a
        // program started by a service sees every log-off); Windows ends
        // the processes of the user who logs off itself. Handled, so that
        // the default handler does not end the run.
        return TRUE;
    default:
        return FALSE;
    }
}

class HandleStream : public ByteStream {
public:
    HandleStream(HANDLE handle, UniqueHandle owned, const std::function<bool()>& giveUp)
        : handle_(handle), owned_(std::move(owned)), giveUp_(giveUp)
    {
    }

    long long read(void* buffer, std::size_t count) override
    {
        // A pipe is read only once it holds something, so that a run told to
        // stop is not held by a writer that has nothing more to say.
        if (GetFileType(handle_) == FILE_TYPE_PIPE) {
            DWORD waiting = 0;
            while (PeekNamedPipe(handle_, nullptr, 0, nullptr, &waiting, nullptr) && waiting == 0) {
                if (giveUp_())
                    return 0;
                Sleep(20);
            }
        }
        DWORD got = 0;
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count, 0x40000000));
        if (ReadFile(handle_, buffer, asked, &got, nullptr))
            return got;
        // A pipe whose writer has gone has simply ended.
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }

private:
    HANDLE handle_;
    UniqueHandle owned_;
    std::function<bool()> giveUp_;
};

}  // namespace

std::vector<std::string> arguments(int, char**)
{
    // The narrow argv would have lost every character outside the ANSI
    // code page. Wildcards are expanded by the run, once the options are
    // read: a name they match is a path whatever its first character.
    return commandLineArguments(utf8(GetCommandLineW()));
}

const char* lineEnd() { return "\r\n"; }

std::string writeOutput(const std::string& text) { return writeAll(STD_OUTPUT_HANDLE, text); }

std::string writeError(const std::string& text) { return writeAll(STD_ERROR_HANDLE, text); }

bool errorIsTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

void watchInterruptions(std::atomic<Interruption>& level)
{
    interruptionLevel = &level;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void prepareRun() {}

// Windows limits a process's handles only by its memory.
std::size_t openFileBudget() { return 1 << 16; }

std::string exhaustedText() { return "the system has no handles to spare"; }

void endProcess(int status)
{
    CloseHandle(GetStdHandle(STD_OUTPUT_HANDLE));
    CloseHandle(GetStdHandle(STD_ERROR_HANDLE));
    ExitProcess(static_cast<UINT>(status));
}

PathKind pathKind(const Place& place)
{
    const Opening opening = open(place, {0, kShareAll, 0});
    if (opening.devicePath)
        return PathKind::Other;
    if (!opening.handle) {
        // Missing names and refused permissions are reported when the path
        // is opened as a file; a failure of the system itself is not one.
        return failureOf(opening) == OpenFailure::Other ? PathKind::Unknown : PathKind::Missing;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(opening.handle.get(), &info))
        return PathKind::Unknown;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return PathKind::Folder;
    return GetFileType(opening.handle.get()) == FILE_TYPE_DISK ? PathKind::File : PathKind::Other;
}

OpenedFile openFile(const Place& place, bool forWriting)
{
    OpenedFile opened;
    // Nobody else may write while the tool patches the file; others may
    // read meanwhile. While the tool only reads, others may also write (its
    // own writing of another document that shares the file among them):
    // each byte is checked again before it is changed.
    const DWORD sharing = forWriting ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    Opening opening = open(
        place, {GENERIC_READ | (forWriting ? GENERIC_WRITE : 0), sharing, FILE_NON_DIRECTORY_FILE});
    if (!opening.handle) {
        opened.failure = failureOf(opening);
        if (opened.failure == OpenFailure::Other)
            opened.reason = systemMessage(opening.error());
        return opened;
    }
    UniqueHandle handle = std::move(opening.handle);
    if (GetFileType(handle.get()) != FILE_TYPE_DISK) {
        opened.failure = OpenFailure::Other;
        return opened;
    }
    if (forWriting) {
        // Asking about the file would cost a share another round trip; every
        // byte is checked before it is changed, which nothing but the file
        // that was read passes.
        opened.file = std::make_unique<WindowsFile>(std::move(handle), std::nullopt);
        return opened;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.get(), &info)) {
        opened.failure = OpenFailure::Other;
        opened.reason = systemMessage(GetLastError());
        return opened;
    }
    const std::uint64_t size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    opened.file = std::make_unique<WindowsFile>(std::move(handle), size);
    opened.id = idOf(info);
    opened.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    opened.manyNames = info.nNumberOfLinks > 1;
    return opened;
}

OpenFailure writability(const Place& place)
{
    // Asks for writing as the real run would, sharing everything so that
    // nobody else is disturbed; nothing is written.
    const Opening opening = open(place, {GENERIC_WRITE, kShareAll, FILE_NON_DIRECTORY_FILE});
    return opening.handle ? OpenFailure::None : failureOf(opening);
}

namespace {

// A folder that a listing found, opened as the reparse point it may be by
// now: a link is refused, and a folder kept in a special way is opened as
// what it stands for. Folders that are no reparse points come back as they
// were opened.
Opening openUnfollowed(const Place& place, OpenFailure& failure)
{
    Access unfollowed = kFolderAccess;
    unfollowed.options |= FILE_OPEN_REPARSE_POINT;
    Opening opening = open(place, unfollowed);
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!opening.handle
        || !GetFileInformationByHandleEx(opening.handle.get(), FileAttributeTagInfo, &tag,
                                         sizeof tag)
        || !(tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return opening;
    const std::string substitute =
        tag.ReparseTag == kMountPointTag ? substituteName(opening.handle.get()) : std::string();
    if (reparseKind(tag.ReparseTag, substitute) == ReparseKind::Link) {
        failure = OpenFailure::Link;
        return {};
    }
    // A volume's mount point is opened as the volume it names, never by a
    // path that could have changed since.
    if (tag.ReparseTag == kMountPointTag)
        return openName(nullptr, wide(substitute), kFolderAccess);
    // Cloud files and the like fill in a folder only when it is opened as
    // itself; opened again by its name, it must still be the same folder.
    BY_HANDLE_FILE_INFORMATION before{};
    BY_HANDLE_FILE_INFORMATION after{};
    Opening itself = open(place, kFolderAccess);
    if (itself.handle
        && (!GetFileInformationByHandle(opening.handle.get(), &before)
            || !GetFileInformationByHandle(itself.handle.get(), &after)
            || !(idOf(before) == idOf(after)))) {
        failure = OpenFailure::Link;
        return {};
    }
    return itself;
}

}  // namespace

FolderHandle openFolder(const Place& place, bool followLink, OpenFailure& failure)
{
    failure = OpenFailure::None;
    Opening opening = followLink ? open(place, kFolderAccess) : openUnfollowed(place, failure);
    if (failure != OpenFailure::None)
        return nullptr;
    if (!opening.handle) {
        failure = opening.status == kNotAFolder ? OpenFailure::Other : failureOf(opening);
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(opening.handle.get(), &info)) {
        failure = failureOf(GetLastError());
        return nullptr;
    }
    return std::make_shared<WindowsFolder>(std::move(opening.handle), idOf(info));
}

ListingEnd listFolder(const Folder& folder, const FileFilter& wanted,
                      std::vector<FolderEntry>& entries)
{
    entries.clear();
    const HANDLE handle = static_cast<const WindowsFolder&>(folder).handle();
    // The listing goes through the folder's own handle, from its start, so
    // that it lists the folder that was opened and checked.
    const EntriesEnd read = readFolderEntries(
        [handle](FILE_INFO_BY_HANDLE_CLASS batch, void* buffer, DWORD size) {
            return GetFileInformationByHandleEx(handle, batch, buffer, size);
        },
        [&](const FILE_ID_BOTH_DIR_INFO& found, const std::wstring& name) {
            const bool isFolder = (found.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            // A reparse point's tag comes in place of the size of its
            // extended attributes, which it cannot have.
            const bool reparse = (found.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            const std::uint32_t tag = reparse ? found.EaSize : 0;
            const std::string text = utf8(name.c_str());
            // Links and junctions to folders could lead the search round
            // in a circle.
            if (isFolder && !(reparse && entryKind(handle, name, tag) == ReparseKind::Link))
                entries.push_back({text, true, false, {}});
            else if (!isFolder && wanted(text))
                entries.push_back(
                    {text, false, reparse && reparseKind(tag, {}) == ReparseKind::Link, {}});
        });
    ListingEnd end;
    if (read.error == 0)
        return end;
    if (read.beforeAnyBatch)
        end.failure = failureOf(read.error);
    end.reason = systemMessage(read.error);
    return end;
}

std::unique_ptr<ByteStream> openStream(const std::string& path, OpenFailure& failure,
                                       const std::function<bool()>& giveUp)
{
    if (path == "-")
        return std::make_unique<HandleStream>(GetStdHandle(STD_INPUT_HANDLE), UniqueHandle(),
                                              giveUp);
    Opening opening = open({nullptr, path},
                           {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            FILE_NON_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT});
    if (!opening.handle) {
        failure = failureOf(opening);
        return nullptr;
    }
    const HANDLE raw = opening.handle.get();
    return std::make_unique<HandleStream>(raw, std::move(opening.handle), giveUp);
}

CodePageText oemCodePage()
{
    // Refuses bytes that are no text of the code page (a multi-byte one may
    // have such), rather than guessing a name that would not be found.
    return [](const std::string& bytes) -> std::optional<std::string> {
        const int size = static_cast<int>(bytes.size());
        const int units =
            MultiByteToWideChar(CP_OEMCP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
        if (units <= 0)
            return std::nullopt;
        std::wstring text(static_cast<std::size_t>(units), L'\0');
        MultiByteToWideChar(CP_OEMCP, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), units);
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
        std::string result(static_cast<std::size_t>(length), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text.data(), units, result.data(), length, nullptr,
                            nullptr);
        return result;
    };
}

// A drive's colon ends a folder part too: a name found in "D:" is "D:name",
// in the current folder of drive D, where "D:\name" would be in its root.
bool isSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

char separator() { return '\\'; }

bool namesMayHoldCarriageReturn() { return false; }

}  // namespace platform
