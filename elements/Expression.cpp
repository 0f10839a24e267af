#include "elements/Expression.h"

#include <cmath>

#include "core/RealText.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Recursive descent, evaluating as it parses. After the first error nothing
// more is evaluated, so no placeholder is read for a result that is thrown
// away.
class Evaluator {
public:
    Evaluator(const std::string& text, const PlaceholderValue& placeholder)
        : text_(text), placeholder_(placeholder)
    {
    }

    std::optional<double> run()
    {
        const double value = sum();
        skipBlanks();
        if (failed_ || pos_ != text_.size() || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

private:
    // sum := product (('+' | '-') product)*
    double sum()
    {
        double value = product();
        while (!failed_) {
            if (accept('+'))
                value += product();
            else if (accept('-'))
                value -= product();
            else
                break;
        }
        return value;
    }

    // product := unary (('*' | '/') unary)*
    double product()
    {
        double value = unary();
        while (!failed_) {
            if (accept('*')) {
                value *= unary();
            } else if (accept('/')) {
                const double divisor = unary();
                if (divisor == 0.0)
                    return fail();
                value /= divisor;
            } else {
                break;
            }
        }
        return value;
    }

    // unary := '-' unary | primary
    double unary() { return accept('-') ? -unary() : primary(); }

    // primary := number | '%' digits | '(' sum ')'
    double primary()
    {
        if (failed_)
            return 0.0;
        if (accept('(')) {
            const double value = sum();
            return accept(')') ? value : fail();
        }
        skipBlanks();
        if (accept('%'))
            return placeholderValue();
        return number();
    }

    double placeholderValue()
    {
        // Digits must follow the '%' directly.
        if (pos_ >= text_.size() || !isDigit(text_[pos_]))
            return fail();
        long n = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            if (n < 100000)  // beyond any placeholder there is; stops overflow
                n = n * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        const std::optional<double> value = placeholder_(static_cast<int>(n));
        return value ? *value : fail();
    }

    double number()
    {
        const size_t start = pos_;
        size_t digits = 0;
        for (; pos_ < text_.size() && isDigit(text_[pos_]); ++pos_)
            ++digits;
        if (pos_ < text_.size() && text_[pos_] == '.')
            for (++pos_; pos_ < text_.size() && isDigit(text_[pos_]); ++pos_)
                ++digits;
        if (digits == 0)
            return fail();
        // Only digits and one point are read as the number, so no exponent,
        // hexadecimal or "inf" is taken from the expression.
        double value = 0.0;
        textToReal(text_.substr(start, pos_ - start), value);
        return value;
    }

    bool accept(char c)
    {
        skipBlanks();
        if (failed_ || pos_ >= text_.size() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    void skipBlanks()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }

    double fail()
    {
        failed_ = true;
        return 0.0;
    }

    const std::string& text_;
    const PlaceholderValue& placeholder_;
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace

std::optional<double> evaluateExpression(const std::string& expression,
                                         const PlaceholderValue& placeholder)
{
    return Evaluator(expression, placeholder).run();
}
