#pragma once
// The folder of the running executable.

#include "core/Element.h"
#include "core/TData.h"

class THIDir : public Element {
public:
    // The folder with its trailing backslash, fetched afresh at each read.
    TData Folder();
};
