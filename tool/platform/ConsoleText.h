#pragma once
// What a write of the tool's text sends to a standard stream. A console
// shows characters and must be given them as UTF-16 (WriteConsoleW): given
// UTF-8 bytes, it shows them in its code page, "книга" as "╨║╨╕╨╜╨│╨░".
// Anything else, the front end's pipe or a file, gets the UTF-8 bytes as
// they are, which is what the front end and scripts read.

#include <string>
#include <vector>

struct StreamText {
    std::string bytes;                   // for a pipe or a file
    std::vector<std::u16string> pieces;  // for a console, one write each
};

// The most UTF-16 units a console is given in one write: the consoles of
// older Windows refuse a single write of about 64 KB, which one line naming
// a long path can reach.
constexpr std::size_t kConsolePiece = 8192;

// text (UTF-8) for a stream that is a console or not. A console's pieces
// never part the two halves of a character beyond U+FFFF; bytes that are
// not UTF-8 show as U+FFFD there.
StreamText streamText(const std::string& text, bool console);
