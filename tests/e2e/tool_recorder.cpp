// Stands in for kestrune.exe in the first-run demo, in front of the real
// tool (kestrune-real.exe beside it): runs it with the same arguments, passes
// its output and exit status on unchanged, and writes the command line it was
// given and the tool's report to conversation.txt, so the demo can show both.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

std::string ownFolder()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string file(path, length);
    return file.substr(0, file.find_last_of('\\') + 1);
}

// The command line without its first token, the program's own (quoted) path.
std::string arguments(const std::string& commandLine)
{
    size_t end = commandLine[0] == '"' ? commandLine.find('"', 1) : commandLine.find(' ');
    return end == std::string::npos ? std::string() : commandLine.substr(end + 1);
}

// The tool's output; exitCode receives its exit status (1 when it did not start).
std::string runTool(const std::string& commandLine, DWORD& exitCode)
{
    exitCode = 1;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        return {};
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    std::string line = commandLine;
    const BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
            output.append(buffer, got);
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    return output;
}

}  // namespace

int main()
{
    const std::string folder = ownFolder();
    const std::string received = GetCommandLineA();
    DWORD exitCode = 1;
    const std::string report =
        runTool("\"" + folder + "kestrune-real.exe\" " + arguments(received), exitCode);
    // Byte for byte: a text-mode stdout would turn each "\r\n" into "\r\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    std::fwrite(report.data(), 1, report.size(), stdout);
    if (FILE* log = std::fopen((folder + "conversation.txt").c_str(), "ab")) {
        std::fprintf(log, "%s\n", received.c_str());
        std::fwrite(report.data(), 1, report.size(), log);
        std::fclose(log);
    }
    return static_cast<int>(exitCode);
}
