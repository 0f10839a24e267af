#pragma once
// runVerdict: turns the tool's exit status into the word that ends the
// result line, so that a failed run does not read as a success.
// okFormat's second placeholder reads Text; Code reads toolRunner's ExitCode.

#include <string>

#include "core/Element.h"
#include "core/Link.h"

class THIExitVerdict : public Element {
public:
    std::string ZeroText;   // the word for a successful run
    std::string OtherText;  // the word for any other status

    // The status to judge, read afresh at each reading of Text.
    DataInput Code;

    // ZeroText when Code is the integer 0; OtherText for any other status,
    // and for no status at all.
    TData Text();
};
