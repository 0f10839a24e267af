// The benchmark's reference for the least work a version change can take,
// with a given number of units in flight (documents, or a book's pages):
//   version_floor locate DOCUMENT          prints the INFO offsets of a
//                                          bundled document or a single page
//                                          (not timed)
//   version_floor locate-each              the same for the paths on standard
//                                          input (one a line): "OFFSETS PATH"
//                                          lines, OFFSETS joined by commas
//                                          (not timed)
//   version_floor write BOOK OFFSETS V [IN_FLIGHT]
//                                          reads each page's INFO at those
//                                          offsets and writes version V
//                                          there, IN_FLIGHT pages at a time;
//                                          flushes the book once
//   version_floor write-each LIST V [IN_FLIGHT]
//                                          per document of LIST ("OFFSETS
//                                          PATH" lines), IN_FLIGHT at a time:
//                                          opens it for writing, reads its
//                                          start once (up to its last INFO),
//                                          writes version V at each offset,
//                                          flushes and closes it
//   version_floor verify LIST V            fails, naming the document, when
//                                          a version byte of LIST is not V
//                                          (not timed)
// It trusts its input and checks nothing beyond the chunk name: that is
// what makes it a floor, not a tool.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kInfoHeader = 14;  // name, size, width, height, version
constexpr off_t kVersionAt = 12;         // two bytes, the low one first

using VersionBytes = std::array<unsigned char, 2>;

VersionBytes versionBytes(int version)
{
    return {static_cast<unsigned char>(version & 0xff), static_cast<unsigned char>(version >> 8)};
}

struct Document {
    std::vector<off_t> offsets;  // of each page's INFO chunk, rising
    std::string path;
};

unsigned long bigEndian32(const unsigned char* b)
{
    return (static_cast<unsigned long>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

bool infoOffsets(const char* document, std::vector<off_t>& offsets)
{
    const int fd = open(document, O_RDONLY);
    unsigned char header[16];
    if (fd < 0 || pread(fd, header, 16, 0) != 16)
        return false;
    if (std::memcmp(header + 12, "DJVU", 4) == 0) {
        offsets.push_back(16);
        close(fd);
        return true;
    }
    const unsigned long end = 12 + bigEndian32(header + 8);
    for (unsigned long pos = 16; pos + 12 <= end;) {
        if (pread(fd, header, 12, static_cast<off_t>(pos)) != 12) {
            close(fd);
            return false;
        }
        const unsigned long size = bigEndian32(header + 4);
        if (std::memcmp(header, "FORM", 4) == 0 && std::memcmp(header + 8, "DJVU", 4) == 0)
            offsets.push_back(static_cast<off_t>(pos + 12));
        pos += 8 + size + (size & 1);
    }
    close(fd);
    return true;
}

int locate(const char* document)
{
    std::vector<off_t> offsets;
    if (!infoOffsets(document, offsets))
        return 1;
    for (const off_t offset : offsets)
        std::printf("%lld\n", static_cast<long long>(offset));
    return 0;
}

int locateEach()
{
    for (std::string path; std::getline(std::cin, path);) {
        std::vector<off_t> offsets;
        if (!infoOffsets(path.c_str(), offsets) || offsets.empty()) {
            std::fprintf(stderr, "version_floor: cannot locate %s\n", path.c_str());
            return 1;
        }
        for (std::size_t i = 0; i < offsets.size(); ++i)
            std::printf(i ? ",%lld" : "%lld", static_cast<long long>(offsets[i]));
        std::printf(" %s\n", path.c_str());
    }
    return 0;
}

std::vector<Document> readList(const char* fileList)
{
    std::vector<Document> documents;
    std::ifstream list(fileList);
    std::string offsets;
    Document document;
    while (std::getline(list, offsets, ' ') && std::getline(list, document.path)) {
        std::istringstream numbers(offsets);
        document.offsets.clear();
        for (std::string number; std::getline(numbers, number, ',');)
            document.offsets.push_back(static_cast<off_t>(std::atoll(number.c_str())));
        documents.push_back(document);
    }
    return documents;
}

// Runs work(0) ... work(count - 1) with at most inFlight of them at a time;
// false when any failed.
bool inFlight(std::size_t count, int limit, const std::function<bool(std::size_t)>& work)
{
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < std::max(limit, 1); ++i) {
        workers.emplace_back([&] {
            for (std::size_t item; !failed && (item = next++) < count;) {
                if (!work(item))
                    failed = true;
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    return !failed;
}

bool patchPage(int fd, off_t offset, const VersionBytes& version)
{
    unsigned char info[kInfoHeader];
    return pread(fd, info, sizeof info, offset) == sizeof info && std::memcmp(info, "INFO", 4) == 0
        && pwrite(fd, version.data(), 2, offset + kVersionAt) == 2;
}

int write(const char* book, const char* offsetList, int version, int pages)
{
    std::vector<off_t> offsets;
    std::ifstream list(offsetList);
    for (long long offset; list >> offset;)
        offsets.push_back(static_cast<off_t>(offset));
    const int fd = open(book, O_RDWR);
    if (fd < 0)
        return 1;
    const bool patched = inFlight(offsets.size(), pages, [&](std::size_t page) {
        return patchPage(fd, offsets[page], versionBytes(version));
    });
    const bool flushed = fsync(fd) == 0;
    return close(fd) == 0 && patched && flushed ? 0 : 1;
}

// One document: a single read of everything up to its last INFO header.
bool patchDocument(const Document& document, const VersionBytes& version)
{
    const int fd = open(document.path.c_str(), O_RDWR);
    if (fd < 0)
        return false;
    std::vector<unsigned char> start(static_cast<std::size_t>(document.offsets.back())
                                     + kInfoHeader);
    bool done = pread(fd, start.data(), start.size(), 0) == static_cast<ssize_t>(start.size());
    for (const off_t offset : document.offsets) {
        done = done && std::memcmp(&start[static_cast<std::size_t>(offset)], "INFO", 4) == 0
            && pwrite(fd, version.data(), 2, offset + kVersionAt) == 2;
    }
    done = done && fsync(fd) == 0;
    return close(fd) == 0 && done;
}

int writeEach(const char* fileList, int version, int documentsInFlight)
{
    const std::vector<Document> documents = readList(fileList);
    const bool patched = inFlight(documents.size(), documentsInFlight, [&](std::size_t i) {
        return patchDocument(documents[i], versionBytes(version));
    });
    return patched ? 0 : 1;
}

int verify(const char* fileList, int version)
{
    for (const Document& document : readList(fileList)) {
        const int fd = open(document.path.c_str(), O_RDONLY);
        bool atVersion = fd >= 0;
        for (const off_t offset : document.offsets) {
            VersionBytes found{};
            atVersion = atVersion && pread(fd, found.data(), 2, offset + kVersionAt) == 2
                && found == versionBytes(version);
        }
        if (fd >= 0)
            close(fd);
        if (!atVersion) {
            std::fprintf(stderr, "version_floor: %s is not at version %d\n", document.path.c_str(),
                         version);
            return 1;
        }
    }
    return 0;
}

int inFlightArgument(int argc, char** argv, int at) { return argc > at ? std::atoi(argv[at]) : 1; }

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && mode == "locate")
        return locate(argv[2]);
    if (argc == 2 && mode == "locate-each")
        return locateEach();
    if ((argc == 5 || argc == 6) && mode == "write")
        return write(argv[2], argv[3], std::atoi(argv[4]), inFlightArgument(argc, argv, 5));
    if ((argc == 4 || argc == 5) && mode == "write-each")
        return writeEach(argv[2], std::atoi(argv[3]), inFlightArgument(argc, argv, 4));
    if (argc == 4 && mode == "verify")
        return verify(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr,
                 "usage: version_floor locate DOCUMENT | locate-each | write BOOK OFFSETS "
                 "VERSION [IN_FLIGHT] | write-each LIST VERSION [IN_FLIGHT] | verify LIST "
                 "VERSION\n");
    return 2;
}
