// Holds a file open the way a document viewer does, so that tests can see
// what other programs may still do with it: read access, shared with
// readers only. Prints one line once it holds the file and keeps it until
// its standard input ends (or it is killed).
//   hold_file FILE
// Exit status: 0 after holding, 1 when the file cannot be opened, 2 usage.

#include <windows.h>

#include <shellapi.h>

namespace {

void say(DWORD stream, const char* text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), text, lstrlenA(text), &written, nullptr);
}

}  // namespace

int main()
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words || count != 2) {
        say(STD_ERROR_HANDLE, "usage: hold_file FILE\r\n");
        return 2;
    }
    const HANDLE file = CreateFileW(words[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    LocalFree(words);
    if (file == INVALID_HANDLE_VALUE) {
        say(STD_ERROR_HANDLE, "hold_file: cannot open the file\r\n");
        return 1;
    }
    say(STD_OUTPUT_HANDLE, "holding\r\n");
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr)
           && got > 0) {}
    CloseHandle(file);
    return 0;
}
