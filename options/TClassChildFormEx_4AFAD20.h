#pragma once
// The Options window: a dialog with the version group at the top and the
// product and credit labels below. The main schema reaches it through three
// points, all at index 0: the work point "doVisible" (opens it modally), the
// event point "onDeact" (it lost activation) and the data point "ver" (the
// target version). The points' names are the text resources Str1 to Str3,
// whose lines only count the points.
//
// It is built hidden, with the main window, and shown only as a modal
// dialog: Program::runModal nests a message loop and disables the other
// forms meanwhile. Like every form after the first it is owned by a hidden
// application window (elements/THIMainForm.h), so it has no taskbar button
// of its own. It lives as long as the main schema, so the version it holds
// stays for every later drop.

#include "core/Container.h"

class TClassChildFormEx_4AFAD20 : public ChildSchema {
public:
    TClassChildFormEx_4AFAD20();
    PointTable& ports() override { return *optionsPorts_; }

private:
    PointTable* optionsPorts_ = nullptr;
};
