#pragma once
// toolRunner: runs one command line as a hidden console process, collects
// everything it writes to standard output and hands that on once it has ended.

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
