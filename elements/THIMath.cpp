/*
 * Subtracts B from A as reals and passes the outcome on through one event.
 */
#include "elements/THIMath.h"

#include <utility>

THIMath::THIMath(Op op, TData a, TData b, ResultKind kind)
    : op_(op),
      aSetting_(std::move(a)),
      bSetting_(std::move(b)),
      kind_(kind),
      result_(asResult(0.0, kind))
{
}

void THIMath::doCalc(const TData& value)
{
    Incoming incoming(value);
    const double a = A.read(aSetting_, incoming).toReal();
    const double b = B.read(bSetting_, incoming).toReal();
    double result = 0.0;
    switch (op_) {
    case Op::Subtract:
        result = a - b;
        break;
    }
    // Stored before the event fires, so a listener that calls Result() gets the new value.
    result_ = asResult(result, kind_);
    onResult.fire(result_);
}
