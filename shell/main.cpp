// The program's entry; its whole life is in shell/Program.h.

#include <windows.h>

#include "shell/Program.h"
#include "shell/TClassMainForm_4AFA388.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return runProgram<TClassMainForm_4AFA388>(GetCommandLineA());
}
