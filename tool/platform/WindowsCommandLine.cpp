#include "tool/platform/WindowsCommandLine.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> commandLineArguments(const std::string& commandLine)
{
    const std::size_t size = commandLine.size();
    std::size_t at = 0;
    // The program's name knows no backslash rules: a path may end in one.
    if (size > 0 && commandLine[0] == '"') {
        at = commandLine.find('"', 1);
        at = at == std::string::npos ? size : at + 1;
    }
    while (at < size && !isBlank(commandLine[at]))
        ++at;

    std::vector<std::string> arguments;
    for (;;) {
        while (at < size && isBlank(commandLine[at]))
            ++at;
        if (at == size)
            return arguments;
        std::string argument;
        bool quoted = false;
        while (at < size && (quoted || !isBlank(commandLine[at]))) {
            std::size_t backslashes = 0;
            while (at < size && commandLine[at] == '\\') {
                ++backslashes;
                ++at;
            }
            if (at == size || commandLine[at] != '"') {
                argument.append(backslashes, '\\');
                if (backslashes == 0)
                    argument += commandLine[at++];
                continue;
            }
            argument.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1) {
                argument += '"';
            } else if (quoted && at + 1 < size && commandLine[at + 1] == '"') {
                // Two quotes in a quoted stretch, as C runtimes since 2008
                // read them: a quote, and the stretch goes on.
                argument += '"';
                ++at;
            } else {
                quoted = !quoted;
            }
            ++at;
        }
        arguments.push_back(std::move(argument));
    }
}
