// A slow share for the benchmarks: a FUSE passthrough to a local folder
// that waits a fixed time in every request the kernel sends it, as a NAS or
// a Windows share costs a network round trip for every file-system
// operation, and counts those requests by kind.
//
//   slow_share [--delay-ms=N] [--threads=N] [--counts=FILE] [--foreground]
//              [--debug] [--hold=FOLDER] [--hold-file=FILE] [--hold-control=DIR]
//              [--loop=FOLDER:ANCESTOR] [--fail-listing=FOLDER:N]
//              FOLDER MOUNTPOINT
//
// It returns once the share is mounted and goes on in the background
// (--foreground stays; --debug stays too and has libfuse print every request
// and answer on standard error). `fusermount3 -u MOUNTPOINT` ends it; it
// then writes its counts to FILE ("KIND COUNT" lines, "total COUNT" last),
// replacing the file in one step so that whoever sees the file sees all of
// it. SIGUSR1 writes the counts so far at any time. --delay-ms is 2 and
// --threads 64 unless given. The paths of the options below are paths in
// the shared folder ("." for the top), without a colon.
//
// --hold makes a test's moment deterministic: every listing of FOLDER waits
// at its opendir until the test lets it go. --hold-file does the same for
// every opening of FILE, for reading or writing, as a share that stalls on
// one document would; a benchmark lets it go after a time of its choosing.
// Before it returns, the share makes DIR/release, a named pipe: a byte
// written there, or a writer closing it, ends every hold for good. Each
// listing or opening that begins to wait first adds a line (the option's
// FOLDER or FILE) to DIR/held, so a test knows that the program it watches
// has got there. DIR must lie outside the mount.
//
// --loop makes FOLDER (an empty folder, as a mount point is) show ANCESTOR:
// the same listing, and the same st_dev and st_ino, as a bind mount of
// ANCESTOR onto FOLDER would, so that a program walking the share meets a
// folder whose identity is one of its ancestors' (a file system loop). With
// a folder that is not an ancestor of FOLDER it is a second mount of that
// folder. Inside, FOLDER is itself again (empty), as in a bind mount that is
// not recursive: the loop is one level deep.
//
// --fail-listing makes every listing of FOLDER fail with EIO once N entries
// (besides . and ..) have been given, as a share that drops mid-listing
// does: the program's readdir returns those N, then fails.
//
// It caches what a real share's client caches, no more: entries and
// attributes for 1 s (libfuse's defaults, the same second as the Linux SMB
// client's attribute cache), no memory of missing names, file data dropped
// at every open (a reopened file is read again), writes sent when made (no
// write-back cache). A folder listing brings each entry's attributes with
// it, as SMB's directory queries and NFS's READDIRPLUS do.
//
// The lowlevel interface, rather than the path-based one, so that the
// kernel's requests are counted as they come (the path-based interface
// answers LOOKUP and GETATTR through the same callback).

#define FUSE_USE_VERSION 312
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse_lowlevel.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>

// Every kind of request that the kernel may send and the share answers.
// clang-format off
#define REQUEST_KINDS(X)                                                              \
    X(lookup) X(forget) X(getattr) X(setattr) X(readlink) X(access) X(statfs)        \
    X(mknod) X(mkdir) X(symlink) X(link) X(unlink) X(rmdir) X(rename)                 \
    X(open) X(create) X(read) X(write) X(flush) X(release) X(fsync)                   \
    X(fallocate) X(copy_file_range) X(lseek)                                          \
    X(opendir) X(readdir) X(readdirplus) X(releasedir) X(fsyncdir)                    \
    X(setxattr) X(getxattr) X(listxattr) X(removexattr)
// clang-format on

#define AS_ENUM(kind) KIND_##kind,
#define AS_NAME(kind) #kind,
enum request_kind { REQUEST_KINDS(AS_ENUM) KIND_COUNT };
static const char* const kind_names[] = {REQUEST_KINDS(AS_NAME)};

static struct {
    struct timespec delay;
    const char* counts_path;
    atomic_ulong counts[KIND_COUNT];
} share;

// The network's part of every request: counted, then the wait.
static void round_trip(enum request_kind kind)
{
    atomic_fetch_add(&share.counts[kind], 1);
    struct timespec left = share.delay;
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {}
}

static void write_counts(void)
{
    if (!share.counts_path)
        return;
    char part[4096];
    snprintf(part, sizeof part, "%s.part", share.counts_path);
    FILE* out = fopen(part, "w");
    if (!out)
        return;
    unsigned long total = 0;
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        const unsigned long count = atomic_load(&share.counts[kind]);
        total += count;
        if (count)
            fprintf(out, "%s %lu\n", kind_names[kind], count);
    }
    fprintf(out, "total %lu\n", total);
    if (fclose(out) == 0)
        rename(part, share.counts_path);
}

// ---- Inodes: the kernel's node ids are pointers to these. ----

// A folder's node holds its folder open (O_PATH, so that the node keeps it
// however it is renamed). A file's node holds only its folder's node and
// its name there, the last it was looked up or renamed by: the kernel
// remembers every file it has met until memory runs short, and a
// descriptor for each would soon pass the limit of open files, which a
// process that is not root cannot raise past the hard one. A file is
// opened anew from its folder at every request, as a share's server finds
// it by its path.
struct node {
    struct node* next;  // in its hash bucket
    int fd;             // a folder's; -1 for a file
    struct node* folder;
    char* name;
    dev_t dev;
    ino_t ino;
    // A folder reached through the --loop folder: the same file as the one
    // reached plainly, under a node id of its own (see loop_into).
    int looped;
    uint64_t lookups;  // the kernel's references, given back by FORGET
    uint64_t files;    // nodes of files named in this folder
};

#define BUCKETS 65536
static struct node root;
static struct node* buckets[BUCKETS];
static pthread_mutex_t nodes_lock = PTHREAD_MUTEX_INITIALIZER;

static struct node* node_of(fuse_ino_t ino)
{
    return ino == FUSE_ROOT_ID ? &root : (struct node*)(uintptr_t)ino;
}

static struct node** bucket_of(dev_t dev, ino_t ino)
{
    return &buckets[(ino ^ (dev * 31)) % BUCKETS];
}

// An O_PATH descriptor of the node's file, to give back with put_fd: a
// folder's own, or a file's opened from its folder by name.
static int take_fd(const struct node* node)
{
    if (node->fd >= 0)
        return node->fd;
    pthread_mutex_lock(&nodes_lock);
    const int fd = openat(node->folder->fd, node->name, O_PATH | O_NOFOLLOW);
    const int error = errno;
    pthread_mutex_unlock(&nodes_lock);
    errno = error;
    return fd;
}

static void put_fd(const struct node* node, int fd)
{
    if (fd >= 0 && fd != node->fd)
        close(fd);
}

// A path that opens an O_PATH descriptor's file with ordinary flags (an
// O_PATH descriptor cannot be read or written).
static void proc_path(int fd, char* path, size_t size)
{
    snprintf(path, size, "/proc/self/fd/%d", fd);
}

static int stat_node(const struct node* node, struct stat* attr)
{
    const int fd = take_fd(node);
    if (fd < 0)
        return errno;
    const int error = fstatat(fd, "", attr, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    put_fd(node, fd);
    return error;
}

// Under nodes_lock: the node of a file, if the kernel holds one.
static struct node* find_node(dev_t dev, ino_t ino, int looped)
{
    struct node* node = *bucket_of(dev, ino);
    while (node && (node->dev != dev || node->ino != ino || node->looped != looped))
        node = node->next;
    return node;
}

// Under nodes_lock: frees the node once neither the kernel nor the node of
// a file in it holds it, and its folder's after it when that is then free.
static void free_unheld(struct node* node)
{
    while (node && node != &root && node->lookups == 0 && node->files == 0) {
        struct node** link = bucket_of(node->dev, node->ino);
        while (*link != node)
            link = &(*link)->next;
        *link = node->next;
        struct node* folder = node->folder;
        if (node->fd >= 0)
            close(node->fd);
        free(node->name);
        free(node);
        if (folder)
            --folder->files;
        node = folder;
    }
}

// Under nodes_lock: a file's node takes NAME in FOLDER as the way to its
// file; false when out of memory.
static int name_node(struct node* node, struct node* folder, const char* name)
{
    if (node->fd >= 0 || (node->folder == folder && strcmp(node->name, name) == 0))
        return 1;
    char* copy = strdup(name);
    if (!copy)
        return 0;
    struct node* old_folder = node->folder;
    ++folder->files;
    node->folder = folder;
    free(node->name);
    node->name = copy;
    if (old_folder) {
        --old_folder->files;
        free_unheld(old_folder);
    }
    return 1;
}

// ---- A folder loop (--loop) ----

// The folder that shows another (its ancestor, for a loop) as a bind mount
// onto it would, known as nodes are by its file's device and inode, and the
// folder it shows.
static struct {
    int on;
    dev_t folder_dev;
    ino_t folder_ino;
    int ancestor_fd;  // O_PATH
} loop;

// A folder with two parents is refused by the kernel's cache of names (the
// lookup fails with ELOOP, or EIO for the top), so the loop's folder and
// every folder below it get node ids of their own, their attributes
// (st_ino among them) those of the files they show. Files keep one node
// whichever way they are reached, as hard links do. Below the loop its
// folder is itself again, empty, as inside a bind mount that is not
// recursive.
static int loop_into(const struct node* parent, int* fd, struct stat* attr, int* looped)
{
    *looped = parent->looped;
    if (loop.on && !parent->looped && attr->st_dev == loop.folder_dev
        && attr->st_ino == loop.folder_ino) {
        const int ancestor = openat(loop.ancestor_fd, ".", O_PATH | O_DIRECTORY);
        if (ancestor < 0 || fstat(ancestor, attr) != 0)
            return errno;
        close(*fd);
        *fd = ancestor;
        *looped = 1;
    }
    *looped = *looped && S_ISDIR(attr->st_mode);
    return 0;
}

// Finds NAME in PARENT and takes one kernel reference on its node, made if
// need be; fills the kernel's entry.
static int lookup_entry(fuse_ino_t parent, const char* name, struct fuse_entry_param* entry)
{
    memset(entry, 0, sizeof *entry);
    entry->attr_timeout = 1.0;
    entry->entry_timeout = 1.0;
    int fd = openat(node_of(parent)->fd, name, O_PATH | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    int looped = 0;
    int error = fstatat(fd, "", &entry->attr, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    if (!error)
        error = loop_into(node_of(parent), &fd, &entry->attr, &looped);
    if (error) {
        close(fd);
        return error;
    }
    pthread_mutex_lock(&nodes_lock);
    struct node** bucket = bucket_of(entry->attr.st_dev, entry->attr.st_ino);
    struct node* node = find_node(entry->attr.st_dev, entry->attr.st_ino, looped);
    const int made = !node;
    if (made && (node = calloc(1, sizeof *node))) {
        node->fd = S_ISDIR(entry->attr.st_mode) ? fd : -1;
        node->dev = entry->attr.st_dev;
        node->ino = entry->attr.st_ino;
        node->looped = looped;
        node->next = *bucket;
        *bucket = node;
    }
    if (node && !name_node(node, node_of(parent), name)) {
        if (made)
            free_unheld(node);
        node = NULL;
    }
    if (node)
        ++node->lookups;
    pthread_mutex_unlock(&nodes_lock);
    if (!node || node->fd != fd)
        close(fd);
    if (!node)
        return ENOMEM;
    entry->ino = (uintptr_t)node;
    return 0;
}

static void forget_node(fuse_ino_t ino, uint64_t count)
{
    struct node* node = node_of(ino);
    if (node == &root)
        return;
    pthread_mutex_lock(&nodes_lock);
    node->lookups -= count < node->lookups ? count : node->lookups;
    free_unheld(node);
    pthread_mutex_unlock(&nodes_lock);
}

static void reply_entry_or_error(fuse_req_t req, fuse_ino_t parent, const char* name, int error)
{
    struct fuse_entry_param entry;
    if (!error)
        error = lookup_entry(parent, name, &entry);
    if (error)
        fuse_reply_err(req, error);
    else
        fuse_reply_entry(req, &entry);
}

static void reply_status(fuse_req_t req, int result)
{
    fuse_reply_err(req, result == 0 ? 0 : errno);
}

// ---- Names and attributes ----

static void share_lookup(fuse_req_t req, fuse_ino_t parent, const char* name)
{
    round_trip(KIND_lookup);
    reply_entry_or_error(req, parent, name, 0);
}

static void share_forget(fuse_req_t req, fuse_ino_t ino, uint64_t count)
{
    round_trip(KIND_forget);
    forget_node(ino, count);
    fuse_reply_none(req);
}

static void share_forget_multi(fuse_req_t req, size_t count, struct fuse_forget_data* forgets)
{
    round_trip(KIND_forget);
    for (size_t i = 0; i < count; ++i)
        forget_node(forgets[i].ino, forgets[i].nlookup);
    fuse_reply_none(req);
}

static void share_getattr(fuse_req_t req, fuse_ino_t ino, struct fuse_file_info* fi)
{
    (void)fi;
    round_trip(KIND_getattr);
    struct stat attr;
    const int error = stat_node(node_of(ino), &attr);
    if (error)
        fuse_reply_err(req, error);
    else
        fuse_reply_attr(req, &attr, 1.0);
}

static int apply_attributes(int fd, struct stat* attr, int set, struct fuse_file_info* fi)
{
    char path[64];
    proc_path(fd, path, sizeof path);
    if ((set & FUSE_SET_ATTR_MODE) && chmod(path, attr->st_mode) != 0)
        return errno;
    if (set & (FUSE_SET_ATTR_UID | FUSE_SET_ATTR_GID)) {
        const uid_t uid = (set & FUSE_SET_ATTR_UID) ? attr->st_uid : (uid_t)-1;
        const gid_t gid = (set & FUSE_SET_ATTR_GID) ? attr->st_gid : (gid_t)-1;
        if (fchownat(fd, "", uid, gid, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0)
            return errno;
    }
    if (set & FUSE_SET_ATTR_SIZE) {
        const int result =
            fi ? ftruncate((int)fi->fh, attr->st_size) : truncate(path, attr->st_size);
        if (result != 0)
            return errno;
    }
    if (set & (FUSE_SET_ATTR_ATIME | FUSE_SET_ATTR_MTIME)) {
        struct timespec times[2] = {{.tv_nsec = UTIME_OMIT}, {.tv_nsec = UTIME_OMIT}};
        if (set & FUSE_SET_ATTR_ATIME_NOW)
            times[0].tv_nsec = UTIME_NOW;
        else if (set & FUSE_SET_ATTR_ATIME)
            times[0] = attr->st_atim;
        if (set & FUSE_SET_ATTR_MTIME_NOW)
            times[1].tv_nsec = UTIME_NOW;
        else if (set & FUSE_SET_ATTR_MTIME)
            times[1] = attr->st_mtim;
        if (utimensat(AT_FDCWD, path, times, 0) != 0)
            return errno;
    }
    return 0;
}

static void share_setattr(fuse_req_t req, fuse_ino_t ino, struct stat* attr, int set,
                          struct fuse_file_info* fi)
{
    round_trip(KIND_setattr);
    struct node* node = node_of(ino);
    struct stat now;
    const int fd = take_fd(node);
    int error = fd < 0 ? errno : apply_attributes(fd, attr, set, fi);
    put_fd(node, fd);
    if (!error)
        error = stat_node(node, &now);
    if (error)
        fuse_reply_err(req, error);
    else
        fuse_reply_attr(req, &now, 1.0);
}

static void share_readlink(fuse_req_t req, fuse_ino_t ino)
{
    round_trip(KIND_readlink);
    char target[PATH_MAX + 1];
    const int fd = take_fd(node_of(ino));
    const ssize_t length = fd < 0 ? -1 : readlinkat(fd, "", target, sizeof target);
    const int error = length < 0 ? errno : ENAMETOOLONG;
    put_fd(node_of(ino), fd);
    if (length < 0 || length == (ssize_t)sizeof target) {
        fuse_reply_err(req, error);
        return;
    }
    target[length] = '\0';
    fuse_reply_readlink(req, target);
}

static void share_access(fuse_req_t req, fuse_ino_t ino, int mask)
{
    round_trip(KIND_access);
    char path[64];
    const int fd = take_fd(node_of(ino));
    proc_path(fd, path, sizeof path);
    const int result = fd < 0 ? -1 : faccessat(AT_FDCWD, path, mask, 0);
    const int error = errno;
    put_fd(node_of(ino), fd);
    errno = error;
    reply_status(req, result);
}

static void share_statfs(fuse_req_t req, fuse_ino_t ino)
{
    round_trip(KIND_statfs);
    struct statvfs info;
    const struct node* node = node_of(ino);
    if (fstatvfs(node->fd >= 0 ? node->fd : node->folder->fd, &info) != 0)
        fuse_reply_err(req, errno);
    else
        fuse_reply_statfs(req, &info);
}

// ---- Making and removing names ----

static void share_mknod(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t mode,
                        dev_t rdev)
{
    round_trip(KIND_mknod);
    const int result = mknodat(node_of(parent)->fd, name, mode, rdev);
    reply_entry_or_error(req, parent, name, result == 0 ? 0 : errno);
}

static void share_mkdir(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t mode)
{
    round_trip(KIND_mkdir);
    const int result = mkdirat(node_of(parent)->fd, name, mode);
    reply_entry_or_error(req, parent, name, result == 0 ? 0 : errno);
}

static void share_symlink(fuse_req_t req, const char* target, fuse_ino_t parent, const char* name)
{
    round_trip(KIND_symlink);
    const int result = symlinkat(target, node_of(parent)->fd, name);
    reply_entry_or_error(req, parent, name, result == 0 ? 0 : errno);
}

static void share_link(fuse_req_t req, fuse_ino_t ino, fuse_ino_t parent, const char* name)
{
    round_trip(KIND_link);
    char path[64];
    const int fd = take_fd(node_of(ino));
    proc_path(fd, path, sizeof path);
    const int result =
        fd < 0 ? -1 : linkat(AT_FDCWD, path, node_of(parent)->fd, name, AT_SYMLINK_FOLLOW);
    const int error = result == 0 ? 0 : errno;
    put_fd(node_of(ino), fd);
    reply_entry_or_error(req, parent, name, error);
}

static void share_unlink(fuse_req_t req, fuse_ino_t parent, const char* name)
{
    round_trip(KIND_unlink);
    reply_status(req, unlinkat(node_of(parent)->fd, name, 0));
}

static void share_rmdir(fuse_req_t req, fuse_ino_t parent, const char* name)
{
    round_trip(KIND_rmdir);
    reply_status(req, unlinkat(node_of(parent)->fd, name, AT_REMOVEDIR));
}

// Under nodes_lock: a file's node named NAME in FOLDER goes by its new name.
static void rename_node(struct node* node, const struct node* folder, const char* name,
                        struct node* new_folder, const char* new_name)
{
    if (node && node->folder == folder && strcmp(node->name, name) == 0)
        name_node(node, new_folder, new_name);
}

static void share_rename(fuse_req_t req, fuse_ino_t parent, const char* name, fuse_ino_t new_parent,
                         const char* new_name, unsigned int flags)
{
    round_trip(KIND_rename);
    struct node* folder = node_of(parent);
    struct node* new_folder = node_of(new_parent);
    struct stat moved;
    struct stat exchanged;
    const int moves = fstatat(folder->fd, name, &moved, AT_SYMLINK_NOFOLLOW) == 0;
    const int exchanges = (flags & RENAME_EXCHANGE)
        && fstatat(new_folder->fd, new_name, &exchanged, AT_SYMLINK_NOFOLLOW) == 0;
    const int result = renameat2(folder->fd, name, new_folder->fd, new_name, flags);
    const int error = errno;
    if (result == 0) {
        pthread_mutex_lock(&nodes_lock);
        if (moves)
            rename_node(find_node(moved.st_dev, moved.st_ino, 0), folder, name, new_folder,
                        new_name);
        if (exchanges)
            rename_node(find_node(exchanged.st_dev, exchanged.st_ino, 0), new_folder, new_name,
                        folder, name);
        pthread_mutex_unlock(&nodes_lock);
    }
    errno = error;
    reply_status(req, result);
}

// ---- Holding a listing or a reading (--hold, --hold-file) ----

// A folder or file of the share, known by its file's device and inode, as
// nodes are.
struct place {
    const char* path;  // as the option gave it
    dev_t dev;
    ino_t ino;
};

static int is_place(const struct place* place, const struct node* node)
{
    return place->path && node->dev == place->dev && node->ino == place->ino;
}

static struct {
    int on;  // until released
    struct place folder;
    struct place file;
    char* held_path;
    char* release_path;
    pthread_mutex_t lock;
    pthread_cond_t released;
} hold = {.lock = PTHREAD_MUTEX_INITIALIZER, .released = PTHREAD_COND_INITIALIZER};

static void announce_held(const struct place* place)
{
    const int fd = open(hold.held_path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    dprintf(fd, "%s\n", place->path);
    close(fd);
}

// Called by the requests that begin a listing (OPENDIR) and a reading or
// writing (OPEN): the kernel sends no other before them.
static void wait_while_held(const struct node* node)
{
    pthread_mutex_lock(&hold.lock);
    const struct place* held = is_place(&hold.folder, node) ? &hold.folder
        : is_place(&hold.file, node)                        ? &hold.file
                                                            : NULL;
    if (hold.on && held) {
        announce_held(held);
        while (hold.on)
            pthread_cond_wait(&hold.released, &hold.lock);
    }
    pthread_mutex_unlock(&hold.lock);
}

// Waits for the test's byte, or for its end of writing, on the pipe; either
// lets every held listing and reading go.
static void* release_when_told(void* unused)
{
    (void)unused;
    const int fd = open(hold.release_path, O_RDONLY);
    char byte;
    while (fd >= 0 && read(fd, &byte, 1) < 0 && errno == EINTR) {}
    pthread_mutex_lock(&hold.lock);
    hold.on = 0;
    pthread_cond_broadcast(&hold.released);
    pthread_mutex_unlock(&hold.lock);
    if (fd >= 0)
        close(fd);
    return NULL;
}

// Makes the control pipe.
static int prepare_hold(const char* control)
{
    if (asprintf(&hold.held_path, "%s/held", control) < 0
        || asprintf(&hold.release_path, "%s/release", control) < 0)
        return -1;
    unlink(hold.held_path);
    unlink(hold.release_path);
    if (mkfifo(hold.release_path, 0600) != 0) {
        fprintf(stderr, "slow_share: %s: %s\n", hold.release_path, strerror(errno));
        return -1;
    }
    hold.on = 1;
    return 0;
}

// ---- Files ----

static void share_open(fuse_req_t req, fuse_ino_t ino, struct fuse_file_info* fi)
{
    round_trip(KIND_open);
    wait_while_held(node_of(ino));
    char path[64];
    const int path_fd = take_fd(node_of(ino));
    proc_path(path_fd, path, sizeof path);
    const int fd = path_fd < 0 ? -1 : open(path, fi->flags & ~O_NOFOLLOW);
    const int error = errno;
    put_fd(node_of(ino), path_fd);
    if (fd < 0) {
        fuse_reply_err(req, error);
        return;
    }
    fi->fh = (uint64_t)fd;
    fi->keep_cache = 0;
    fuse_reply_open(req, fi);
}

static void share_create(fuse_req_t req, fuse_ino_t parent, const char* name, mode_t mode,
                         struct fuse_file_info* fi)
{
    round_trip(KIND_create);
    const int fd = openat(node_of(parent)->fd, name, (fi->flags | O_CREAT) & ~O_NOFOLLOW, mode);
    if (fd < 0) {
        fuse_reply_err(req, errno);
        return;
    }
    struct fuse_entry_param entry;
    const int error = lookup_entry(parent, name, &entry);
    if (error) {
        close(fd);
        fuse_reply_err(req, error);
        return;
    }
    fi->fh = (uint64_t)fd;
    fi->keep_cache = 0;
    fuse_reply_create(req, &entry, fi);
}

static void share_read(fuse_req_t req, fuse_ino_t ino, size_t size, off_t offset,
                       struct fuse_file_info* fi)
{
    (void)ino;
    round_trip(KIND_read);
    char* data = malloc(size ? size : 1);
    if (!data) {
        fuse_reply_err(req, ENOMEM);
        return;
    }
    const ssize_t got = pread((int)fi->fh, data, size, offset);
    if (got < 0)
        fuse_reply_err(req, errno);
    else
        fuse_reply_buf(req, data, (size_t)got);
    free(data);
}

static void share_write(fuse_req_t req, fuse_ino_t ino, const char* data, size_t size, off_t offset,
                        struct fuse_file_info* fi)
{
    (void)ino;
    round_trip(KIND_write);
    const ssize_t written = pwrite((int)fi->fh, data, size, offset);
    if (written < 0)
        fuse_reply_err(req, errno);
    else
        fuse_reply_write(req, (size_t)written);
}

// Sent at every close of a descriptor; closing a duplicate passes it on to
// the folder's own file system as the same close would.
static void share_flush(fuse_req_t req, fuse_ino_t ino, struct fuse_file_info* fi)
{
    (void)ino;
    round_trip(KIND_flush);
    reply_status(req, close(dup((int)fi->fh)));
}

static void share_release(fuse_req_t req, fuse_ino_t ino, struct fuse_file_info* fi)
{
    (void)ino;
    round_trip(KIND_release);
    close((int)fi->fh);
    fuse_reply_err(req, 0);
}

static void share_fsync(fuse_req_t req, fuse_ino_t ino, int datasync, struct fuse_file_info* fi)
{
    (void)ino;
    round_trip(KIND_fsync);
    reply_status(req, datasync ? fdatasync((int)fi->fh) : fsync((int)fi->fh));
}

static void share_fallocate(fuse_req_t req, fuse_ino_t ino, int mode, off_t offset, off_t length,
                            struct fuse_file_info* fi)
{
    (void)ino;
    round_trip(KIND_fallocate);
    reply_status(req, fallocate((int)fi->fh, mode, offset, length));
}

static void share_copy_file_range(fuse_req_t req, fuse_ino_t ino_in, off_t offset_in,
                                  struct fuse_file_info* fi_in, fuse_ino_t ino_out,
                                  off_t offset_out, struct fuse_file_info* fi_out, size_t length,
                                  int flags)
{
    (void)ino_in;
    (void)ino_out;
    round_trip(KIND_copy_file_range);
    const ssize_t copied = copy_file_range((int)fi_in->fh, &offset_in, (int)fi_out->fh, &offset_out,
                                           length, (unsigned)flags);
    if (copied < 0)
        fuse_reply_err(req, errno);
    else
        fuse_reply_write(req, (size_t)copied);
}

static void share_lseek(fuse_req_t req, fuse_ino_t ino, off_t offset, int whence,
                        struct fuse_file_info* fi)
{
    (void)ino;
    round_trip(KIND_lseek);
    const off_t found = lseek((int)fi->fh, offset, whence);
    if (found < 0)
        fuse_reply_err(req, errno);
    else
        fuse_reply_lseek(req, found);
}

// No extended attributes on this share, as on an SMB share mounted without
// them; the kernel stops asking after the first answer.
static void share_setxattr(fuse_req_t req, fuse_ino_t ino, const char* name, const char* value,
                           size_t size, int flags)
{
    (void)ino, (void)name, (void)value, (void)size, (void)flags;
    round_trip(KIND_setxattr);
    fuse_reply_err(req, ENOSYS);
}

static void share_getxattr(fuse_req_t req, fuse_ino_t ino, const char* name, size_t size)
{
    (void)ino, (void)name, (void)size;
    round_trip(KIND_getxattr);
    fuse_reply_err(req, ENOSYS);
}

static void share_listxattr(fuse_req_t req, fuse_ino_t ino, size_t size)
{
    (void)ino, (void)size;
    round_trip(KIND_listxattr);
    fuse_reply_err(req, ENOSYS);
}

static void share_removexattr(fuse_req_t req, fuse_ino_t ino, const char* name)
{
    (void)ino, (void)name;
    round_trip(KIND_removexattr);
    fuse_reply_err(req, ENOSYS);
}

// ---- Folders ----

// The folder whose every listing fails with EIO after so many entries
// (--fail-listing), as on a share that drops mid-listing.
static struct {
    struct place folder;
    long after;
} failing;

struct open_folder {
    DIR* stream;
    off_t offset;            // where the stream stands
    struct dirent* pending;  // read from the stream but not yet sent
    long entries_left;       // before the listing fails; -1 when it does not
};

static void share_opendir(fuse_req_t req, fuse_ino_t ino, struct fuse_file_info* fi)
{
    round_trip(KIND_opendir);
    wait_while_held(node_of(ino));
    struct open_folder* folder = calloc(1, sizeof *folder);
    const int fd = openat(node_of(ino)->fd, ".", O_RDONLY | O_DIRECTORY);
    if (folder && fd >= 0 && (folder->stream = fdopendir(fd))) {
        folder->entries_left = is_place(&failing.folder, node_of(ino)) ? failing.after : -1;
        fi->fh = (uintptr_t)folder;
        fuse_reply_open(req, fi);
        return;
    }
    const int error = folder ? errno : ENOMEM;
    if (fd >= 0)
        close(fd);
    free(folder);
    fuse_reply_err(req, error);
}

static int is_dot_or_dot_dot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Fills one reply with as many entries as fit, with their attributes when
// PLUS; an entry that does not fit waits for the next request.
static void list_folder(fuse_req_t req, fuse_ino_t ino, size_t size, off_t offset,
                        struct fuse_file_info* fi, int plus)
{
    struct open_folder* folder = (struct open_folder*)(uintptr_t)fi->fh;
    char* reply = calloc(1, size ? size : 1);
    if (!reply) {
        fuse_reply_err(req, ENOMEM);
        return;
    }
    if (offset != folder->offset) {
        seekdir(folder->stream, offset);
        folder->pending = NULL;
        folder->offset = offset;
    }
    size_t used = 0;
    int error = 0;
    for (;;) {
        if (!folder->pending) {
            errno = 0;
            folder->pending = readdir(folder->stream);
            if (!folder->pending) {
                error = errno;
                break;
            }
        }
        const struct dirent* entry = folder->pending;
        const int dots = is_dot_or_dot_dot(entry->d_name);
        if (!dots && folder->entries_left == 0) {
            error = EIO;
            break;
        }
        size_t entry_size;
        if (plus) {
            struct fuse_entry_param found = {
                .attr = {.st_ino = entry->d_ino, .st_mode = (mode_t)entry->d_type << 12}};
            if (!dots && (error = lookup_entry(ino, entry->d_name, &found)))
                break;
            entry_size = fuse_add_direntry_plus(req, reply + used, size - used, entry->d_name,
                                                &found, entry->d_off);
            if (entry_size > size - used) {
                if (!dots)
                    forget_node(found.ino, 1);
                break;
            }
        } else {
            const struct stat attr = {.st_ino = entry->d_ino,
                                      .st_mode = (mode_t)entry->d_type << 12};
            entry_size = fuse_add_direntry(req, reply + used, size - used, entry->d_name, &attr,
                                           entry->d_off);
            if (entry_size > size - used)
                break;
        }
        used += entry_size;
        folder->offset = entry->d_off;
        folder->pending = NULL;
        if (!dots && folder->entries_left > 0)
            --folder->entries_left;
    }
    if (error && used == 0)
        fuse_reply_err(req, error);
    else
        fuse_reply_buf(req, reply, used);
    free(reply);
}

static void share_readdir(fuse_req_t req, fuse_ino_t ino, size_t size, off_t offset,
                          struct fuse_file_info* fi)
{
    round_trip(KIND_readdir);
    list_folder(req, ino, size, offset, fi, 0);
}

static void share_readdirplus(fuse_req_t req, fuse_ino_t ino, size_t size, off_t offset,
                              struct fuse_file_info* fi)
{
    round_trip(KIND_readdirplus);
    list_folder(req, ino, size, offset, fi, 1);
}

static void share_releasedir(fuse_req_t req, fuse_ino_t ino, struct fuse_file_info* fi)
{
    (void)ino;
    round_trip(KIND_releasedir);
    struct open_folder* folder = (struct open_folder*)(uintptr_t)fi->fh;
    closedir(folder->stream);
    free(folder);
    fuse_reply_err(req, 0);
}

static void share_fsyncdir(fuse_req_t req, fuse_ino_t ino, int datasync, struct fuse_file_info* fi)
{
    (void)ino;
    round_trip(KIND_fsyncdir);
    const int fd = dirfd(((struct open_folder*)(uintptr_t)fi->fh)->stream);
    reply_status(req, datasync ? fdatasync(fd) : fsync(fd));
}

// ---- The connection ----

static unsigned threads = 64;

static void share_init(void* data, struct fuse_conn_info* connection)
{
    (void)data;
    // Reads ahead and releases are "background" requests, of which the
    // kernel keeps only max_background in flight (12 by default): as many
    // as the share has threads, so that the kernel's limit is not the
    // share's.
    connection->max_background = threads;
    connection->congestion_threshold = threads * 3 / 4;
}

// A share's server answers lookups in one folder at the same time, and the
// kernel sends them so once told FUSE_PARALLEL_DIROPS; libfuse 3.14
// (Debian 12) wants it but never puts it in its answer to INIT, so the
// kernel would send one lookup per folder at a time. The first reply on the
// connection is that answer: the flag is added there on its way out.
enum {
    out_header_size = 16,
    init_flags_at = 12,
    parallel_folder_operations = 1 << 18,
};
static atomic_flag init_answered = ATOMIC_FLAG_INIT;

static ssize_t send_reply(int fd, struct iovec* parts, int count, void* data)
{
    (void)data;
    if (!atomic_flag_test_and_set(&init_answered) && count >= 2
        && parts[0].iov_len == out_header_size && parts[1].iov_len >= init_flags_at + 4) {
        uint32_t flags;
        memcpy(&flags, (char*)parts[1].iov_base + init_flags_at, sizeof flags);
        flags |= parallel_folder_operations;
        memcpy((char*)parts[1].iov_base + init_flags_at, &flags, sizeof flags);
    }
    return writev(fd, parts, count);
}

static ssize_t receive_request(int fd, void* into, size_t size, void* data)
{
    (void)data;
    return read(fd, into, size);
}

static const struct fuse_custom_io share_io = {.writev = send_reply, .read = receive_request};

static const struct fuse_lowlevel_ops share_operations = {
    .init = share_init,
    .lookup = share_lookup,
    .forget = share_forget,
    .forget_multi = share_forget_multi,
    .getattr = share_getattr,
    .setattr = share_setattr,
    .readlink = share_readlink,
    .mknod = share_mknod,
    .mkdir = share_mkdir,
    .symlink = share_symlink,
    .link = share_link,
    .unlink = share_unlink,
    .rmdir = share_rmdir,
    .rename = share_rename,
    .open = share_open,
    .create = share_create,
    .read = share_read,
    .write = share_write,
    .flush = share_flush,
    .release = share_release,
    .fsync = share_fsync,
    .fallocate = share_fallocate,
    .copy_file_range = share_copy_file_range,
    .lseek = share_lseek,
    .opendir = share_opendir,
    .readdir = share_readdir,
    .readdirplus = share_readdirplus,
    .releasedir = share_releasedir,
    .fsyncdir = share_fsyncdir,
    .statfs = share_statfs,
    .access = share_access,
    .setxattr = share_setxattr,
    .getxattr = share_getxattr,
    .listxattr = share_listxattr,
    .removexattr = share_removexattr,
};

static void* counts_on_signal(void* signals)
{
    for (int signal; sigwait(signals, &signal) == 0;)
        write_counts();
    return NULL;
}

// Every folder the kernel remembers holds a descriptor here until the
// kernel forgets it, which it does only under memory pressure, and every
// file open through the share holds one: a library of ten thousand folders
// needs more than the usual soft limit. The limit is raised as far as the
// system lets this process (to the most a process may have, for root).
static void raise_descriptor_limit(void)
{
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    FILE* most_file = fopen("/proc/sys/fs/nr_open", "r");
    unsigned long most = 0;
    if (most_file) {
        if (fscanf(most_file, "%lu", &most) != 1)
            most = 0;
        fclose(most_file);
    }
    const struct rlimit widest = {.rlim_cur = most, .rlim_max = most};
    if (most > limit.rlim_max && setrlimit(RLIMIT_NOFILE, &widest) == 0)
        return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Going into the background changes to "/": the paths of files the share
// writes must not depend on the working folder.
static const char* absolute(const char* path)
{
    if (path[0] == '/')
        return path;
    char* here = getcwd(NULL, 0);
    char* joined;
    if (!here || asprintf(&joined, "%s/%s", here, path) < 0)
        return NULL;
    free(here);
    return joined;
}

// Finds PATH in the shared folder, for OPTION: a folder when FOLDER is
// set, anything else when not. Returns an O_PATH descriptor of it, or -1
// having said why.
static int find_place(const char* option, const char* path, int folder, struct place* place)
{
    const int fd = openat(root.fd, path, O_PATH | O_NOFOLLOW);
    struct stat attr;
    const char* problem = NULL;
    if (fd < 0 || fstat(fd, &attr) != 0)
        problem = strerror(errno);
    else if (folder && !S_ISDIR(attr.st_mode))
        problem = "not a folder";
    else if (!folder && S_ISDIR(attr.st_mode))
        problem = "a folder";
    if (problem) {
        fprintf(stderr, "slow_share: %s%s: %s\n", option, path, problem);
        if (fd >= 0)
            close(fd);
        return -1;
    }
    place->path = path;
    place->dev = attr.st_dev;
    place->ino = attr.st_ino;
    return fd;
}

static int found(int fd)
{
    if (fd < 0)
        return 0;
    close(fd);
    return 1;
}

// Splits "FIRST:SECOND" at its last colon; false without one.
static int split_pair(const char* argument, const char** first, const char** second)
{
    char* copy = strdup(argument);
    char* colon = copy ? strrchr(copy, ':') : NULL;
    if (!colon || colon == copy || !colon[1])
        return 0;
    *colon = '\0';
    *first = copy;
    *second = colon + 1;
    return 1;
}

static int usage(void)
{
    fprintf(stderr,
            "usage: slow_share [--delay-ms=N] [--threads=N] [--counts=FILE] [--foreground] "
            "[--debug]\n"
            "                  [--hold=FOLDER] [--hold-file=FILE] [--hold-control=DIR]\n"
            "                  [--loop=FOLDER:ANCESTOR] [--fail-listing=FOLDER:N] FOLDER "
            "MOUNTPOINT\n");
    return 2;
}

int main(int argc, char** argv)
{
    unsigned long delay_ms = 2;
    int foreground = 0;
    int debug = 0;
    const char* hold_control = NULL;
    const char* held_folder = NULL;
    const char* held_file = NULL;
    const char* loop_folder = NULL;
    const char* loop_ancestor = NULL;
    const char* failing_folder = NULL;
    const char* failing_after = NULL;
    const char* places[2];
    int place_count = 0;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (strncmp(argument, "--delay-ms=", 11) == 0)
            delay_ms = strtoul(argument + 11, NULL, 10);
        else if (strncmp(argument, "--threads=", 10) == 0)
            threads = (unsigned)strtoul(argument + 10, NULL, 10);
        else if (strncmp(argument, "--counts=", 9) == 0)
            share.counts_path = argument + 9;
        else if (strcmp(argument, "--foreground") == 0)
            foreground = 1;
        else if (strcmp(argument, "--debug") == 0)
            foreground = debug = 1;
        else if (strncmp(argument, "--hold=", 7) == 0)
            held_folder = argument + 7;
        else if (strncmp(argument, "--hold-file=", 12) == 0)
            held_file = argument + 12;
        else if (strncmp(argument, "--hold-control=", 15) == 0)
            hold_control = argument + 15;
        else if (strncmp(argument, "--loop=", 7) == 0) {
            if (!split_pair(argument + 7, &loop_folder, &loop_ancestor))
                return usage();
        } else if (strncmp(argument, "--fail-listing=", 15) == 0) {
            if (!split_pair(argument + 15, &failing_folder, &failing_after))
                return usage();
            char* end;
            failing.after = strtol(failing_after, &end, 10);
            if (*end || failing.after < 0)
                return usage();
        } else if (argument[0] != '-' && place_count < 2)
            places[place_count++] = argument;
        else
            return usage();
    }
    if (place_count != 2 || threads == 0 || !(held_folder || held_file) != !hold_control)
        return usage();
    share.delay.tv_sec = (time_t)(delay_ms / 1000);
    share.delay.tv_nsec = (long)(delay_ms % 1000) * 1000000L;
    if (share.counts_path && !(share.counts_path = absolute(share.counts_path)))
        return 1;
    if (share.counts_path)
        unlink(share.counts_path);

    raise_descriptor_limit();
    struct stat top;
    root.fd = open(places[0], O_PATH | O_DIRECTORY);
    if (root.fd < 0 || fstat(root.fd, &top) != 0) {
        fprintf(stderr, "slow_share: %s: %s\n", places[0], strerror(errno));
        return 1;
    }
    root.dev = top.st_dev;
    root.ino = top.st_ino;
    if ((held_folder && !found(find_place("--hold=", held_folder, 1, &hold.folder)))
        || (held_file && !found(find_place("--hold-file=", held_file, 0, &hold.file)))
        || (failing_folder
            && !found(find_place("--fail-listing=", failing_folder, 1, &failing.folder))))
        return 1;
    if (loop_folder) {
        struct place folder;
        struct place ancestor;
        char option[PATH_MAX + 8];
        snprintf(option, sizeof option, "--loop=%s:", loop_folder);
        if (!found(find_place("--loop=", loop_folder, 1, &folder))
            || (loop.ancestor_fd = find_place(option, loop_ancestor, 1, &ancestor)) < 0)
            return 1;
        loop.folder_dev = folder.dev;
        loop.folder_ino = folder.ino;
        loop.on = 1;
    }
    if (hold_control
        && (!(hold_control = absolute(hold_control)) || prepare_hold(hold_control) != 0))
        return 1;
    char* fuse_argv[] = {argv[0], "-o", "fsname=slow_share,subtype=slow_share", "-d", NULL};
    struct fuse_args fuse_arguments = FUSE_ARGS_INIT(debug ? 4 : 3, fuse_argv);
    struct fuse_session* session =
        fuse_session_new(&fuse_arguments, &share_operations, sizeof share_operations, NULL);
    if (!session || fuse_set_signal_handlers(session) != 0
        || fuse_session_mount(session, places[1]) != 0
        || fuse_session_custom_io(session, &share_io, fuse_session_fd(session)) != 0)
        return 1;
    fuse_daemonize(foreground);

    // The counts on demand: a thread of its own waits for SIGUSR1, blocked in
    // every other thread (libfuse's threads inherit the mask from here).
    static sigset_t count_signals;
    sigemptyset(&count_signals);
    sigaddset(&count_signals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &count_signals, NULL);
    pthread_t counter;
    pthread_create(&counter, NULL, counts_on_signal, &count_signals);
    pthread_t releaser;
    if (hold.on)
        pthread_create(&releaser, NULL, release_when_told, NULL);

    // Enough threads (--threads) that 16 or more requests in flight all wait
    // at the same time, as a share's server answers many requests at once;
    // libfuse starts them as requests arrive and keeps them.
    struct fuse_loop_config* config = fuse_loop_cfg_create();
    fuse_loop_cfg_set_max_threads(config, threads);
    fuse_loop_cfg_set_idle_threads(config, threads);
    const int status = fuse_session_loop_mt(session, config);
    fuse_loop_cfg_destroy(config);

    write_counts();
    fuse_session_unmount(session);
    fuse_remove_signal_handlers(session);
    fuse_session_destroy(session);
    return status == 0 ? 0 : 1;
}
