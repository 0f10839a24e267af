#pragma once
// Command lines for the stand-in tool, which the build puts beside each test
// program as kestrune.exe, where the front end expects the real one.

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CommandLines.h"

// The test program's folder, with its trailing backslash.
inline std::string programFolder()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string full(path, length);
    return full.substr(0, full.find_last_of('\\') + 1);
}

// Where the stand-in records the command lines that this process starts
// (see kestrune_standin.cpp); recording happens only while the file exists.
inline std::string commandLineLog(DWORD process)
{
    return programFolder() + "command-lines-" + std::to_string(process) + ".txt";
}

// The stand-in's record of the command lines this process starts, kept for
// as long as this object lives.
class RecordedCommandLines {
public:
    RecordedCommandLines() { std::ofstream(path_, std::ios::binary | std::ios::trunc); }
    ~RecordedCommandLines() { std::remove(path_.c_str()); }
    RecordedCommandLines(const RecordedCommandLines&) = delete;
    RecordedCommandLines& operator=(const RecordedCommandLines&) = delete;

    // The command lines started since the last call, in order.
    std::vector<std::string> take()
    {
        std::ifstream file(path_, std::ios::binary);
        std::istringstream text(std::string(std::istreambuf_iterator<char>(file), {}));
        file.close();
        std::ofstream(path_, std::ios::binary | std::ios::trunc);
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

private:
    const std::string path_ = commandLineLog(GetCurrentProcessId());
};

// A step that writes exactly these bytes (see kestrune_standin.cpp).
inline std::string hexStep(const char* step, const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text = std::string(step) + "=";
    for (unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

inline std::string printStep(const std::string& bytes) { return hexStep("out", bytes); }

// The quoted stand-in path followed by the steps, as the front end would
// start the real tool.
inline std::string standInCommand(const std::string& steps)
{
    return quotedTool(programFolder()) + " " + steps;
}
