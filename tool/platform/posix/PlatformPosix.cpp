// The tool's operating-system interface on POSIX systems.

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

#include "tool/platform/Interruptions.h"
#include "tool/platform/Platform.h"

namespace platform {

namespace {

// System calls may move fewer bytes than asked (or be interrupted): go on
// until all count bytes have moved. step(done, left) moves some of what is
// left and says how many, or fails with a negative number.
template <typename Step>
bool moveAll(std::size_t count, Step step)
{
    for (std::size_t done = 0; done < count;) {
        const ssize_t moved = step(done, count - done);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            return false;
        done += static_cast<std::size_t>(moved);
    }
    return true;
}

class PosixFile : public RandomAccessFile {
public:
    // The size when known already; otherwise found when first asked for.
    PosixFile(int fd, std::optional<std::uint64_t> size) : fd_(fd), size_(size) {}
    ~PosixFile() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    std::uint64_t size() const override
    {
        if (!size_) {
            struct stat info;
            size_ = ::fstat(fd_, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
        }
        return *size_;
    }

    bool readAt(std::uint64_t offset, void* into, std::size_t count) override
    {
        auto* bytes = static_cast<char*>(into);
        return moveAll(count, [&](std::size_t done, std::size_t left) {
            return ::pread(fd_, bytes + done, left, static_cast<off_t>(offset + done));
        });
    }

    bool writeAt(std::uint64_t offset, const void* from, std::size_t count) override
    {
        const auto* bytes = static_cast<const char*>(from);
        return moveAll(count, [&](std::size_t done, std::size_t left) {
            return ::pwrite(fd_, bytes + done, left, static_cast<off_t>(offset + done));
        });
    }

    bool flush() override { return ::fsync(fd_) == 0; }

    // A share may report here that what was written never reached it. The
    // descriptor is gone whatever close says: it is never tried again.
    bool close() override
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_;
    mutable std::optional<std::uint64_t> size_;
};

OpenFailure failureOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return OpenFailure::Missing;
    case EISDIR:
        return OpenFailure::Folder;
    case EACCES:
    case EPERM:
    case EROFS:
        return OpenFailure::ReadOnly;
    case ETXTBSY:
        return OpenFailure::Locked;
    case EMFILE:
    case ENFILE:
        return OpenFailure::Exhausted;
    default:
        return OpenFailure::Other;
    }
}

std::string writeAll(int fd, const std::string& text)
{
    const bool written = moveAll(text.size(), [&](std::size_t done, std::size_t left) {
        return ::write(fd, text.data() + done, left);
    });
    return written ? std::string() : std::string(std::strerror(errno));
}

class PosixFolder : public Folder {
public:
    PosixFolder(int fd, FileId id) : fd_(fd), id_(id) {}
    ~PosixFolder() override { ::close(fd_); }
    PosixFolder(const PosixFolder&) = delete;
    PosixFolder& operator=(const PosixFolder&) = delete;

    int fd() const { return fd_; }
    FileId id() const override { return id_; }

private:
    int fd_;
    FileId id_;
};

FileId idOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// The run's budget of open files: bounded, since it is counted out one by
// one, and never below what one document needs to be read.
constexpr std::size_t kMostBudget = 1 << 20;
constexpr std::size_t kLeastBudget = 4;
// Kept back from the limit for the C library's own descriptors and the
// listing of /proc/self/fd that counts those open.
constexpr std::size_t kKeptBack = 8;

#ifdef O_PATH
constexpr int kWalkFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kWalkFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// A place as the system calls take it: a folder and a name in it. The system
// refuses a path of PATH_MAX bytes or more, so the folders of a longer one
// are walked down a stretch at a time, each stretch shorter than the limit.
class At {
public:
    explicit At(const Place& place) : name_(place.name)
    {
        if (place.folder) {
            folder_ = static_cast<const PosixFolder&>(*place.folder).fd();
            return;
        }
        if (place.name.size() < PATH_MAX)
            return;
        std::string path = place.name;
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        const std::size_t last = path.rfind('/');
        name_ = path.substr(last + 1);
        walk(path.substr(0, last == 0 ? 1 : last));
    }
    ~At()
    {
        if (walked_ >= 0)
            ::close(walked_);
    }
    At(const At&) = delete;
    At& operator=(const At&) = delete;

    // False when the walk failed on the way, with the reason in error().
    bool reached() const { return folder_ != -1; }
    int error() const { return error_; }
    int folder() const { return folder_; }
    const char* name() const { return name_.c_str(); }

private:
    void walk(const std::string& folders)
    {
        std::size_t at = 0;
        if (folders[0] == '/') {
            step("/");
            at = 1;
        }
        while (at < folders.size() && folder_ != -1) {
            std::size_t end = folders.size();
            if (end - at >= PATH_MAX) {
                end = folders.rfind('/', at + PATH_MAX - 1);
                if (end == std::string::npos || end <= at) {
                    folder_ = -1;  // one name longer than any file system keeps
                    error_ = ENAMETOOLONG;
                    return;
                }
            }
            step(folders.substr(at, end - at));
            at = end + 1;
        }
    }

    void step(const std::string& stretch)
    {
        const int next = ::openat(folder_, stretch.c_str(), kWalkFlags);
        error_ = errno;
        if (walked_ >= 0)
            ::close(walked_);
        walked_ = next;
        folder_ = next;
    }

    int folder_ = AT_FDCWD;
    int walked_ = -1;
    int error_ = 0;
    std::string name_;
};

std::atomic<Interruption>* interruptionLevel = nullptr;
std::atomic<std::int64_t> firstInterruption{kNoInterruptionYet};
// The signal that asked to end at once, should the run fail to end itself.
volatile std::sig_atomic_t endingSignal = 0;
constexpr unsigned kSecondsToEndAtOnce = 3;

std::int64_t monotonicMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The first interruption asks the run to wind down, a later one to end at
// once; the run then reports and ends by itself. Should it not have ended a
// few seconds later (its report stuck on a reader who never reads), the
// alarm ends the process by the signal's own default action, so that it is
// seen to die of it.
void onInterruption(int number)
{
    const int savedErrno = errno;
    interrupt(*interruptionLevel, firstInterruption, monotonicMilliseconds());
    if (interruptionLevel->load() == Interruption::AtOnce && endingSignal == 0) {
        endingSignal = number;
        ::alarm(kSecondsToEndAtOnce);
    }
    errno = savedErrno;
}

void onOverdue(int)
{
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(endingSignal, &fallback, nullptr);
    ::raise(endingSignal);
}

class FileStream : public ByteStream {
public:
    FileStream(int fd, bool owned, const std::function<bool()>& giveUp)
        : fd_(fd), owned_(owned), giveUp_(giveUp)
    {
    }
    ~FileStream() override
    {
        if (owned_)
            ::close(fd_);
    }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    long long read(void* buffer, std::size_t count) override
    {
        // Waits a little at a time, so that a run told to stop is not held
        // by a writer that has nothing more to say, or by a named pipe's
        // writer that has yet to come (Linux reports a pipe's end only once a
        // writer has come and gone: such a pipe is no empty list).
        pollfd waiting{fd_, POLLIN, 0};
        while (!giveUp_()) {
            const int ready = ::poll(&waiting, 1, 100);
            if (ready == 0 || (ready < 0 && errno == EINTR))
                continue;
            const ssize_t got = ::read(fd_, buffer, count);
            if (got >= 0 || (errno != EINTR && errno != EAGAIN))
                return got;
        }
        return 0;
    }

private:
    int fd_;
    bool owned_;
    std::function<bool()> giveUp_;
};

// What a listed name is. The entry's type comes with the listing on most
// file systems; a share answers each further question with a round trip, so
// one is asked only when the listing did not say, or for a link.
struct EntryKind {
    PathKind kind = PathKind::File;
    bool throughLink = false;
    int error = 0;  // the kind could not be found
};

EntryKind kindOf(int folder, const dirent& entry)
{
    EntryKind found;
    found.kind = entry.d_type == DT_DIR ? PathKind::Folder
        : entry.d_type == DT_LNK        ? PathKind::Other
                                        : PathKind::File;
    struct stat info;
    if (entry.d_type == DT_UNKNOWN) {
        if (::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            found.error = errno;
            return found;
        }
        found.kind = S_ISDIR(info.st_mode) ? PathKind::Folder
            : S_ISLNK(info.st_mode)        ? PathKind::Other
                                           : PathKind::File;
    }
    // A link counts as the file it points to; a link to a folder could lead
    // the search round in a circle and is left out (PathKind::Other). One
    // that leads nowhere is a file, which is then reported not found.
    if (found.kind == PathKind::Other) {
        found.throughLink = true;
        const bool toFolder =
            ::fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        found.kind = toFolder ? PathKind::Other : PathKind::File;
    }
    return found;
}

}  // namespace

std::vector<std::string> arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

const char* lineEnd() { return "\n"; }

std::string writeOutput(const std::string& text) { return writeAll(STDOUT_FILENO, text); }

std::string writeError(const std::string& text) { return writeAll(STDERR_FILENO, text); }

bool errorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

void watchInterruptions(std::atomic<Interruption>& level)
{
    interruptionLevel = &level;
    struct sigaction action {};
    action.sa_handler = onInterruption;
    sigemptyset(&action.sa_mask);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        // nohup and job runners start the tool ignoring a signal so that it
        // goes on whatever happens to its terminal or its parent.
        struct sigaction before {};
        if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        ::sigaction(number, &action, nullptr);
    }
    action.sa_handler = onOverdue;
    ::sigaction(SIGALRM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void prepareRun()
{
    // An indirect document holds all its files open for writing at once;
    // the soft limit on open files is often far below what the system allows.
    struct rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
#ifdef M_ARENA_MAX
    // The run's threads allocate little, and mostly free what another thread
    // allocated: a heap for each thread would hold memory that none of them
    // gives back, more of it the longer the run.
    ::mallopt(M_ARENA_MAX, 1);
#endif
}

std::size_t openFileBudget()
{
    struct rlimit files {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return kMostBudget;
    // Descriptors open already (those inherited, the standard streams) and a
    // few that the C library may open for itself.
    std::size_t open = 0;
    if (DIR* const own = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(own))
            open += entry->d_name[0] != '.' ? 1 : 0;
        ::closedir(own);
        open -= open > 0 ? 1 : 0;  // the listing's own
    } else {
        open = 3;
    }
    const std::size_t limit = std::min<std::size_t>(files.rlim_cur, kMostBudget);
    return limit > open + kKeptBack + kLeastBudget ? limit - open - kKeptBack : kLeastBudget;
}

std::string exhaustedText()
{
    struct rlimit files {};
    const bool known = ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_max != RLIM_INFINITY;
    return "too many files are open ("
        + (known ? "the hard limit is " + std::to_string(files.rlim_max) + "; " : std::string())
        + "raise it with ulimit -Hn as root, or in /etc/security/limits.conf)";
}

void endProcess(int status)
{
    ::close(STDOUT_FILENO);
    ::close(STDERR_FILENO);
    ::_exit(status);
}

PathKind pathKind(const Place& place)
{
    const At at(place);
    struct stat info;
    if (!at.reached() || ::fstatat(at.folder(), at.name(), &info, 0) != 0) {
        // Missing names and refused permissions are reported when the path
        // is opened as a file; a failure of the system itself is not one.
        const int error = at.reached() ? errno : at.error();
        return failureOf(error) == OpenFailure::Other ? PathKind::Unknown : PathKind::Missing;
    }
    if (S_ISDIR(info.st_mode))
        return PathKind::Folder;
    return S_ISREG(info.st_mode) ? PathKind::File : PathKind::Other;
}

OpenedFile openFile(const Place& place, bool forWriting)
{
    OpenedFile opened;
    const At at(place);
    if (!at.reached()) {
        opened.failure = failureOf(at.error());
        opened.reason = std::strerror(at.error());
        return opened;
    }
    const int fd = ::openat(at.folder(), at.name(),
                            (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        opened.failure = failureOf(errno);
        opened.reason = std::strerror(errno);
        return opened;
    }
    if (forWriting) {
        // Asking what the file is would cost a share another round trip;
        // every byte is checked before it is changed, which nothing but the
        // file that was read passes.
        opened.file = std::make_unique<PosixFile>(fd, std::nullopt);
        return opened;
    }
    struct stat info;
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        opened.failure = known && S_ISDIR(info.st_mode) ? OpenFailure::Folder : OpenFailure::Other;
        if (!known)
            opened.reason = std::strerror(errno);
        ::close(fd);
        return opened;
    }
    opened.file = std::make_unique<PosixFile>(fd, static_cast<std::uint64_t>(info.st_size));
    opened.id = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    opened.readOnly = (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    opened.manyNames = info.st_nlink > 1;
    return opened;
}

OpenFailure writability(const Place& place)
{
    const At at(place);
    if (!at.reached())
        return failureOf(at.error());
    return ::faccessat(at.folder(), at.name(), W_OK, 0) == 0 ? OpenFailure::None : failureOf(errno);
}

FolderHandle openFolder(const Place& place, bool followLink, OpenFailure& failure)
{
    const At at(place);
    if (!at.reached()) {
        failure = failureOf(at.error());
        return nullptr;
    }
    const int fd = ::openat(at.folder(), at.name(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        failure = !followLink && (errno == ELOOP || errno == ENOTDIR) ? OpenFailure::Link
                                                                      : failureOf(errno);
        return nullptr;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        failure = failureOf(errno);
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<PosixFolder>(fd, idOf(info));
}

ListingEnd listFolder(const Folder& folder, const FileFilter& wanted,
                      std::vector<FolderEntry>& entries)
{
    entries.clear();
    ListingEnd end;
    const int fd = static_cast<const PosixFolder&>(folder).fd();
    // The listing takes a descriptor of its own: the folder stays open for
    // what is reached from it.
    const int listed = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* const listing = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!listing) {
        end.failure = failureOf(errno);
        end.reason = std::strerror(errno);
        if (listed >= 0)
            ::close(listed);
        return end;
    }
    for (;;) {
        // readdir says nothing of an error but through errno: a share that
        // drops mid-listing would otherwise look like the folder's end.
        errno = 0;
        const dirent* const entry = ::readdir(listing);
        if (!entry) {
            if (errno != 0)
                end.reason = std::strerror(errno);
            break;
        }
        const char* const name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // A link to a folder is left out like a file not wanted: only an
        // entry of unknown kind may be a folder whatever its name.
        const bool maybeFolder = entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN;
        if (!maybeFolder && !wanted(name))
            continue;
        const EntryKind found = kindOf(fd, *entry);
        if (found.error != 0) {
            entries.push_back(
                {name, false, false, std::make_unique<std::string>(std::strerror(found.error))});
            continue;
        }
        if (found.kind == PathKind::Other || (found.kind == PathKind::File && !wanted(name)))
            continue;
        entries.push_back({name, found.kind == PathKind::Folder, found.throughLink, {}});
    }
    ::closedir(listing);
    return end;
}

std::unique_ptr<ByteStream> openStream(const std::string& path, OpenFailure& failure,
                                       const std::function<bool()>& giveUp)
{
    if (path == "-")
        return std::make_unique<FileStream>(STDIN_FILENO, false, giveUp);
    // Opened without waiting: open() would wait for a named pipe's writer
    // and heed no interruption meanwhile. The reads wait instead.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        failure = failureOf(errno);
        return nullptr;
    }
    // A folder opens, but is no list.
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        failure = OpenFailure::Folder;
        return nullptr;
    }
    return std::make_unique<FileStream>(fd, true, giveUp);
}

CodePageText oemCodePage() { return {}; }

bool isSeparator(char c) { return c == '/'; }

char separator() { return '/'; }

bool namesMayHoldCarriageReturn() { return true; }

}  // namespace platform
