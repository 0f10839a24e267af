// Fuzz target: the list reader on any bytes, with and without --null, under
// Linux's conventions and Windows's (with a stand-in for the OEM code page),
// handed over in pieces of any size. Every entry comes out as a path (not
// empty, without a NUL, UTF-8 under Windows's conventions) or as a refusal
// with its reason, never cut: under Linux's conventions, a list of bytes
// comes out entry for entry, and a UTF-16 list as iconv reads it.
// The first byte of an input chooses the reading and the size of the pieces.

#include <iconv.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChunkedStream.h"
#include "tests/support/Cp866StandIn.h"
#include "tool/paths/PathList.h"

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

// UTF-8 by the table of well-formed byte sequences, apart from the reader's
// own reading of it.
bool wellFormedUtf8(const std::string& text)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    for (std::size_t at = 0; at < text.size();) {
        const unsigned lead = byte(at);
        std::size_t more = 0;
        unsigned least = 0x80, most = 0xBF;  // of the second byte
        if (lead <= 0x7F) {
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF)
            more = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            more = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            more = 3;
        else
            return false;
        if (lead == 0xE0)
            least = 0xA0;
        else if (lead == 0xED)
            most = 0x9F;
        else if (lead == 0xF0)
            least = 0x90;
        else if (lead == 0xF4)
            most = 0x8F;
        if (text.size() - at <= more || byte(at + 1) < least || byte(at + 1) > most)
            return false;
        for (std::size_t k = 2; k <= more; ++k) {
            if (byte(at + k) < 0x80 || byte(at + k) > 0xBF)
                return false;
        }
        at += more + 1;
    }
    return true;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == separator) {
            if (at > start)
                pieces.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    return pieces;
}

// The UTF-8 of UTF-16 bytes as iconv reads them; nothing when they are not
// all characters.
std::optional<std::string> iconvUtf16(std::string bytes, const char* form)
{
    const iconv_t conversion = iconv_open("UTF-8", form);
    std::string text(bytes.size() * 2 + 4, '\0');
    char* in = bytes.data();
    char* out = text.data();
    std::size_t inLeft = bytes.size(), outLeft = text.size();
    const std::size_t done = iconv(conversion, &in, &inLeft, &out, &outLeft);
    iconv_close(conversion);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    text.resize(text.size() - outLeft);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool nullSeparated = data[0] & 1;
    const bool windows = data[0] & 2;
    const std::size_t chunk = 1 + (data[0] >> 2);
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    ChunkedStream stream(bytes, chunk);
    PathList list(stream,
                  {nullSeparated, windows, windows ? CodePageText(cp866Cyrillic) : nullptr});
    std::vector<std::string> entries;
    bool refused = false;
    PathList::Entry entry;
    for (PathList::Next next; (next = list.next(entry)) != PathList::Next::End;) {
        require(next == PathList::Next::Path || next == PathList::Next::Refused);
        require(!entry.text.empty());
        if (next == PathList::Next::Path) {
            require(entry.refusal.empty());
            require(entry.text.find('\0') == std::string::npos);
            require(!windows || wellFormedUtf8(entry.text));
        } else {
            require(!entry.refusal.empty());
            refused = true;
        }
        entries.push_back(entry.text);
    }
    if (windows)
        return 0;
    const char separator = nullSeparated ? '\0' : '\n';
    const std::string mark = bytes.substr(0, 2);
    if (mark == "\xFF\xFE" || mark == "\xFE\xFF") {
        const std::optional<std::string> text =
            iconvUtf16(bytes.substr(2), mark == "\xFF\xFE" ? "UTF-16LE" : "UTF-16BE");
        require(text ? entries == split(*text, separator) : refused);
    } else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        require(entries == split(bytes.substr(3), separator));
    } else {
        require(entries == split(bytes, separator));
    }
    return 0;
}
