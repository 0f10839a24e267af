#pragma once
// Evaluates an arithmetic expression over its data inputs %1, %2, ...

#include <string>

#include "core/Element.h"
#include "core/Link.h"
#include "elements/PlaceholderInputs.h"
#include "elements/ResultKind.h"

class THIMathParse : public Element {
public:
    THIMathParse(std::string expression, int dataCount, ResultKind kind);

    // Data input n, read as a real for placeholder %n (n = 1 .. dataCount).
    DataInput& input(int n);

    // Evaluates the expression, stores the result and fires onResult with it.
    // Each input is read once per calculation, when the evaluation first
    // reaches its placeholder. A failed evaluation (bad syntax, division by
    // zero, a placeholder with no input) leaves the empty value as the result
    // and fires onError instead.
    void doCalc(const TData& value);
    Event onResult;
    Event onError;

    TData Result() { return result_; }

private:
    const std::string expression_;
    PlaceholderInputs inputs_;
    const ResultKind kind_;
    TData result_;
};
