#pragma once
// The main window's schema: creates every element of the main window in a
// fixed order (the members below, in declaration order), configures them and
// binds their links. Freed in creation order, the main form last.
//
// The window, "Kesru frontend", holds the picture (backgroundImage) above the
// status strip (statusImage), and stays on top of other windows. A left drag
// on the picture moves it (windowMover); a right press opens the context menu
// (rightButtonCase, contextMenu: Options, a separator, Exit, from the text
// resource Str4, routed by menuChannels). Options is a child schema that
// optionsHost builds at once, hidden, and reaches through its points (see
// options/TClassChildFormEx_4AFAD20.h). Choosing it takes this window off the
// top first (optionsHub, topmostOff), so that the modal dialog is not drawn
// under it; each time Options loses activation this window goes on top again
// (topmostOn).
//
// The links are made in one configure... function per part, each one
// stretch of the program's work:
//   configureDrops       a drop's names, quoted, before the earlier ones; the
//                        command line filled and split into runs
//   configureResultLine  each run of the tool, its verdict, and the end of
//                        its output made the status text
//   configureStatusStrip each timer tick one frame of the scrolling text
//   configureOptions     the Options window, and the version it gives
//   configureCommands    the context menu and what its entries do
//   configureMainWindow  the picture, and the window's own handle

#include "core/Schema.h"
#include "elements/MultiElement.h"
#include "elements/THICase.h"
#include "elements/THICopy.h"
#include "elements/THICounter.h"
#include "elements/THIDoData.h"
#include "elements/THIFormatStr.h"
#include "elements/THIGetData.h"
#include "elements/THIHub.h"
#include "elements/THIImage.h"
#include "elements/THIIndexToChanel.h"
#include "elements/THILength.h"
#include "elements/THIMainForm.h"
#include "elements/THIMath.h"
#include "elements/THIMathParse.h"
#include "elements/THIMemory.h"
#include "elements/THIReplace.h"
#include "elements/THIStrCat.h"
#include "processing/THICommandLimit.h"
#include "processing/THIDir.h"
#include "processing/THIDropFile.h"
#include "processing/THIExitVerdict.h"
#include "processing/THIQuoteArgument.h"
#include "processing/THIWinExec.h"
#include "shell/THIMoveWindow.h"
#include "shell/THIPopupMenu.h"
#include "shell/THIWinTools.h"
#include "status/THIImg_Text.h"
#include "status/THITimer.h"

class TClassMainForm_4AFA388 : public Schema {
public:
    TClassMainForm_4AFA388();

    // Numbers give the creation order.
    THIMainForm& mainForm;           // 1
    THIImage& backgroundImage;       // 2
    THIPopupMenu& contextMenu;       // 3
    THICase& rightButtonCase;        // 4
    THIIndexToChanel& menuChannels;  // 5
    THIMoveWindow& windowMover;      // 6
    THIMultiElementEx& optionsHost;  // 7
    THIDropFile& dropTarget;         // 8
    THIImage& statusImage;           // 9
    THIImg_Text& statusPainter;      // 10
    THIMathParse& marqueeX;          // 11
    THICounter& frameCounter;        // 12
    THIHub& frameHub;                // 13
    THIHub& tickHub;                 // 14
    THITimer& marqueeTimer;          // 15
    THIMemory& statusText;           // 16
    THIFormatStr& commandMask;       // 17
    THIMemory& fileList;             // 18
    THIGetData& fileListReader;      // 19
    THIStrCat& listPrepender;        // 20
    THIStrCat& spacePrepender;       // 21
    THIReplace& arrowReplace;        // 22
    THIDir& appDir;                  // 23
    THIWinExec& toolRunner;          // 24
    THIQuoteArgument& quoteName;     // 25
    THIWinTools& windowTools;        // 26
    THIMath& tailStart;              // 27
    THIMemory& toolOutput;           // 28
    THICopy& tailCopy;               // 29
    THILength& outputLength;         // 30
    THIFormatStr& okFormat;          // 31
    THIHub& optionsHub;              // 32
    THIDoData& topmostOff;           // 33
    THIDoData& topmostOn;            // 34
    THICommandLimit& commandLimit;   // 35
    THIExitVerdict& runVerdict;      // 36
    THIHub& dropEndHub;              // 37
    THIWinExec& earlierRunner;       // 38

private:
    THIMainForm& createMainForm();
    void configureMainWindow();
    void configureDrops();
    void configureResultLine();
    void configureOptions();
    void configureCommands();
    void configureStatusStrip();
};
