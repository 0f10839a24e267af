#pragma once
// quoteName: puts a dropped name in double quotes so that the tool, reading
// its command line by the standard Windows rules (CommandLineToArgvW and the
// C runtime alike), gets it back as exactly one argument. By those rules a
// run of backslashes just before a quote escapes it, so the run that ends a
// name (a drive root "C:\", a folder "C:\Docs\") is doubled; backslashes
// elsewhere stay as they are. A Windows name holds no double quote.

#include <string>

#include "core/Element.h"
#include "core/Link.h"

// The name as one quoted command-line argument.
std::string quoteArgument(const std::string& name);

class THIQuoteArgument : public Element {
public:
    // Fires onQuoted with the incoming name, as text, quoted.
    void doQuote(const TData& value);
    Event onQuoted;
};
