#include "processing/THIWinExec.h"

#include <windows.h>

#include <string>
#include <vector>

#include "processing/ChannelReading.h"
#include "win32/Handle.h"

namespace {

// Handles that the child may inherit; only the ends we pass it are marked so.
SECURITY_ATTRIBUTES inheritable()
{
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof(attributes);
    attributes.bInheritHandle = TRUE;
    return attributes;
}

struct Channel {
    UniqueHandle read;
    UniqueHandle write;
};

// The write end goes to the child; our read end stays out of its reach so a
// grandchild cannot hold the channel open through it.
bool openChannel(Channel& channel)
{
    SECURITY_ATTRIBUTES attributes = inheritable();
    return CreatePipe(channel.read.receive(), channel.write.receive(), &attributes, 0)
        && SetHandleInformation(channel.read.get(), HANDLE_FLAG_INHERIT, 0);
}

// A console child started with no standard input hangs in its console set-up
// under Wine; the NUL device reads as "no input" everywhere and avoids that.
UniqueHandle openEmptyInput()
{
    SECURITY_ATTRIBUTES attributes = inheritable();
    return UniqueHandle(CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &attributes, OPEN_EXISTING, 0, nullptr));
}

void drain(HANDLE pipe, std::string* sink)
{
    drainChannel(
        [pipe](char* buffer, size_t capacity, size_t& got) {
            DWORD read = 0;
            const BOOL done = ReadFile(pipe, buffer, static_cast<DWORD>(capacity), &read, nullptr);
            got = read;
            return done != FALSE;
        },
        sink);
}

// Standard error is read on a thread of its own so that neither channel can
// fill up and stall the child while we wait on the other one.
DWORD WINAPI discardChannel(void* pipe)
{
    drain(static_cast<HANDLE>(pipe), nullptr);
    return 0;
}

}  // namespace

void THIWinExec::doCapture(const TData& value)
{
    std::string commandLine = value.toText();
    std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back('\0');  // CreateProcessA may write into its command line

    Channel output, errors;
    if (!openChannel(output) || !openChannel(errors))
        return;
    UniqueHandle input = openEmptyInput();
    if (!input)
        return;

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = input.get();
    startup.hStdOutput = output.write.get();
    startup.hStdError = errors.write.get();
    char emptyEnvironment[101] = {};
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, TRUE,
                        CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, emptyEnvironment, nullptr,
                        &startup, &started))
        return;
    UniqueHandle process(started.hProcess);
    UniqueHandle thread(started.hThread);

    // From here on the child holds the only write ends, so each channel ends
    // when the child (and anything it passed them on to) has closed them.
    input.reset();
    output.write.reset();
    errors.write.reset();

    UniqueHandle errorReader(
        CreateThread(nullptr, 0, discardChannel, errors.read.get(), 0, nullptr));
    if (!errorReader)
        errors.read.reset();  // no reader: the child's error writes fail instead of blocking

    // Each read end is closed as soon as its reading stops, so that a child
    // still writing after a failed read gets an error instead of blocking
    // on a pipe nobody empties while we wait for it to end.
    std::string captured;
    drain(output.read.get(), &captured);
    output.read.reset();
    if (errorReader)
        WaitForSingleObject(errorReader.get(), INFINITE);
    errors.read.reset();
    errorReader.reset();
    WaitForSingleObject(process.get(), INFINITE);

    DWORD status = 0;
    if (!GetExitCodeProcess(process.get(), &status))
        status = ~DWORD(0);  // an unreadable status cannot vouch for success
    exitCode_ = TData(static_cast<int32_t>(status));

    process.reset();
    thread.reset();
    onCaptured.fire(TData(std::move(captured)));
}
