#pragma once
// Copies a piece of a text: Count bytes from position Start (counted from 1).

#include <cstdint>

#include "core/Element.h"
#include "core/Link.h"

class THICopy : public Element {
public:
    // start and count stand in for unlinked inputs when they are non-zero.
    THICopy(int32_t start, int32_t count);

    // Reads Text, Start and Count in that order (link, else setting, else the
    // incoming value while unused). An empty Text fires nothing; otherwise
    // onCopy fires with the piece, which may be empty.
    void doCopy(const TData& value);
    Event onCopy;

    DataInput Text;
    DataInput Start;
    DataInput Count;

private:
    const TData startSetting_;
    const TData countSetting_;
};
