// The benchmark's reference for the least work a version change can take:
// read each page's INFO header at an offset known in advance, write one
// version byte there, and flush each file once at the end.
//   version_floor locate DOCUMENT          prints the INFO offsets of a
//                                          bundled book or a single page
//                                          (not timed)
//   version_floor write BOOK OFFSETS V     writes version V at those offsets
//   version_floor write-each LIST V        the same in many files, LIST
//                                          holding "OFFSET PATH" lines; each
//                                          file flushed on its own
// It trusts its input and checks nothing beyond the chunk name: that is
// what makes it a floor, not a tool.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

unsigned long bigEndian32(const unsigned char* b)
{
    return (static_cast<unsigned long>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

int locate(const char* document)
{
    const int fd = open(document, O_RDONLY);
    unsigned char header[16];
    if (fd < 0 || pread(fd, header, 16, 0) != 16)
        return 1;
    if (std::memcmp(header + 12, "DJVU", 4) == 0) {
        std::printf("16\n");
        close(fd);
        return 0;
    }
    const unsigned long end = 12 + bigEndian32(header + 8);
    for (unsigned long pos = 16; pos + 12 <= end;) {
        if (pread(fd, header, 12, static_cast<off_t>(pos)) != 12)
            return 1;
        const unsigned long size = bigEndian32(header + 4);
        if (std::memcmp(header, "FORM", 4) == 0 && std::memcmp(header + 8, "DJVU", 4) == 0)
            std::printf("%lu\n", pos + 12);
        pos += 8 + size + (size & 1);
    }
    close(fd);
    return 0;
}

// Writes the version's low byte into the INFO chunks at the offsets, then
// flushes and closes the file.
bool patch(int fd, const std::vector<off_t>& offsets, int version)
{
    const unsigned char low = static_cast<unsigned char>(version);
    for (const off_t offset : offsets) {
        unsigned char info[14];
        if (pread(fd, info, sizeof info, offset) != sizeof info
            || std::memcmp(info, "INFO", 4) != 0)
            return false;
        if (pwrite(fd, &low, 1, offset + 12) != 1)
            return false;
    }
    return fsync(fd) == 0 && close(fd) == 0;
}

int write(const char* book, const char* offsetList, int version)
{
    std::vector<off_t> offsets;
    std::ifstream list(offsetList);
    for (long long offset; list >> offset;)
        offsets.push_back(static_cast<off_t>(offset));
    const int fd = open(book, O_RDWR);
    return fd >= 0 && patch(fd, offsets, version) ? 0 : 1;
}

int writeEach(const char* fileList, int version)
{
    std::ifstream list(fileList);
    long long offset;
    std::string path;
    while (list >> offset && list.get() == ' ' && std::getline(list, path)) {
        const int fd = open(path.c_str(), O_RDWR);
        if (fd < 0 || !patch(fd, {static_cast<off_t>(offset)}, version))
            return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "locate") == 0)
        return locate(argv[2]);
    if (argc == 5 && std::strcmp(argv[1], "write") == 0)
        return write(argv[2], argv[3], std::atoi(argv[4]));
    if (argc == 4 && std::strcmp(argv[1], "write-each") == 0)
        return writeEach(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr,
                 "usage: version_floor locate DOCUMENT | write BOOK OFFSETS VERSION | write-each "
                 "LIST VERSION\n");
    return 2;
}
