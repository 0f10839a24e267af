#pragma once
// Fills the placeholders %1, %2, ... of a mask with the texts of its data
// inputs.

#include <string>

#include "core/Element.h"
#include "core/Link.h"
#include "elements/PlaceholderInputs.h"

class THIFormatStr : public Element {
public:
    THIFormatStr(std::string mask, int dataCount);

    // Data input n, the source of placeholder %n (n = 1 .. dataCount).
    DataInput& input(int n);

    // Scans the mask left to right: "%%" gives "%"; "%N" with N from 1 to
    // dataCount gives the text of input N; any other '%' stays as written.
    // A linked input is read at each occurrence; the first unlinked
    // occurrence takes the incoming value and later ones give empty text.
    // Inserted text is never scanned again. Fires onFormatted with the result.
    void doFormat(const TData& value);
    Event onFormatted;

private:
    std::string format(Incoming& incoming);

    const std::string mask_;
    PlaceholderInputs inputs_;
};
