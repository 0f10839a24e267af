/*
 * Evaluates the stored expression by giving the evaluator a callback that fetches an input when
 * its placeholder is reached, then stores the outcome and fires one of two events.
 */
#include "elements/THIMathParse.h"

#include <optional>
#include <utility>
#include <vector>

#include "elements/Expression.h"

THIMathParse::THIMathParse(std::string expression, int dataCount, ResultKind kind)
    : expression_(std::move(expression)),
      inputs_(dataCount),
      kind_(kind),
      result_(asResult(0.0, kind))
{
}

DataInput& THIMathParse::input(int n) { return inputs_.input(n); }

void THIMathParse::doCalc(const TData& value)
{
    Incoming incoming(value);
    // A variable means one value within one calculation: "%1 * %1" squares
    // even when the source would give something new at the second read.
    std::vector<std::optional<double>> readSoFar;
    const auto placeholder = [&](int n) -> std::optional<double> {
        if (!inputs_.has(n))
            return std::nullopt;
        // Grown to the highest number reached so far: %3 first makes three slots, with %1 and %2
        // still unread.
        if (readSoFar.size() < static_cast<size_t>(n))
            readSoFar.resize(n);
        std::optional<double>& slot = readSoFar[n - 1];
        if (!slot)
            slot = inputs_.read(n, incoming).toReal();
        return slot;
    };

    const std::optional<double> result = evaluateExpression(expression_, placeholder);
    if (!result) {
        // Cleared before the event, so a listener that calls Result() doesn't get the previous
        // calculation's number.
        result_ = TData();
        onError.fire();
        return;
    }
    result_ = asResult(*result, kind_);
    onResult.fire(result_);
}
