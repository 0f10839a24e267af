/*
 * Collects the lines in one forward scan, with start marking the first unread character.
 */
#include "elements/TextLines.h"

std::vector<std::string> splitTextLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\r\nb\r" gives "a" and "b": after the last break start equals the size, so no empty line
    // follows.
    while (start < text.size()) {
        const size_t end = text.find('\r', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}
