#pragma once
// The version group: a box at the top of the Options window with the tool's
// name, the version edit (21 at first) and a spinner beside it, from 18 to
// 50, whose every step sets the edit. Its one data point gives the edit's
// number (THIEdit::Text), or the empty value while the edit holds none; the
// command line then says "--version=" with nothing after it, which the tool
// refuses rather than guess.

#include <windows.h>

#include "core/Container.h"

class TClassChildGroupBox_4AFBB54 : public ChildSchema {
public:
    // parent: the Options window, which the box is placed in.
    explicit TClassChildGroupBox_4AFBB54(HWND parent);
    PointTable& ports() override { return *versionPorts_; }

private:
    PointTable* versionPorts_ = nullptr;
};
