#pragma once
// Two-operand arithmetic on reals.

#include "core/Element.h"
#include "core/Link.h"
#include "elements/ResultKind.h"

class THIMath : public Element {
public:
    // Operation codes as the schemas write them; only what the program uses.
    enum class Op { Subtract = 1 };

    // a and b stand in for unlinked operands when they are non-zero.
    THIMath(Op op, TData a, TData b, ResultKind kind);

    // Reads A, then B (each: link, else its setting, else the incoming value
    // while unused), stores the result and fires onResult with it.
    void doCalc(const TData& value);
    Event onResult;

    DataInput A;
    DataInput B;

    TData Result() { return result_; }

private:
    const Op op_;
    const TData aSetting_;
    const TData bSetting_;
    const ResultKind kind_;
    TData result_;
};
