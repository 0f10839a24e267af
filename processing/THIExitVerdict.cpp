#include "processing/THIExitVerdict.h"

TData THIExitVerdict::Text()
{
    const TData code = Code.read();
    const bool success = code.kind() == TData::Kind::Int && code.toInt() == 0;
    return TData(success ? ZeroText : OtherText);
}
