/*
 * Checks evaluateExpression, which yields a number or nothing, on arithmetic, on malformed input
 * and on its use of the placeholder callback. The first two tests go through a helper that knows
 * just two placeholders, while the last passes its own callback to count the reads.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "elements/Expression.h"

namespace {

// %1 is 3 and %2 is 4; there are no others.
std::optional<double> evaluate(const std::string& expression)
{
    // An empty result from the callback marks an unknown placeholder, which must make the whole
    // expression fail; the rows with %0 and %3 rely on this.
    return evaluateExpression(expression, [](int n) -> std::optional<double> {
        if (n == 1)
            return 3.0;
        if (n == 2)
            return 4.0;
        return std::nullopt;
    });
}

TEST(Expression, EvaluatesWithPrecedenceAndLeftToRight)
{
    // Values are picked so that a wrong grouping shows: 10-4-3 is 3 from the left but 9 from the
    // right, and 12/4/3 is 1 but would be 9.
    const std::pair<const char*, double> cases[] = {
        {"42", 42.0},       {"1+2*3", 7.0},         {"(1+2)*3", 9.0},
        {"10-4-3", 3.0},    {"12/4/3", 1.0},        {"2*3/4", 1.5},
        {"-3*-2", 6.0},     {"--2", 2.0},           {"-(2+3)", -5.0},
        {"1 - -1", 2.0},    {"2.5*2", 5.0},         {".5+1", 1.5},
        {"3.", 3.0},        {" 7 / 2 ", 3.5},       {"\t(\t1 )", 1.0},
        {"((((5))))", 5.0}, {"%1*%2", 12.0},        {"%2-%1", 1.0},
        {"%1/%2", 0.75},    {"-%1", -3.0},          {"(%1 - 35)*3", -96.0},
        {"%01", 3.0},       {"0.1+0.2", 0.1 + 0.2},
    };
    for (const auto& [expression, expected] : cases) {
        const std::optional<double> value = evaluate(expression);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(value.has_value()) << expression;
        EXPECT_DOUBLE_EQ(*value, expected) << expression;
    }
}

TEST(Expression, RejectsBadSyntaxDivisionByZeroAndUnknownPlaceholders)
{
    // A minus sign may lead a term but a plus sign may not, and numbers have no exponent or
    // hexadecimal form. A divisor that works out to zero, as in %1/(%2-4) with %2 being 4, fails
    // like a literal one.
    const char* const cases[] = {
        "",
        " ",
        "1+",
        "*2",
        "2*/3",
        "(1+2",
        "1+2)",
        "()",
        "1 2",
        "(1)(2)",
        "abc",
        "1a",
        "1.2.3",
        ".",
        "-",
        "+2",
        "1e5",
        "0x10",
        "1/0",
        "1/(2-2)",
        "%1/(%2-4)",
        "-1/0.0",
        "%3",
        "%0",
        "%",
        "% 1",
        "%a",
        "%99999999999999999999",
        "999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "*9",  // past the largest real: not a finite result
    };
    for (const char* expression : cases)
        EXPECT_FALSE(evaluate(expression).has_value()) << "\"" << expression << "\"";
}

TEST(Expression, ReadsNoPlaceholderAfterAnError)
{
    int reads = 0;
    const auto counting = [&](int) -> std::optional<double> {
        ++reads;
        return 1.0;
    };
    // Here the division fails before %1 is reached, and in the next expression the misplaced '*'
    // does. The callback would succeed if asked, so only the counter can show that it was called.
    EXPECT_FALSE(evaluateExpression("1/0 + %1", counting).has_value());
    EXPECT_FALSE(evaluateExpression("(* %1", counting).has_value());
    EXPECT_EQ(reads, 0);
}

}  // namespace
