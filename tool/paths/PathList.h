#pragma once
// The paths a list holds, read as they come (a list on standard input may
// still be growing): one a line, or, for lists made with find -print0 and
// the like, each ended by a NUL byte, so that any byte a file name may hold
// can stand in it. Empty entries are passed over.
//
// A list is read as the program that wrote it meant it: one with a byte
// order mark is UTF-16 or UTF-8 as the mark says (ListText), and where
// names are characters rather than bytes (Windows), an entry of a list not
// in UTF-16 that is not UTF-8 either is text in the console's code page,
// which is what cmd.exe writes; this is decided entry by entry, as they
// come. An entry that can name no file is refused with its reason, and the
// list goes on after it: one that holds a NUL without --null (it ends where
// its line ends), one with a UTF-16 unit that is no character (a lone
// surrogate is refused rather than read as U+FFFD: the name it stood for
// could not be found under another), one that the code page cannot read.

#include <string>
#include <utility>
#include <vector>

#include "tool/paths/ListSource.h"
#include "tool/paths/ListText.h"

class PathList {
public:
    struct Reading {
        bool nullSeparated = false;
        // Where names cannot end in a carriage return (Windows), lines may end
        // in CR LF.
        bool windowsText = false;
        // How an entry that is not UTF-8 is read; without one (where names
        // are bytes), it is kept as it is.
        CodePageText notUtf8;
    };

    struct Entry {
        // The path; for a refused entry, its text as read, with U+FFFD for
        // the units of a UTF-16 list that are no character.
        std::string text;
        // Why the entry names no path; empty for a path.
        std::string refusal;
    };

    PathList(ByteStream& stream, Reading reading) : stream_(stream), reading_(std::move(reading)) {}

    enum class Next { Path, Refused, End, Failed };
    Next next(Entry& entry);
    // Whether the list holds more that has already arrived: when not, the
    // next path may be a while coming.
    bool hasArrived() const { return at_ < text_.size(); }

private:
    bool fill();
    Next judge(Entry& entry) const;

    ByteStream& stream_;
    Reading reading_;
    ListText decoder_;
    std::vector<char> buffer_ = std::vector<char>(64 * 1024);
    std::string text_;  // decoded, not yet taken
    std::size_t at_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};
