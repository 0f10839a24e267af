#pragma once
// The program's only message loop: shows the visible forms, dispatches until
// a WM_QUIT arrives, then destroys the forms' windows.

void runMessageLoop();
