/*
 * Scans the text left to right with one shared position: the first scan consumes the program name,
 * the second yields the parameter.
 */
#include "shell/CommandLine.h"

namespace {

// Without the cast, bytes from 128 up would be negative where char is signed, and so count as
// blank.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Takes the parameter that starts at or after position, moving position past it.
std::string nextParameter(const std::string& text, size_t& position)
{
    for (;;) {
        while (position < text.size() && isBlank(text[position]))
            ++position;
        // At the end of the text this compares an empty piece, which differs, so the loop ends.
        if (text.compare(position, 2, "\"\"") != 0)
            break;
        position += 2;
    }
    const size_t start = position;
    bool quoted = false;
    while (position < text.size() && (quoted || !isBlank(text[position]))) {
        if (text[position] == '"')
            quoted = !quoted;
        ++position;
    }
    std::string parameter = text.substr(start, position - start);
    // The size check keeps a lone quote from matching as both ends; a"b c" stays whole, as it
    // starts with no quote.
    if (parameter.size() >= 2 && parameter.front() == '"' && parameter.back() == '"')
        parameter = parameter.substr(1, parameter.size() - 2);
    return parameter;
}

}  // namespace

std::string firstParameter(const std::string& commandLine)
{
    size_t position = 0;
    (void)nextParameter(commandLine, position);  // the program name
    return nextParameter(commandLine, position);
}

bool isInfoRequest(const std::string& parameter) { return parameter == "/ih"; }
