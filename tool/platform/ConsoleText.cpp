/*
 * Gives text back either as its own bytes or cut into UTF-16 pieces of limited size. Only the
 * member for the chosen kind of stream is filled, and empty text gives a console no pieces.
 */
#include "tool/platform/ConsoleText.h"

#include "tool/paths/Utf8.h"

StreamText streamText(const std::string& text, bool console)
{
    StreamText result;
    if (!console) {
        result.bytes = text;
        return result;
    }
    std::u16string piece;
    for (const char32_t c : codePoints(text)) {
        const std::size_t units = c > 0xFFFF ? 2 : 1;
        // With 8191 units in the piece, a single unit still fits, but a surrogate pair starts the
        // next one.
        if (piece.size() + units > kConsolePiece) {
            result.pieces.push_back(piece);
            piece.clear();
        }
        if (units == 1) {
            piece += static_cast<char16_t>(c);
        } else {
            piece += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            piece += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    if (!piece.empty())
        result.pieces.push_back(piece);
    return result;
}
