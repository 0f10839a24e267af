#pragma once
// toolRunner: runs one command line as a hidden console process, collects
// everything it writes to standard output and hands that on once it has ended.
//
// The child gets a new, hidden console, the NUL device as standard input and
// an empty environment: what the tool may rely on is its command line alone.
// Its standard error is drained and thrown away; its standard output is read
// whole, until every writer has closed it, and only then is the exit status
// read (one that cannot be read counts as a failure). All of it happens on
// the window thread, which handles no message meanwhile: the strip stands
// still while the tool runs, and a drop made meanwhile waits in the queue.

#include "core/Element.h"
#include "core/Link.h"

class THIWinExec : public Element {
public:
    // Runs the command line (the incoming value as text) and returns after
    // the process has ended and onCaptured with all it sets off has run.
    // When the process cannot be started, nothing fires.
    void doCapture(const TData& value);

    // The process's standard output of one run, byte for byte.
    Event onCaptured;

    // The exit status of the last process that ran (integer), set before
    // onCaptured fires so that the result line can tell success from failure;
    // empty until the first run.
    TData ExitCode() { return exitCode_; }

private:
    TData exitCode_;
};
