#pragma once
// The paths a list holds, read as they come (a list on standard input may
// still be growing): one a line, or, for lists made with find -print0 and
// the like, each ended by a NUL byte, so that any byte a file name may hold
// can stand in it. Empty entries are passed over.

#include <string>
#include <vector>

#include "tool/Platform.h"

class PathList {
public:
    struct Reading {
        bool nullSeparated = false;
        // Where names cannot end in a carriage return (Windows), lines may end
        // in CR LF and the list may start with the UTF-8 byte order mark.
        bool windowsText = false;
    };

    PathList(platform::ByteStream& stream, Reading reading) : stream_(stream), reading_(reading) {}

    enum class Next { Path, End, Failed };
    Next next(std::string& path);
    // Whether the list holds more that has already arrived: when not, the
    // next path may be a while coming.
    bool hasArrived() const { return at_ < end_; }

private:
    bool fill();

    platform::ByteStream& stream_;
    Reading reading_;
    std::vector<char> buffer_ = std::vector<char>(64 * 1024);
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool failed_ = false;
};
