#pragma once
// The life of the program, start to end, in one place:
//   1. "/ih" shows the information box and ends; anything else goes on.
//   2. The main schema is built with event delivery off: nothing fired while
//      schemas are built reaches anything.
//   3. The start step: delivery on, then the start-up list in registration
//      order (the main window goes on top, the drop target is registered).
//   4. The forms set visible are shown.
//   5. The message loop dispatches until a WM_QUIT. A modal form nests a
//      loop of its own inside it (runModal).
//   6. A close of the main window switches delivery off before its window
//      goes, then asks for the quit; Exit posts the quit and leaves delivery
//      on.
//   7. The forms' windows are destroyed, then the schema frees its elements.
// The exit code is always 0.

#include "elements/THIMainForm.h"
#include "shell/CommandLine.h"

class Program final : public FormsRunner {
public:
    // Delivery off: the schemas are built from here on. The forms are run
    // by this program for as long as it lives.
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start step.
    void start();
    // From the first show of the visible forms to the end of their windows.
    void run();
    void showVisibleForms();

    void closeProgram(THIMainForm& mainWindow) override;
    void runModal(THIMainForm& form, const int& result) override;

private:
    void runMessageLoop();
    void destroyForms();
};

void showInfoBox();

template <class MainSchema>
int runProgram(const char* commandLine)
{
    if (isInfoRequest(firstParameter(commandLine))) {
        showInfoBox();
        return 0;
    }
    Program program;
    {
        MainSchema schema;
        program.start();
        program.run();
    }
    return 0;
}
