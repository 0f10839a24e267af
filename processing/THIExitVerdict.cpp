/*
 * Gathers run results into one flag: doReset clears it, and a failure seen by doJudge stays until
 * the next reset.
 */
#include "processing/THIExitVerdict.h"

void THIExitVerdict::doReset(const TData&) { failed_ = false; }

void THIExitVerdict::doJudge(const TData& output)
{
    const TData code = Code.read();
    const bool success = code.kind() == TData::Kind::Int && code.toInt() == 0;
    failed_ = failed_ || !success;
    if (!success && output.toText().empty())
        onSilent.fire(TData(SilentText));
    else
        onJudged.fire(output);
}
