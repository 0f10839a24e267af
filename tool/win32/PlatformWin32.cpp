// The tool's operating-system interface on Windows: the wide command line
// and wide file calls, so that any Unicode path works whatever the ANSI
// code page; UTF-8 inside the tool. Every path reaches Windows in the
// extended form, so that Windows takes each name as it is.

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <optional>

#include "tool/ConsoleText.h"
#include "tool/ExtendedPath.h"
#include "tool/Platform.h"
#include "tool/Wildcards.h"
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

class WindowsFile : public RandomAccessFile {
public:
    WindowsFile(UniqueHandle handle, std::uint64_t size) : handle_(std::move(handle)), size_(size)
    {
    }

    std::uint64_t size() const override { return size_; }

    bool readAt(std::uint64_t offset, void* into, std::size_t count) override
    {
        auto* bytes = static_cast<char*>(into);
        return moveAll(count, [&](std::size_t done, DWORD chunk, DWORD& moved) {
            OVERLAPPED position = at(offset + done);
            return ReadFile(handle_.get(), bytes + done, chunk, &moved, &position) != 0;
        });
    }

    bool writeAt(std::uint64_t offset, const void* from, std::size_t count) override
    {
        const auto* bytes = static_cast<const char*>(from);
        return moveAll(count, [&](std::size_t done, DWORD chunk, DWORD& moved) {
            OVERLAPPED position = at(offset + done);
            return WriteFile(handle_.get(), bytes + done, chunk, &moved, &position) != 0;
        });
    }

    bool flush() override { return FlushFileBuffers(handle_.get()) != 0; }

private:
    UniqueHandle handle_;
    std::uint64_t size_;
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
    default:
        return OpenFailure::Other;
    }
}

bool writeAll(DWORD which, const std::string& text)
{
    const HANDLE stream = GetStdHandle(which);
    DWORD mode = 0;  // only a console has one
    const StreamText written = streamText(text, GetConsoleMode(stream, &mode) != 0);
    for (const std::u16string& piece : written.pieces) {
        const std::wstring units(piece.begin(), piece.end());
        if (!moveAll(units.size(), [&](std::size_t done, DWORD chunk, DWORD& moved) {
                return WriteConsoleW(stream, units.data() + done, chunk, &moved, nullptr) != 0;
            }))
            return false;
    }
    return moveAll(written.bytes.size(), [&](std::size_t done, DWORD chunk, DWORD& moved) {
        return WriteFile(stream, written.bytes.data() + done, chunk, &moved, nullptr) != 0;
    });
}

}  // namespace

std::vector<std::string> arguments(int, char**)
{
    // The narrow argv would have lost every character outside the ANSI
    // code page.
    std::vector<std::string> result;
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return result;
    for (int i = 1; i < count; ++i)
        result.push_back(utf8(words[i]));
    LocalFree(words);
    // No Windows shell expands wildcards: each program does its own.
    return expandWildcards(result, [](const std::string& folder) {
        std::vector<FolderEntry> entries;
        std::vector<std::string> names;
        if (listFolder(folder, entries)) {
            for (const FolderEntry& entry : entries)
                names.push_back(entry.name);
        }
        return names;
    });
}

const char* lineEnd() { return "\r\n"; }

bool writeOutput(const std::string& text) { return writeAll(STD_OUTPUT_HANDLE, text); }

bool writeError(const std::string& text) { return writeAll(STD_ERROR_HANDLE, text); }

PathKind pathKind(const std::string& path)
{
    const std::optional<std::wstring> name = windowsPath(path);
    if (!name)
        return PathKind::Other;
    const DWORD attributes = GetFileAttributesW(name->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return PathKind::Folder;
    return (attributes & FILE_ATTRIBUTE_DEVICE) ? PathKind::Other : PathKind::File;
}

OpenedFile openFile(const std::string& path, bool forWriting)
{
    OpenedFile opened;
    const std::optional<std::wstring> windowsName = windowsPath(path);
    if (!windowsName) {
        opened.failure = OpenFailure::DevicePath;
        return opened;
    }
    const std::wstring& name = *windowsName;
    // Others may read meanwhile, but nobody else may write while the tool
    // checks and patches the file.
    UniqueHandle handle(CreateFileW(name.c_str(), GENERIC_READ | (forWriting ? GENERIC_WRITE : 0),
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
    if (!handle) {
        opened.failure = failureOf(GetLastError(), name);
        return opened;
    }
    LARGE_INTEGER size{};
    if (GetFileType(handle.get()) != FILE_TYPE_DISK || !GetFileSizeEx(handle.get(), &size)) {
        opened.failure = OpenFailure::Other;
        return opened;
    }
    opened.file =
        std::make_unique<WindowsFile>(std::move(handle), static_cast<std::uint64_t>(size.QuadPart));
    return opened;
}

bool listFolder(const std::string& path, std::vector<FolderEntry>& entries)
{
    entries.clear();
    const std::optional<std::wstring> folder = windowsPath(path);
    if (!folder)
        return false;
    std::wstring pattern = *folder;
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Junctions and folder links could lead the search round in a circle.
        if (folder && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        entries.push_back({utf8(name.c_str()), folder});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

// A drive's colon ends a folder part too: a name found in "D:" is "D:name",
// in the current folder of drive D, where "D:\name" would be in its root.
bool isSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

char separator() { return '\\'; }

}  // namespace platform
