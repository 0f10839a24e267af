#pragma once
// The Options window: a dialog with the version group at the top and the
// product and credit labels below. The main schema reaches it through three
// points, all at index 0: the work point "doVisible" (opens it modally), the
// event point "onDeact" (it lost activation) and the data point "ver" (the
// target version).

#include "core/Container.h"

class TClassChildFormEx_4AFAD20 : public ChildSchema {
public:
    TClassChildFormEx_4AFAD20();
    PointTable& ports() override { return *optionsPorts_; }

private:
    PointTable* optionsPorts_ = nullptr;
};
