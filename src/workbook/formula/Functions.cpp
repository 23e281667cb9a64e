/*
 * Holds a table of spreadsheet functions by number, and answers for a function's name, argument
 * count and value through one search of it. Each evaluator takes its operands from Arguments,
 * which converts them on request, so optional arguments are handled where they are used. Failures
 * that are not a number, such as a root of -1, stay ordinary doubles here; only unsupported
 * functions and texts that are too long throw.
 */
#include "workbook/formula/Functions.h"

#include "workbook/formula/Operands.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace mirvala {
namespace {

using Args = const Arguments&;

// The parameter's type picks the double overload of functions such as std::sin.
template <double (*Calculate)(double)>
CellValue ofNumber(Args args)
{
    return Calculate(args.number(0));
}

/// A count of characters: whole, not negative, and small enough for an int.
int toCount(double number)
{
    // NaN would pass through the clamp, and converting it to int is undefined, so it is caught
    // first.
    return std::isnan(number) ? 0 : int(std::clamp(number, 0.0, 1e9));
}

double total(const std::vector<double>& numbers)
{
    // The sum has the type of the start value: with a plain 0 each step would be cut to an int.
    return std::accumulate(numbers.begin(), numbers.end(), 0.0);
}

CellValue choose(Args args)
{
    // Only the chosen branch is asked for its value. Without a third argument a false condition
    // gives false.
    if (args.value(0).toTruth())
        return args.value(1);
    return args.has(2) ? args.value(2) : false;
}

CellValue average(Args args)
{
    const auto numbers = args.numbers();
    // Without any numbers this is 0.0 / 0.0, which is NaN and does not trap.
    return total(numbers) / double(numbers.size());
}

CellValue minimum(Args args)
{
    const auto numbers = args.numbers();
    // The minimum of an empty range is undefined, so no numbers at all give 0.
    return numbers.empty() ? 0.0 : std::ranges::min(numbers);
}

CellValue maximum(Args args)
{
    const auto numbers = args.numbers();
    return numbers.empty() ? 0.0 : std::ranges::max(numbers);
}

bool isTrue(double number)
{
    return CellValue(number).toTruth();
}

/// With the sign of the divisor.
CellValue modulo(Args args)
{
    const double divisor = args.number(1);
    const double rest = std::fmod(args.number(0), divisor);
    // The remainder from fmod has the sign of the dividend. For -7 and 3 it is -1, whose sign
    // differs from the divisor's, so 3 is added and the result is 2; for 7 and -3 it goes from 1
    // to -2.
    return rest != 0 && (rest < 0) != (divisor < 0) ? rest + divisor : rest;
}

CellValue logarithm(Args args)
{
    // The default base 10 makes the divisor 1. For 8 and base 2 it is 0.903 / 0.301, or 3.
    return std::log10(args.number(0)) / std::log10(args.numberOr(1, 10));
}

CellValue presentValue(Args args)
{
    const double rate = args.number(0);
    const double periods = args.number(1);
    const double payment = args.number(2);
    const double futureValue = args.numberOr(3, 0);
    const bool paidInAdvance = args.numberOr(4, 0) != 0;
    // The general formula below divides by the rate, so a rate of zero is a plain sum.
    if (rate == 0)
        return -(payment * periods + futureValue);

    const double growth = std::pow(1 + rate, periods);
    // At a rate of 0.1, two payments of 100 grow to 100 * 0.21 / 0.1 = 210, and dividing by the
    // growth of 1.21 gives a present value of about -173.55. Paid in advance, each payment earns
    // one more period, a factor of 1.1.
    const double paid = payment * (paidInAdvance ? 1 + rate : 1) * (growth - 1) / rate;
    return -(paid + futureValue) / growth;
}

CellValue repeat(Args args)
{
    const QString text = args.text(0);
    const int times = toCount(args.number(1));
    // Checked before the text is built, and as a double, because the product can exceed an int:
    // two characters repeated 1e9 times are already 2e9.
    checkTextLength(double(text.size()) * times);
    return text.repeated(times);
}

CellValue middle(Args args)
{
    // Formulas count characters from 1 and QString from 0: for "hello", 2 and 3 this is mid(1, 3),
    // "ell". A start below 1 is clamped to the first character.
    return args.text(0).mid(toCount(args.number(1) - 1), toCount(args.number(2)));
}

struct Function {
    int number;
    const char* name;
    int fixedCount;
    CellValue (*evaluate)(Args); ///< null if only the name or the count is known
};

// The fixed count matters only for calls whose token brings no count. AND and OR look at numbers
// only, so with none of them AND is true and OR is false. ATAN2 swaps its arguments because
// std::atan2 wants y first.
constexpr Function FUNCTIONS[] = {
    {0, "COUNT", 0, [](Args a) -> CellValue { return double(a.numbers().size()); }},
    {Functions::IF, "IF", 0, choose},
    {Functions::SUM, "SUM", 0, [](Args a) -> CellValue { return total(a.numbers()); }},
    {5, "AVERAGE", 0, average},
    {6, "MIN", 0, minimum},
    {7, "MAX", 0, maximum},
    {15, "SIN", 1, ofNumber<std::sin>},
    {16, "COS", 1, ofNumber<std::cos>},
    {17, "TAN", 1, ofNumber<std::tan>},
    {18, "ATAN", 1, ofNumber<std::atan>},
    {19, "PI", 0, [](Args) -> CellValue { return std::numbers::pi; }},
    {20, "SQRT", 1, ofNumber<std::sqrt>},
    {21, "EXP", 1, ofNumber<std::exp>},
    {22, "LN", 1, ofNumber<std::log>},
    {23, "LOG10", 1, ofNumber<std::log10>},
    {24, "ABS", 1, ofNumber<std::fabs>},
    {25, "INT", 1, ofNumber<std::floor>},
    {26, "SIGN", 1, nullptr},
    {27, "ROUND", 2, nullptr},
    {30, "REPT", 2, repeat},
    {31, "MID", 3, middle},
    {32, "LEN", 1, [](Args a) -> CellValue { return double(a.text(0).size()); }},
    {33, "", 1, nullptr},
    {34, "TRUE", 0, [](Args) -> CellValue { return true; }},
    {35, "FALSE", 0, [](Args) -> CellValue { return false; }},
    {36, "AND", 0, [](Args a) -> CellValue { return std::ranges::all_of(a.numbers(), isTrue); }},
    {37, "OR", 0, [](Args a) -> CellValue { return std::ranges::any_of(a.numbers(), isTrue); }},
    {38, "NOT", 1, [](Args a) -> CellValue { return !a.value(0).toTruth(); }},
    {39, "MOD", 2, modulo},
    {56, "PV", 0, presentValue},
    {63, "RAND", 0, [](Args) -> CellValue { return QRandomGenerator::global()->generateDouble(); }},
    {97, "ATAN2", 2, [](Args a) -> CellValue { return std::atan2(a.number(1), a.number(0)); }},
    {98, "ASIN", 1, ofNumber<std::asin>},
    {99, "ACOS", 1, ofNumber<std::acos>},
    {109, "LOG", 0, logarithm},
    {111, "CHAR", 1, [](Args a) -> CellValue { return QString(QChar(char16_t(toCount(a.number(0))))); }},
    {112, "LOWER", 1, [](Args a) -> CellValue { return a.text(0).toLower(); }},
    {113, "UPPER", 1, [](Args a) -> CellValue { return a.text(0).toUpper(); }},
    {115, "LEFT", 1, [](Args a) -> CellValue { return a.text(0).left(toCount(a.numberOr(1, 1))); }},
    {116, "RIGHT", 0, [](Args a) -> CellValue { return a.text(0).right(toCount(a.numberOr(1, 1))); }},
};

Function lookUp(int number)
{
    const auto* found = std::ranges::find(FUNCTIONS, number, &Function::number);
    // An unknown number gets an entry with no name, no arguments and no evaluator, so the text can
    // still be written and only call() fails.
    return found == std::end(FUNCTIONS) ? Function{number, "", 0, nullptr} : *found;
}

} // namespace

QString Functions::name(int function)
{
    return lookUp(function).name;
}

int Functions::numArgs(int function)
{
    return lookUp(function).fixedCount;
}

CellValue Functions::call(int function, const Arguments& arguments)
{
    const auto evaluate = lookUp(function).evaluate;
    if (!evaluate)
        throw WorkbookError(QString("Unsupported function: %1").arg(function), WorkbookError::Kind::Formula);
    return evaluate(arguments);
}

} // namespace mirvala
