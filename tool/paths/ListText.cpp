/*
 * Turns a list's bytes, handed over in chunks of any size, into text appended to the caller's
 * string. The first bytes settle the form once; after that, bytes are copied through, or paired
 * into 16-bit units and the units into characters. A lone byte or high surrogate is kept in the
 * object between calls, so one object serves one list, its chunks must come in order, and finish
 * comes after the last.
 */
#include "tool/paths/ListText.h"

#include "tool/paths/Utf8.h"

namespace {

struct Mark {
    const char* bytes;
    std::size_t size;
};
constexpr Mark kUtf8{"\xEF\xBB\xBF", 3};
constexpr Mark kUtf16LittleEndian{"\xFF\xFE", 2};
constexpr Mark kUtf16BigEndian{"\xFE\xFF", 2};

bool startsWith(const std::string& text, const Mark& mark)
{
    return text.compare(0, mark.size, mark.bytes, mark.size) == 0;
}

// Whether more bytes could make text into the mark.
bool mayBecome(const std::string& text, const Mark& mark)
{
    // Strictly shorter, so a complete mark ends the wait: EF BB is held back, EF BB BF is not.
    return text.size() < mark.size && std::string(mark.bytes, text.size()) == text;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void ListText::decode(const char* bytes, std::size_t count, std::string& text)
{
    if (form_ == Form::Unknown) {
        start_.append(bytes, count);
        if (mayBecome(start_, kUtf8) || mayBecome(start_, kUtf16LittleEndian)
            || mayBecome(start_, kUtf16BigEndian))
            return;
        std::size_t markSize = 0;
        form_ = Form::Bytes;
        if (startsWith(start_, kUtf8)) {
            markSize = kUtf8.size;
        } else if (startsWith(start_, kUtf16LittleEndian)) {
            form_ = Form::Utf16LittleEndian;
            markSize = kUtf16LittleEndian.size;
        } else if (startsWith(start_, kUtf16BigEndian)) {
            form_ = Form::Utf16BigEndian;
            markSize = kUtf16BigEndian.size;
        }
        // form_ is settled by now, so the call below takes the rest like any later chunk and goes
        // no deeper.
        const std::string rest = start_.substr(markSize);
        start_.clear();
        decode(rest.data(), rest.size(), text);
        return;
    }
    if (form_ == Form::Bytes)
        text.append(bytes, count);
    else
        decodeUtf16(bytes, count, text);
}

void ListText::finish(std::string& text)
{
    if (form_ == Form::Unknown) {
        // Too short to be anything but bytes.
        form_ = Form::Bytes;
        text += start_;
        start_.clear();
    }
    if (highSurrogate_ != 0 || heldByte_ >= 0)
        text += kBroken;
    highSurrogate_ = 0;
    heldByte_ = -1;
}

void ListText::decodeUtf16(const char* bytes, std::size_t count, std::string& text)
{
    const bool littleEndian = form_ == Form::Utf16LittleEndian;
    for (std::size_t i = 0; i < count; ++i) {
        const int byte = static_cast<unsigned char>(bytes[i]);
        // -1 stands for no held byte, because 0 is an ordinary half of a unit.
        if (heldByte_ < 0) {
            heldByte_ = byte;
            continue;
        }
        const int first = heldByte_;
        heldByte_ = -1;
        decodeUnit(static_cast<char16_t>(littleEndian ? first | byte << 8 : first << 8 | byte),
                   text);
    }
}

void ListText::decodeUnit(char16_t unit, std::string& text)
{
    if (highSurrogate_ != 0) {
        const char16_t high = highSurrogate_;
        highSurrogate_ = 0;
        if (isLowSurrogate(unit)) {
            // Each half brings ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            appendUtf8(0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00), text);
            return;
        }
        // The unit that came instead of the partner is still judged below: D83D 0041 gives
        // kBroken, then "A".
        text += kBroken;
    }
    if (isHighSurrogate(unit))
        highSurrogate_ = unit;
    else if (isLowSurrogate(unit))
        text += kBroken;
    else
        appendUtf8(unit, text);
}
