/*
 * Builds the version group: a box with a name label, an edit and a spinner, and one data point
 * that reads the edit. The box is set up before its children because they take its window as their
 * parent. Control runs one way, from the spinner's position into the edit, and what is typed does
 * not move the spinner.
 */
#include "options/TClassChildGroupBox_4AFBB54.h"

#include "elements/MultiElement.h"
#include "elements/THILabel.h"
#include "options/OptionsLook.h"
#include "options/THIEdit.h"
#include "options/THIGroupBox.h"
#include "options/THIUpDown.h"

namespace {
// The "<n>" is part of the text; nothing replaces it.
const char kVersionHint[] = "Reduce the version of djvufiles to <n> at most.";
}  // namespace

TClassChildGroupBox_4AFBB54::TClassChildGroupBox_4AFBB54(HWND parent)
{
    auto& versionBox = create<THIGroupBox>(parent);
    versionBox.Place = {5, 5, 176, 36};
    versionBox.setColour(systemColour(COLOR_BTNFACE));
    versionBox.setFont(kDialogFont);
    versionBox.setup();

    auto& versionPorts = create<THIEditMulti>();
    auto& versionEdit = create<THIEdit>(versionBox.window());
    auto& versionUpDown = create<THIUpDown>(versionBox.window());
    auto& toolNameLabel = create<THILabel>(versionBox.window());

    toolNameLabel.Place = {15, 12, 93, 24};
    toolNameLabel.Caption = "kestrune";
    toolNameLabel.setFont({"MS Sans Serif", 12, true, 0, false});
    toolNameLabel.setColour(systemColour(COLOR_BTNFACE));
    toolNameLabel.Hint = kVersionHint;
    toolNameLabel.setup();

    versionUpDown.Place = {145, 10, 20, 20};
    // These limits bind the spinner alone; the edit checks only that its text is an integer.
    versionUpDown.Min = 18;
    versionUpDown.Max = 50;
    // Kept equal to the edit's StartText, so the first step leads from the 21 on show to 20 or 22.
    versionUpDown.Position = 21;
    versionUpDown.Step = 1;
    versionUpDown.Hint = kVersionHint;
    versionUpDown.setup();

    // doText writes to the edit's window, so no step may arrive before versionEdit.setup() below
    // has created it.
    versionUpDown.onPosition.link<&THIEdit::doText>(versionEdit);

    versionEdit.Place = {120, 10, 25, 20};
    versionEdit.StartText = "21";
    versionEdit.setColour(systemColour(COLOR_WINDOW));
    versionEdit.setFont(kDialogFont);
    versionEdit.Hint = kVersionHint;
    versionEdit.Cursor = 19;
    versionEdit.setup();

    versionPorts.setPointCounts(0, 1);
    versionPorts.dataLink(0).link<&THIEdit::Text>(versionEdit);
    versionPorts_ = &versionPorts;
}
