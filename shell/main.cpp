// The program's entry: "/ih" shows the information box; anything else runs
// the front end until the message loop ends. The exit code is always 0.

#include <windows.h>

#include "elements/THIMainForm.h"
#include "shell/CommandLine.h"
#include "shell/MessageLoop.h"
#include "shell/TClassMainForm_4AFA388.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (isInfoRequest(firstParameter(GetCommandLineA()))) {
        (void)MessageBoxA(nullptr, "This program made by HiAsm.", "HiAsm Info", MB_OK);
        return 0;
    }
    {
        TClassMainForm_4AFA388 schema;
        schema.mainForm.start();
        runMessageLoop();
    }
    return 0;
}
