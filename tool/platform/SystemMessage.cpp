/*
 * Collapses a system message in one pass, holding each run of blanks back as a single space until
 * more text follows.
 */
#include "tool/platform/SystemMessage.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string messageClause(const std::string& message)
{
    std::string clause;
    bool spaceDue = false;
    for (const char c : message) {
        if (isSpace(c)) {
            spaceDue = !clause.empty();
            continue;
        }
        if (spaceDue)
            clause += ' ';
        spaceDue = false;
        clause += c;
    }
    // Takes off one full stop at most: "Wait..." becomes "Wait..".
    if (!clause.empty() && clause.back() == '.')
        clause.pop_back();
    return clause;
}
