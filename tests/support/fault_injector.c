// A fault injector for the native tool, loaded with LD_PRELOAD: it fails the
// Nth system call of a kind, or sends a signal after it, so that a sweep can
// show what the tool makes of a fault at every call it makes. It also counts
// the calls of a run (to know how far a sweep goes) and traces flushes and
// report lines (to show that each file reaches the disk before its line).
//
// Set by the environment:
//   KESRU_FAULT_KIND    openat, read, pwrite, fsync, close, readdir, fstatat,
//                       or any (the Nth call of every kind together)
//   KESRU_FAULT_AT      N: the call of that kind that the fault or signal hits
//   KESRU_FAULT_ERRNO   the error the call fails with (EIO, EMFILE, ENOSPC,
//                       EACCES, ... by name, or a number)
//   KESRU_FAULT_SIGNAL  SIGINT, SIGTERM, SIGHUP (by name, or a number): the
//                       call is made, and the signal sent to the process
//                       after it, instead of a fault
//   KESRU_FAULT_LOG     a file that gets a line for the fault or signal when
//                       it happens ("fault KIND N ERRNO PATH", "signal SIGNAL
//                       after KIND N PATH"), each listing of a folder that
//                       reached its end ("listed PATH"), and the counts at
//                       exit ("count KIND CALLS", and "count
//                       before-last-output CALLS": the calls of every kind
//                       made before the last write to standard output, which
//                       holds the summary)
//   KESRU_FAULT_TRACE   a file that gets, in the order they happened, each
//                       flush ("fsync ok PATH" once it returned, "fsync failed
//                       PATH") and each line written to standard output ("out
//                       LINE", before it is written)
//
// The kinds cover the names a program may import for them: open, open64,
// openat, openat64; read, pread, pread64; pwrite, pwrite64; fsync,
// fdatasync; close; readdir, readdir64; fstatat, fstatat64, fstat, fstat64.
// A failed close still closes the descriptor, as Linux does; the other
// calls fail without being made.
//
// Counting starts when this library is initialised, before the tool's main:
// the loader's own calls are not counted, nor calls that glibc makes inside
// itself (they do not go through these symbols). The tool runs many
// threads: counts are atomic, and log lines are written whole, each by one
// write to a file opened for appending.

#define _GNU_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <sys/stat.h>
#include <sys/syscall.h>

enum Kind { OPENAT, READ, PWRITE, FSYNC, CLOSE, READDIR, FSTATAT, KINDS, ANY = KINDS };

static const char* const kKindNames[KINDS + 1] = {"openat", "read",    "pwrite",  "fsync",
                                                  "close",  "readdir", "fstatat", "any"};

struct Named {
    const char* name;
    int value;
};

static const struct Named kErrors[] = {
    {"EIO", EIO},         {"EMFILE", EMFILE},       {"ENFILE", ENFILE},
    {"ENOSPC", ENOSPC},   {"EACCES", EACCES},       {"EPERM", EPERM},
    {"ENOENT", ENOENT},   {"EINTR", EINTR},         {"EAGAIN", EAGAIN},
    {"ENOMEM", ENOMEM},   {"EROFS", EROFS},         {"EDQUOT", EDQUOT},
    {"ESTALE", ESTALE},   {"ETIMEDOUT", ETIMEDOUT}, {"EBADF", EBADF},
    {"ENOTDIR", ENOTDIR}, {"ELOOP", ELOOP},         {NULL, 0}};

static const struct Named kSignals[] = {
    {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}, {NULL, 0}};

enum Action { PASS, FAIL, SIGNAL };

static atomic_bool started;
static atomic_ulong calls[KINDS + 1];
static atomic_ulong callsBeforeLastOutput;
static int aimedKind = -1;
static unsigned long aimedCall;
static int faultError = EIO;
static int faultSignal;
static int logFd = -1;
static int traceFd = -1;

// glibc's definition of a symbol, behind this one's, found on first use.
#define REAL(name, type)                                                                           \
    static _Atomic(type) real_##name;                                                              \
    if (!real_##name)                                                                              \
        real_##name = (type)dlsym(RTLD_NEXT, #name);

static int valueOf(const struct Named* table, const char* text)
{
    for (const struct Named* entry = table; entry->name; ++entry) {
        if (strcmp(entry->name, text) == 0)
            return entry->value;
    }
    return atoi(text);
}

static const char* nameOf(const struct Named* table, int value)
{
    for (const struct Named* entry = table; entry->name; ++entry) {
        if (entry->value == value)
            return entry->name;
    }
    return "?";
}

// The injector's own lines are no output of the tool: written past the
// interposed write.
static void writeLine(int fd, const char* text)
{
    size_t left = strlen(text);
    while (fd >= 0 && left > 0) {
        const long written = syscall(SYS_write, fd, text, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        left -= (size_t)written;
    }
}

static void pathOfDescriptor(int fd, char* path, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, size - 1);
    path[length > 0 ? length : 0] = '\0';
}

static void pathAt(int folder, const char* name, char* path, size_t size)
{
    char base[PATH_MAX] = "";
    if (name[0] != '/') {
        if (folder == AT_FDCWD) {
            if (!getcwd(base, sizeof base))
                base[0] = '\0';
        } else {
            pathOfDescriptor(folder, base, sizeof base);
        }
    }
    snprintf(path, size, "%s%s%s", base, base[0] ? "/" : "", name);
}

static enum Action aim(enum Kind kind)
{
    if (!atomic_load(&started))
        return PASS;
    const unsigned long call = atomic_fetch_add(&calls[kind], 1) + 1;
    const unsigned long anyCall = atomic_fetch_add(&calls[ANY], 1) + 1;
    const int hit =
        (aimedKind == (int)kind && call == aimedCall) || (aimedKind == ANY && anyCall == aimedCall);
    if (!hit)
        return PASS;
    return faultSignal ? SIGNAL : FAIL;
}

// The call's own number within its kind, for the log: the count is past it
// already, and other threads may have moved it further, so the aim's number
// is the one that holds.
static unsigned long aimedNumber(enum Kind kind)
{
    return aimedKind == ANY ? atomic_load(&calls[kind]) : aimedCall;
}

static int fail(enum Kind kind, const char* path)
{
    char line[PATH_MAX + 128];
    snprintf(line, sizeof line, "fault %s %lu %s %s\n", kKindNames[kind], aimedNumber(kind),
             nameOf(kErrors, faultError), path);
    writeLine(logFd, line);
    errno = faultError;
    return -1;
}

static void sendSignal(enum Kind kind, const char* path)
{
    const int savedErrno = errno;
    char line[PATH_MAX + 128];
    snprintf(line, sizeof line, "signal %s after %s %lu %s\n", nameOf(kSignals, faultSignal),
             kKindNames[kind], aimedNumber(kind), path);
    writeLine(logFd, line);
    kill(getpid(), faultSignal);
    errno = savedErrno;
}

// What a call on a descriptor reached, for the log.
#define AIMED_AT_DESCRIPTOR(kind, fd)                                                              \
    const enum Action action = aim(kind);                                                          \
    char path[PATH_MAX] = "";                                                                      \
    if (action != PASS)                                                                            \
        pathOfDescriptor(fd, path, sizeof path);

#define AIMED_AT_NAME(kind, folder, name)                                                          \
    const enum Action action = aim(kind);                                                          \
    char path[PATH_MAX] = "";                                                                      \
    if (action != PASS)                                                                            \
        pathAt(folder, name, path, sizeof path);

// The result of a call made, with the signal sent after it when aimed.
#define MADE(kind, call)                                                                           \
    __typeof__(call) result = call;                                                                \
    if (action == SIGNAL)                                                                          \
        sendSignal(kind, path);                                                                    \
    return result;

// The call failed as aimed, or made (and the signal sent after it).
#define FAILED_OR_MADE(kind, name, type, ...)                                                      \
    if (action == FAIL)                                                                            \
        return fail(kind, path);                                                                   \
    REAL(name, type);                                                                              \
    MADE(kind, real_##name(__VA_ARGS__))

static int openedAt(int folder, const char* name, int flags, mode_t mode, const char* symbol)
{
    AIMED_AT_NAME(OPENAT, folder, name);
    if (action == FAIL)
        return fail(OPENAT, path);
    typedef int (*Open)(int, const char*, int, ...);
    static _Atomic(Open) real[2];
    const int which = strcmp(symbol, "openat") == 0 ? 0 : 1;
    if (!real[which])
        real[which] = (Open)dlsym(RTLD_NEXT, symbol);
    MADE(OPENAT, real[which](folder, name, flags, mode));
}

// The mode that follows the flags when a file may be made.
#define MODE_AFTER(flags)                                                                          \
    mode_t mode = 0;                                                                               \
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {                                   \
        va_list arguments;                                                                         \
        va_start(arguments, flags);                                                                \
        mode = va_arg(arguments, mode_t);                                                          \
        va_end(arguments);                                                                         \
    }

int open(const char* name, int flags, ...)
{
    MODE_AFTER(flags);
    return openedAt(AT_FDCWD, name, flags, mode, "openat");
}

int open64(const char* name, int flags, ...)
{
    MODE_AFTER(flags);
    return openedAt(AT_FDCWD, name, flags, mode, "openat64");
}

int openat(int folder, const char* name, int flags, ...)
{
    MODE_AFTER(flags);
    return openedAt(folder, name, flags, mode, "openat");
}

int openat64(int folder, const char* name, int flags, ...)
{
    MODE_AFTER(flags);
    return openedAt(folder, name, flags, mode, "openat64");
}

ssize_t read(int fd, void* into, size_t count)
{
    AIMED_AT_DESCRIPTOR(READ, fd);
    FAILED_OR_MADE(READ, read, ssize_t(*)(int, void*, size_t), fd, into, count);
}

ssize_t pread(int fd, void* into, size_t count, off_t offset)
{
    AIMED_AT_DESCRIPTOR(READ, fd);
    FAILED_OR_MADE(READ, pread, ssize_t(*)(int, void*, size_t, off_t), fd, into, count, offset);
}

ssize_t pread64(int fd, void* into, size_t count, off64_t offset)
{
    AIMED_AT_DESCRIPTOR(READ, fd);
    FAILED_OR_MADE(READ, pread64, ssize_t(*)(int, void*, size_t, off64_t), fd, into, count, offset);
}

ssize_t pwrite(int fd, const void* from, size_t count, off_t offset)
{
    AIMED_AT_DESCRIPTOR(PWRITE, fd);
    FAILED_OR_MADE(PWRITE, pwrite, ssize_t(*)(int, const void*, size_t, off_t), fd, from, count,
                   offset);
}

ssize_t pwrite64(int fd, const void* from, size_t count, off64_t offset)
{
    AIMED_AT_DESCRIPTOR(PWRITE, fd);
    FAILED_OR_MADE(PWRITE, pwrite64, ssize_t(*)(int, const void*, size_t, off64_t), fd, from, count,
                   offset);
}

// A flush is traced once it returned: a report line traced after it came
// after the file was on the disk.
static int flushed(int fd, const char* symbol)
{
    const enum Action action = aim(FSYNC);
    char path[PATH_MAX] = "";
    if (action != PASS || traceFd >= 0)
        pathOfDescriptor(fd, path, sizeof path);
    int result;
    if (action == FAIL) {
        result = fail(FSYNC, path);
    } else {
        typedef int (*Flush)(int);
        static _Atomic(Flush) real[2];
        const int which = strcmp(symbol, "fsync") == 0 ? 0 : 1;
        if (!real[which])
            real[which] = (Flush)dlsym(RTLD_NEXT, symbol);
        result = real[which](fd);
    }
    if (traceFd >= 0) {
        const int savedErrno = errno;
        char line[PATH_MAX + 32];
        snprintf(line, sizeof line, "fsync %s %s\n", result == 0 ? "ok" : "failed", path);
        writeLine(traceFd, line);
        errno = savedErrno;
    }
    if (action == SIGNAL)
        sendSignal(FSYNC, path);
    return result;
}

int fsync(int fd) { return flushed(fd, "fsync"); }

int fdatasync(int fd) { return flushed(fd, "fdatasync"); }

int close(int fd)
{
    AIMED_AT_DESCRIPTOR(CLOSE, fd);
    REAL(close, int (*)(int));
    if (action == FAIL) {
        real_close(fd);
        return fail(CLOSE, path);
    }
    MADE(CLOSE, real_close(fd));
}

// readdir says it failed by returning no entry, with errno set; it says a
// listing reached its end by returning none with errno left as it was. The
// log gets each listing that reached its end, so that a sweep can tell a
// listing that failed from one that was made again, whole.
static void listed(DIR* folder)
{
    char path[PATH_MAX] = "";
    pathOfDescriptor(dirfd(folder), path, sizeof path);
    char line[PATH_MAX + 16];
    snprintf(line, sizeof line, "listed %s\n", path);
    writeLine(logFd, line);
}

#define NEXT_ENTRY(name, entry)                                                                    \
    struct entry* name(DIR* folder)                                                                \
    {                                                                                              \
        AIMED_AT_DESCRIPTOR(READDIR, dirfd(folder));                                               \
        if (action == FAIL) {                                                                      \
            fail(READDIR, path);                                                                   \
            return NULL;                                                                           \
        }                                                                                          \
        REAL(name, struct entry* (*)(DIR*));                                                       \
        const int before = errno;                                                                  \
        errno = 0;                                                                                 \
        struct entry* const result = real_##name(folder);                                          \
        if (!result && errno == 0 && logFd >= 0)                                                   \
            listed(folder);                                                                        \
        if (errno == 0)                                                                            \
            errno = before;                                                                        \
        if (action == SIGNAL)                                                                      \
            sendSignal(READDIR, path);                                                             \
        return result;                                                                             \
    }

NEXT_ENTRY(readdir, dirent)
NEXT_ENTRY(readdir64, dirent64)

int fstatat(int folder, const char* name, struct stat* info, int flags)
{
    AIMED_AT_NAME(FSTATAT, folder, name);
    FAILED_OR_MADE(FSTATAT, fstatat, int (*)(int, const char*, struct stat*, int), folder, name,
                   info, flags);
}

int fstatat64(int folder, const char* name, struct stat64* info, int flags)
{
    AIMED_AT_NAME(FSTATAT, folder, name);
    FAILED_OR_MADE(FSTATAT, fstatat64, int (*)(int, const char*, struct stat64*, int), folder, name,
                   info, flags);
}

int fstat(int fd, struct stat* info)
{
    AIMED_AT_DESCRIPTOR(FSTATAT, fd);
    FAILED_OR_MADE(FSTATAT, fstat, int (*)(int, struct stat*), fd, info);
}

int fstat64(int fd, struct stat64* info)
{
    AIMED_AT_DESCRIPTOR(FSTATAT, fd);
    FAILED_OR_MADE(FSTATAT, fstat64, int (*)(int, struct stat64*), fd, info);
}

// Standard output holds the report: its lines are traced before they are
// written, and the calls made before the last of them counted.
ssize_t write(int fd, const void* from, size_t count)
{
    if (fd == STDOUT_FILENO && atomic_load(&started)) {
        atomic_store(&callsBeforeLastOutput, atomic_load(&calls[ANY]));
        if (traceFd >= 0) {
            const int savedErrno = errno;
            const char* text = from;
            const char* end = text + count;
            while (text < end) {
                const char* lineEnd = memchr(text, '\n', (size_t)(end - text));
                const size_t length = (size_t)((lineEnd ? lineEnd : end) - text);
                char line[PATH_MAX + 256];
                snprintf(line, sizeof line, "out %.*s\n", (int)length, text);
                writeLine(traceFd, line);
                text += length + 1;
            }
            errno = savedErrno;
        }
    }
    REAL(write, ssize_t(*)(int, const void*, size_t));
    return real_write(fd, from, count);
}

static int openLog(const char* variable)
{
    const char* path = getenv(variable);
    if (!path || !*path)
        return -1;
    return (int)syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                        0644);
}

__attribute__((constructor)) static void start(void)
{
    const char* kind = getenv("KESRU_FAULT_KIND");
    const char* at = getenv("KESRU_FAULT_AT");
    const char* error = getenv("KESRU_FAULT_ERRNO");
    const char* signalName = getenv("KESRU_FAULT_SIGNAL");
    for (int k = 0; kind && k <= KINDS; ++k) {
        if (strcmp(kind, kKindNames[k]) == 0)
            aimedKind = k;
    }
    if (kind && aimedKind < 0) {
        fprintf(stderr, "fault_injector: unknown kind %s\n", kind);
        _exit(125);
    }
    aimedCall = at ? strtoul(at, NULL, 10) : 0;
    if (error && *error)
        faultError = valueOf(kErrors, error);
    if (signalName && *signalName)
        faultSignal = valueOf(kSignals, signalName);
    logFd = openLog("KESRU_FAULT_LOG");
    traceFd = openLog("KESRU_FAULT_TRACE");
    atomic_store(&started, 1);
}

// The counts are written once, as the process ends: by returning from main
// or calling exit, or by _exit, which a run that leaves threads behind calls.
static void end(void)
{
    static atomic_bool ended;
    if (atomic_exchange(&ended, 1))
        return;
    atomic_store(&started, 0);
    char line[64];
    for (int k = 0; k <= KINDS; ++k) {
        snprintf(line, sizeof line, "count %s %lu\n", kKindNames[k], atomic_load(&calls[k]));
        writeLine(logFd, line);
    }
    snprintf(line, sizeof line, "count before-last-output %lu\n",
             atomic_load(&callsBeforeLastOutput));
    writeLine(logFd, line);
}

__attribute__((destructor)) static void ending(void) { end(); }

void _exit(int status)
{
    end();
    syscall(SYS_exit_group, status);
    __builtin_unreachable();
}

void _Exit(int status) { _exit(status); }
