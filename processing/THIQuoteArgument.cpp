/*
 * Quotes a name as one argument, doubling the backslashes that end it.
 */
#include "processing/THIQuoteArgument.h"

std::string quoteArgument(const std::string& name)
{
    // For "C:\" this is 3 - (1 + 1) = 1; for backslashes alone npos + 1 wraps to 0, so all count.
    const size_t trailing = name.size() - (name.find_last_not_of('\\') + 1);
    return '"' + name + std::string(trailing, '\\') + '"';
}

void THIQuoteArgument::doQuote(const TData& value)
{
    onQuoted.fire(TData(quoteArgument(value.toText())));
}
