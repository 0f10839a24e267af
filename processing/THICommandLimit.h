#pragma once
// Stands between the command-line formatter and the tool runner: a command
// line the system cannot start is never handed on. Too long a line loses its
// oldest names; a drop whose own names do not fit in one line is run in
// several lines, newest first.

#include "core/Element.h"
#include "core/Link.h"

class THICommandLimit : public Element {
public:
    // How many names the latest drop added at the front of the list.
    DataInput DropCount;

    // Fires onCommand once per command line to run (see commandRuns).
    void doLimit(const TData& value);
    Event onCommand;
};
