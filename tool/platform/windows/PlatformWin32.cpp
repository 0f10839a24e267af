// The tool's operating-system interface on Windows: the wide command line
// and wide file calls, so that any Unicode path works whatever the ANSI
// code page; UTF-8 inside the tool. Every path reaches Windows in the
// extended form, so that Windows takes each name as it is.

#include <windows.h>

#include <algorithm>
#include <optional>

#include "tool/platform/ConsoleText.h"
#include "tool/platform/ExtendedPath.h"
#include "tool/platform/Interruptions.h"
#include "tool/platform/Platform.h"
#include "tool/platform/WindowsCommandLine.h"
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

// The path as Windows is given it; nothing for a device path, which is
// refused.
std::optional<std::wstring> windowsPath(const std::string& path)
{
    const std::optional<std::string> extended = extendedPath(path, startFolder(path));
    if (!extended)
        return std::nullopt;
    return wide(*extended);
}

// A folder as Windows reaches it: by its path in the extended form, which
// takes names of any length, so that nothing need be held open.
class WindowsFolder : public Folder {
public:
    WindowsFolder(std::wstring path, FileId id) : path_(std::move(path)), id_(id) {}
    const std::wstring& path() const { return path_; }
    FileId id() const override { return id_; }

private:
    std::wstring path_;
    FileId id_;
};

// A name in a folder; the extended form of a drive's root ends in its
// separator already.
std::wstring inFolder(const Folder& folder, const std::wstring& name)
{
    std::wstring path = static_cast<const WindowsFolder&>(folder).path();
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    return path + name;
}

std::optional<std::wstring> windowsPath(const Place& place)
{
    if (!place.folder)
        return windowsPath(place.name);
    return inFolder(*place.folder, wide(place.name));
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

OpenFailure failureOf(DWORD error, const std::wstring& path)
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
    case ERROR_ACCESS_DENIED: {
        // Windows refuses to open a folder as a file with the same error
        // as a read-only file.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return OpenFailure::Folder;
        return OpenFailure::ReadOnly;
    }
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
        return "the system refused it (error " + std::to_string(GetLastError()) + ")";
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
    const std::optional<std::wstring> name = windowsPath(place);
    if (!name)
        return PathKind::Other;
    const DWORD attributes = GetFileAttributesW(name->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return PathKind::Folder;
    return (attributes & FILE_ATTRIBUTE_DEVICE) ? PathKind::Other : PathKind::File;
}

OpenedFile openFile(const Place& place, bool forWriting)
{
    OpenedFile opened;
    const std::optional<std::wstring> windowsName = windowsPath(place);
    if (!windowsName) {
        opened.failure = OpenFailure::DevicePath;
        return opened;
    }
    const std::wstring& name = *windowsName;
    // Nobody else may write while the tool patches the file; others may
    // read meanwhile. While the tool only reads, others may also write (its
    // own writing of another document that shares the file among them):
    // each byte is checked again before it is changed.
    const DWORD sharing = forWriting ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    UniqueHandle handle(CreateFileW(name.c_str(), GENERIC_READ | (forWriting ? GENERIC_WRITE : 0),
                                    sharing, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr));
    if (!handle) {
        opened.failure = failureOf(GetLastError(), name);
        return opened;
    }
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
        return opened;
    }
    const std::uint64_t size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    opened.file = std::make_unique<WindowsFile>(std::move(handle), size);
    opened.id = {info.dwVolumeSerialNumber,
                 (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    opened.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    opened.manyNames = info.nNumberOfLinks > 1;
    return opened;
}

OpenFailure writability(const Place& place)
{
    const std::optional<std::wstring> windowsName = windowsPath(place);
    if (!windowsName)
        return OpenFailure::DevicePath;
    const std::wstring& name = *windowsName;
    // Asks for writing as the real run would, sharing everything so that
    // nobody else is disturbed; nothing is written.
    const UniqueHandle handle(CreateFileW(name.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return handle ? OpenFailure::None : failureOf(GetLastError(), name);
}

FolderHandle openFolder(const Place& place, bool followLink, OpenFailure& failure)
{
    std::optional<std::wstring> path = windowsPath(place);
    if (!path) {
        failure = OpenFailure::DevicePath;
        return nullptr;
    }
    const DWORD attributes = GetFileAttributesW(path->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        failure = failureOf(GetLastError(), *path);
        return nullptr;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        failure = OpenFailure::Other;
        return nullptr;
    }
    // Junctions and folder links could lead the search round in a circle.
    if (!followLink && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        failure = OpenFailure::Link;
        return nullptr;
    }
    const UniqueHandle opened(CreateFileW(
        path->c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!opened || !GetFileInformationByHandle(opened.get(), &info)) {
        failure = failureOf(GetLastError(), *path);
        return nullptr;
    }
    const FileId id{info.dwVolumeSerialNumber,
                    (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return std::make_shared<WindowsFolder>(std::move(*path), id);
}

ListingEnd listFolder(const Folder& folder, const FileFilter& wanted,
                      std::vector<FolderEntry>& entries)
{
    entries.clear();
    ListingEnd end;
    const std::wstring pattern = inFolder(folder, L"*");
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            end.failure = failureOf(error, pattern);
            end.reason = "error " + std::to_string(error);
        }
        return end;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // Junctions and folder links could lead the search round in a circle.
        if (folder && link)
            continue;
        const std::string text = utf8(name.c_str());
        if (folder || wanted(text))
            entries.push_back({text, folder, link, {}});
    } while (FindNextFileW(search, &found));
    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES)
        end.reason = "error " + std::to_string(error);
    FindClose(search);
    return end;
}

std::unique_ptr<ByteStream> openStream(const std::string& path, OpenFailure& failure,
                                       const std::function<bool()>& giveUp)
{
    if (path == "-")
        return std::make_unique<HandleStream>(GetStdHandle(STD_INPUT_HANDLE), UniqueHandle(),
                                              giveUp);
    const std::optional<std::wstring> windowsName = windowsPath(path);
    if (!windowsName) {
        failure = OpenFailure::DevicePath;
        return nullptr;
    }
    const std::wstring& name = *windowsName;
    UniqueHandle handle(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) {
        failure = failureOf(GetLastError(), name);
        return nullptr;
    }
    const HANDLE raw = handle.get();
    return std::make_unique<HandleStream>(raw, std::move(handle), giveUp);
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
