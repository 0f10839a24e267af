#pragma once
// The main window's schema: creates every element of the main window in a
// fixed order (the members below, in declaration order), configures them and
// binds their links. Freed in creation order, the main form last.

#include "core/Schema.h"
#include "elements/THIFormatStr.h"
#include "elements/THIGetData.h"
#include "elements/THIImage.h"
#include "elements/THIMainForm.h"
#include "elements/THIMemory.h"
#include "elements/THIStrCat.h"
#include "processing/THICommandLimit.h"
#include "processing/THIDir.h"
#include "processing/THIDropFile.h"
#include "shell/THIMoveWindow.h"
#include "shell/THIWinTools.h"

class TClassMainForm_4AFA388 : public Schema {
public:
    TClassMainForm_4AFA388();

    // Numbers give the creation order.
    THIMainForm& mainForm;             // 1
    THIImage& backgroundImage;         // 2
    THIMoveWindow& windowMover;        // 6
    THIDropFile& dropTarget;           // 8
    THIFormatStr& commandMask;         // 17
    THIMemory& fileList;               // 18
    THIGetData& fileListReader;        // 19
    THIStrCat& listPrepender;          // 20
    THIStrCat& spacePrepender;         // 21
    THIDir& appDir;                    // 23
    THIFormatStr& quoteName;           // 25
    THIWinTools& windowTools;          // 26
    THICommandLimit& commandLimit;     // 35

private:
    THIMainForm& createMainForm();
    void configureMainWindow();
    void configureDrops();
};
