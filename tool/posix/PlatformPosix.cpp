// The tool's operating-system interface on POSIX systems.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include "tool/Platform.h"

namespace platform {

namespace {

// System calls may move fewer bytes than asked (or be interrupted): go on
// until all count bytes have moved. step(done, left) moves some of what is
// left and says how many, or fails with a negative number.
template <typename Step>
bool moveAll(std::size_t count, Step step)
{
    // A count of zero succeeds without calling step. Each pass asks for what is left from done on:
    // if 4 of 10 bytes moved, the next call is step(4, 6).
    for (std::size_t done = 0; done < count;) {
        const ssize_t moved = step(done, count - done);
        // errno is looked at directly after step, before another call can change it. done stays as
        // it was, so the same range is asked for again.
        if (moved < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too: at the end of a file pread keeps returning 0, and the loop
        // would never finish.
        if (moved <= 0)
            return false;
        done += static_cast<std::size_t>(moved);
    }
    return true;
}

// Owns one open descriptor. Reads and writes name their own offset, so none depends on where an
// earlier one stopped.
class PosixFile : public RandomAccessFile {
public:
    // Takes over fd, which the destructor closes; the caller must not close it as well.
    PosixFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~PosixFile() override { ::close(fd_); }
    // A copy would close the same number twice, and by then it may belong to another file.
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    // The size measured at opening; writes through writeAt do not change it.
    std::uint64_t size() const override { return size_; }

    // False when the range runs past the end of the file, though into may by then hold the bytes
    // before it.
    bool readAt(std::uint64_t offset, void* into, std::size_t count) override
    {
        auto* bytes = static_cast<char*>(into);
        return moveAll(count, [&](std::size_t done, std::size_t left) {
            return ::pread(fd_, bytes + done, left, static_cast<off_t>(offset + done));
        });
    }

    // A failure part way leaves the bytes already written in the file.
    bool writeAt(std::uint64_t offset, const void* from, std::size_t count) override
    {
        const auto* bytes = static_cast<const char*>(from);
        return moveAll(count, [&](std::size_t done, std::size_t left) {
            return ::pwrite(fd_, bytes + done, left, static_cast<off_t>(offset + done));
        });
    }

    bool flush() override { return ::fsync(fd_) == 0; }

private:
    int fd_;
    std::uint64_t size_;
};

OpenFailure failureOf(int error)
{
    switch (error) {
    case ENOENT:
    // A part of the path that should be a folder is not one, so nothing can exist under it.
    case ENOTDIR:
        return OpenFailure::Missing;
    // Comes up when a folder is opened for writing. Opened for reading, a folder gives a
    // descriptor, and openFile finds out through fstat.
    case EISDIR:
        return OpenFailure::Folder;
    case EACCES:
    case EPERM:
    case EROFS:
        return OpenFailure::ReadOnly;
    case ETXTBSY:
        return OpenFailure::Locked;
    default:
        return OpenFailure::Other;
    }
}

bool writeAll(int fd, const std::string& text)
{
    return moveAll(text.size(), [&](std::size_t done, std::size_t left) {
        return ::write(fd, text.data() + done, left);
    });
}

}  // namespace

std::vector<std::string> arguments(int argc, char** argv)
{
    // Skips the program's name. With argc 0 both ends are argv, which gives an empty list instead
    // of a start beyond the end.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

const char* lineEnd() { return "\n"; }

bool writeOutput(const std::string& text) { return writeAll(STDOUT_FILENO, text); }

bool writeError(const std::string& text) { return writeAll(STDERR_FILENO, text); }

PathKind pathKind(const std::string& path)
{
    struct stat info;
    // Any failure of stat counts as missing, also a folder on the way that may not be searched.
    // stat follows links, so a dangling link is missing too.
    if (::stat(path.c_str(), &info) != 0)
        return PathKind::Missing;
    if (S_ISDIR(info.st_mode))
        return PathKind::Folder;
    return S_ISREG(info.st_mode) ? PathKind::File : PathKind::Other;
}

OpenedFile openFile(const std::string& path, bool forWriting)
{
    OpenedFile opened;
    // Without O_NONBLOCK, opening a named pipe for reading would wait for a writer before the
    // check below could turn it away.
    const int fd =
        ::open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        opened.failure = failureOf(errno);
        return opened;
    }
    struct stat info;
    // Asks about the open descriptor, not the path, so the answer holds for this very file even if
    // the path has since been given to another.
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        // known is tested first because info holds nothing when fstat failed.
        opened.failure = known && S_ISDIR(info.st_mode) ? OpenFailure::Folder : OpenFailure::Other;
        ::close(fd);
        return opened;
    }
    opened.file = std::make_unique<PosixFile>(fd, static_cast<std::uint64_t>(info.st_size));
    return opened;
}

bool listFolder(const std::string& path, std::vector<FolderEntry>& entries)
{
    // Cleared before the folder is opened, so a failure leaves no entries of an earlier call.
    entries.clear();
    DIR* folder = ::opendir(path.c_str());
    if (!folder)
        return false;
    while (const dirent* entry = ::readdir(folder)) {
        // Copied because the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string full = path + "/" + name;
        struct stat linkInfo;
        // lstat describes a link itself, so a link to a folder does not pass for a folder below.
        // An entry that can't be examined is skipped.
        if (::lstat(full.c_str(), &linkInfo) != 0)
            continue;
        if (S_ISDIR(linkInfo.st_mode)) {
            entries.push_back({name, true});
            continue;
        }
        // A link counts as the file it points to; a link to a folder could
        // lead the search round in a circle and is left out.
        const PathKind kind = S_ISLNK(linkInfo.st_mode) ? pathKind(full) : PathKind::File;
        // Everything but folders is listed as a file, including dangling links, pipes and devices;
        // openFile sorts those out.
        if (kind != PathKind::Folder)
            entries.push_back({name, false});
    }
    ::closedir(folder);
    return true;
}

bool isSeparator(char c) { return c == '/'; }

char separator() { return '/'; }

}  // namespace platform
