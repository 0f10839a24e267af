// Stands in for the real tool in the runner's tests. Each argument is one
// step, done in order. An argument naming an existing file runs the steps
// written in that file (separated by white space), so a dropped "document"
// can script the run that the front end starts for it. Other arguments (the
// version switch, names of files that are gone) are passed over.
//   out=HEX / err=HEX    write these bytes to standard output / error
//   out-lines=N          N bytes of numbered lines to standard output
//   err-bytes=N          N bytes to standard error
//   both-bytes=N         N bytes of numbered lines to standard output and N
//                        bytes to standard error, in alternating pieces
//   env                  every environment variable, one per line ("\n")
//   stdin                "stdin-ended" if a read of standard input ends at
//                        once with nothing, else "stdin-data"
//   console              "console-shown" or "console-hidden"
//   sleep=MS             sleep
//   exit=N               end with this exit status (else 0)
// A test that wants to see every command line the front end starts creates
// "command-lines-<its process id>.txt" beside the stand-in: each run started
// from that process appends its command line (as UTF-8, one per line).
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/NumberedLines.h"
#include "tests/support/StandIn.h"

namespace {

void writeAll(DWORD which, const std::string& bytes)
{
    HANDLE handle = GetStdHandle(which);
    DWORD written = 0;
    (void)WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string fromHex(const char* hex)
{
    std::string bytes;
    for (; hex[0] && hex[1]; hex += 2) {
        const char pair[3] = {hex[0], hex[1], 0};
        bytes += static_cast<char>(std::strtoul(pair, nullptr, 16));
    }
    return bytes;
}

std::string environmentLines()
{
    std::string lines;
    char* block = GetEnvironmentStringsA();
    for (const char* entry = block; *entry; entry += std::strlen(entry) + 1)
        lines += std::string(entry) + "\n";
    FreeEnvironmentStringsA(block);
    return lines;
}

std::string probeInput()
{
    char byte;
    DWORD got = 0;
    const BOOL read = ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &got, nullptr);
    return !read || got == 0 ? "stdin-ended" : "stdin-data";
}

void writeBoth(std::size_t bytes)
{
    const std::string lines = numberedLines(bytes);
    const std::size_t piece = 65536;
    for (std::size_t at = 0; at < bytes; at += piece) {
        writeAll(STD_OUTPUT_HANDLE, lines.substr(at, piece));
        writeAll(STD_ERROR_HANDLE, std::string(std::min(piece, bytes - at), 'e'));
    }
}

bool startsWith(const char* text, const char* prefix, const char** rest)
{
    const std::size_t length = std::strlen(prefix);
    if (std::strncmp(text, prefix, length) != 0)
        return false;
    *rest = text + length;
    return true;
}

void runStep(const char* arg, int& status)
{
    const char* value = nullptr;
    if (startsWith(arg, "out=", &value))
        writeAll(STD_OUTPUT_HANDLE, fromHex(value));
    else if (startsWith(arg, "err=", &value))
        writeAll(STD_ERROR_HANDLE, fromHex(value));
    else if (startsWith(arg, "out-lines=", &value))
        writeAll(STD_OUTPUT_HANDLE, numberedLines(std::strtoul(value, nullptr, 10)));
    else if (startsWith(arg, "err-bytes=", &value))
        writeAll(STD_ERROR_HANDLE, std::string(std::strtoul(value, nullptr, 10), 'e'));
    else if (startsWith(arg, "both-bytes=", &value))
        writeBoth(std::strtoul(value, nullptr, 10));
    else if (std::strcmp(arg, "env") == 0)
        writeAll(STD_OUTPUT_HANDLE, environmentLines());
    else if (std::strcmp(arg, "stdin") == 0)
        writeAll(STD_OUTPUT_HANDLE, probeInput());
    else if (std::strcmp(arg, "console") == 0)
        writeAll(STD_OUTPUT_HANDLE,
                 IsWindowVisible(GetConsoleWindow()) ? "console-shown" : "console-hidden");
    else if (startsWith(arg, "sleep=", &value))
        Sleep(std::strtoul(value, nullptr, 10));
    else if (startsWith(arg, "exit=", &value))
        status = std::atoi(value);
}

// The steps a scripted document holds; none for anything that is no file.
std::vector<std::string> scriptedSteps(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    std::ifstream file(path, std::ios::binary);
    std::istringstream words(std::string(std::istreambuf_iterator<char>(file), {}));
    return {std::istream_iterator<std::string>(words), {}};
}

DWORD parentProcessId()
{
    DWORD parent = 0;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId())
            parent = entry.th32ParentProcessID;
    }
    CloseHandle(snapshot);
    return parent;
}

void recordCommandLine()
{
    const std::string log = commandLineLog(parentProcessId());
    if (GetFileAttributesA(log.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    const wchar_t* line = GetCommandLineW();
    const int length = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string text(length > 0 ? length - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line, -1, text.data(), length, nullptr, nullptr);
    std::ofstream(log, std::ios::binary | std::ios::app) << text << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    recordCommandLine();
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        runStep(argv[i], status);
        for (const std::string& step : scriptedSteps(argv[i]))
            runStep(step.c_str(), status);
    }
    return status;
}
