// A stand-in for the version tool: prints the bytes of report.txt from its
// own folder and ends with the exit status written in status.txt there (0
// without one), so the front end shows the result line of a known report.
// The harness uses it to render the line it expects from the real tool.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <fstream>
#include <string>

int main()
{
    // Byte for byte: a text-mode stdout would turn each "\r\n" into "\r\r\n".
    _setmode(_fileno(stdout), _O_BINARY);
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    folder = folder.substr(0, folder.find_last_of('\\') + 1);
    if (FILE* report = std::fopen((folder + "report.txt").c_str(), "rb")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, report)) > 0)
            std::fwrite(buffer, 1, got, stdout);
        std::fclose(report);
    }
    int status = 0;
    std::ifstream(folder + "status.txt") >> status;
    return status;
}
