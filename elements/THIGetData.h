#pragma once
// Lets two readers share one value: each output reads Source at that moment.

#include "core/Element.h"
#include "core/Link.h"

class THIGetData : public Element {
public:
    DataInput Source;

    TData Out1();
    TData Out2();
};
