#pragma once
// Stands between the command-line formatter and the tool runners: the latest
// drop's names are run apart from the names re-sent from earlier drops, so
// that the result line speaks for the latest drop alone, and a command line
// the system cannot start is never handed on. A drop whose own names do not
// fit in one line is run in several lines, newest first; the earlier names
// that do not fit one line, the oldest, are left out.

#include "core/Element.h"
#include "core/Link.h"

class THICommandLimit : public Element {
public:
    // How many names the latest drop added at the front of the list.
    DataInput DropCount;

    // Fires onCommand once per command line of the latest drop's names, then
    // onEarlier once with the line of earlier names, if there are any (see
    // commandRuns). The latest drop runs first, as it leads the list: a name
    // dropped again is lowered, and reported, by its own drop's run.
    void doLimit(const TData& value);
    Event onCommand;
    Event onEarlier;
};
