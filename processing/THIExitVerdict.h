#pragma once
// runVerdict: judges the runs of the latest drop by their exit statuses and
// gives the word that ends the result line, so that a failed run does not
// read as a success. It speaks for the drop as a whole: when the drop runs in
// several parts, a failed part shows even if a later one succeeds. Runs of
// names re-sent from earlier drops are not judged here.

#include <string>

#include "core/Element.h"
#include "core/Link.h"

class THIExitVerdict : public Element {
public:
    std::string ZeroText;    // the word while every run of the drop succeeded
    std::string OtherText;   // the word once any run of it failed
    std::string SilentText;  // stands for the report of a failed run that printed none

    // The exit status of the run that has just ended, read by doJudge.
    DataInput Code;

    // A new drop: none of its runs has failed yet.
    void doReset(const TData& ignored);

    // A run of the drop has ended with this output. Its status counts until
    // the next doReset: only the integer 0 is success, no status at all is
    // none. The output goes on through onJudged; a failed run that printed
    // nothing fires onSilent with SilentText instead, so that the strip shows
    // the failure rather than what an earlier run said.
    void doJudge(const TData& output);
    Event onJudged;
    Event onSilent;

    // ZeroText while no run judged since the last reset has failed, else
    // OtherText.
    TData Text() { return TData(failed_ ? OtherText : ZeroText); }

private:
    bool failed_ = false;
};
