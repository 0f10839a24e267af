#pragma once
// Arithmetic expressions: decimal numbers ("12", "2.5", ".5"), placeholders
// %n, binary + - * /, unary minus and parentheses, with the usual precedence
// (* and / bind tighter than + and -; operators of one level go left to
// right). Blanks between tokens are ignored.

#include <functional>
#include <optional>
#include <string>

// Gives the value of placeholder %n, or nothing when there is no such
// placeholder. It is asked only for placeholders the evaluation reaches.
using PlaceholderValue = std::function<std::optional<double>(int n)>;

// The value of the expression, or nothing on a syntax error, a division by
// zero, an unknown placeholder or a result that is not a finite number.
std::optional<double> evaluateExpression(const std::string& expression,
                                         const PlaceholderValue& placeholder);
