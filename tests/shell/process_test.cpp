// kesru.exe as a process: what its first parameter starts, and that every
// way of ending it exits with code 0.

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "win32/Handle.h"

namespace {

const DWORD kPatience = 20000;  // ms; the first start in a prefix is slow

class Program {
public:
    explicit Program(const std::string& parameters)
    {
        std::string commandLine = "\"" KESRU_EXE "\" " + parameters;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        started_ = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &process);
        process_.reset(process.hProcess);
        thread_.reset(process.hThread);
        id_ = process.dwProcessId;
    }
    ~Program()
    {
        if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.get(), 1);
    }

    bool started() const { return started_; }

    // A top-level window of this process with the given caption.
    HWND findWindow(const char* caption) const
    {
        HWND window = nullptr;
        while ((window = FindWindowExA(nullptr, window, nullptr, caption))) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == id_)
                return window;
        }
        return nullptr;
    }

    // The same, once it is there; null if the process ends first.
    HWND waitForWindow(const char* caption) const
    {
        for (DWORD waited = 0; waited < kPatience; waited += 50) {
            if (HWND window = findWindow(caption))
                return window;
            if (WaitForSingleObject(process_.get(), 50) != WAIT_TIMEOUT)
                return nullptr;
        }
        return nullptr;
    }

    // The exit code, or STILL_ACTIVE if the process does not end in time.
    DWORD exitCode() const
    {
        if (WaitForSingleObject(process_.get(), kPatience) != WAIT_OBJECT_0)
            return STILL_ACTIVE;
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.get(), &code);
        return code;
    }

private:
    bool started_ = false;
    UniqueHandle process_;
    UniqueHandle thread_;
    DWORD id_ = 0;
};

std::string boxText(HWND box)
{
    std::string found;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM text) -> BOOL {
            char buffer[128] = {};
            GetWindowTextA(child, buffer, sizeof buffer);
            if (std::string(buffer).find("HiAsm") != std::string::npos)
                *reinterpret_cast<std::string*>(text) = buffer;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// How the first parameter is read is tested on the parser (command_line_test);
// a real start shows that the program reads its own command line with it,
// and only the first parameter.
TEST(Program, TheInformationParameterFirstShowsOnlyTheBox)
{
    const struct {
        const char* parameters;
        const char* shown;
        const char* absent;
        const char* boxText;
    } cases[] = {
        {"/ih", "HiAsm Info", "Kesru frontend", "This program made by HiAsm."},
        {"x /ih", "Kesru frontend", "HiAsm Info", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        Program program(c.parameters);
        ASSERT_TRUE(program.started());
        const HWND window = program.waitForWindow(c.shown);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(program.findWindow(c.absent), nullptr);
        EXPECT_EQ(boxText(window), c.boxText);
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.exitCode(), 0u);
    }
}

TEST(Program, EveryWayOfEndingExitsWithZero)
{
    struct Ending {
        const char* what;
        UINT message;
        WPARAM wParam;
    };
    const Ending endings[] = {
        {"Exit, which posts a quit to the window", WM_QUIT, 0},
        {"the system menu's Close", WM_SYSCOMMAND, SC_CLOSE},
        {"a close request", WM_CLOSE, 0},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.what);
        Program program("");
        const HWND window = program.waitForWindow("Kesru frontend");
        ASSERT_NE(window, nullptr);
        PostMessageA(window, ending.message, ending.wParam, 0);
        EXPECT_EQ(program.exitCode(), 0u);
    }
}

}  // namespace
