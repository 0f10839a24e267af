#pragma once
// The version group: a box at the top of the Options window with the tool's
// name, the version edit and a spinner beside it. Its one data point gives
// the edit's number.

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
