#pragma once
// Replaces every occurrence of one text in another.

#include <string>

#include "core/Element.h"
#include "core/Link.h"

class THIReplace : public Element {
public:
    // find and replaceWith stand in for unlinked inputs when not empty.
    THIReplace(std::string find, std::string replaceWith);

    // Reads Text, Find and ReplaceWith in that order (link, else setting, else
    // the incoming value while unused) and fires onReplaced with the result,
    // also when nothing was found.
    void doReplace(const TData& value);
    Event onReplaced;

    DataInput Text;
    DataInput Find;
    DataInput ReplaceWith;

private:
    const TData findSetting_;
    const TData replaceWithSetting_;
};
