/*
 * Defines the operators as two constant tables, from which the token reader looks up entries by
 * id. An entry carries both the symbols for writing the formula and the function for calculating
 * it, so evaluation and text share the same pointer. Operands are converted inside these
 * functions, by the rules of CellValue.
 */
#include "workbook/formula/Operators.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace mirvala {
namespace {

using Value = const CellValue&;

template <typename Operation>
CellValue arithmetic(Value left, Value right)
{
    // Both sides become doubles, so a division by zero gives an infinity or NaN and does not trap.
    return Operation()(left.toNumber(), right.toNumber());
}

template <typename Relation>
CellValue comparison(Value left, Value right)
{
    // Two texts compare as QStrings, so case counts. If only one side is a text, both are compared
    // as numbers.
    if (left.as<QString>() && right.as<QString>())
        return Relation()(*left.as<QString>(), *right.as<QString>());
    return Relation()(left.toNumber(), right.toNumber());
}

// These are the ids in the file. Those without a number count on from the one before, up to 14 for
// tNE and 21 for tParen, so a name put in between would shift the rest.
enum OperatorId : quint8 {
    tAdd = 3,
    tSub,
    tMul,
    tDiv,
    tPower,
    tConcat,
    tLT,
    tLE,
    tEQ,
    tGE,
    tGT,
    tNE,
    tUplus = 18,
    tUminus,
    tPercent,
    tParen,
};

// Brackets are an operator that changes no value, kept so that the text can show them.
constexpr UnaryOperator UNARY_OPERATORS[] = {
    {tUplus, "+", "", nullptr},
    {tUminus, "-", "", [](double x) { return -x; }},
    {tPercent, "", "%", [](double x) { return x / 100; }},
    {tParen, "(", ")", nullptr},
};

constexpr BinaryOperator BINARY_OPERATORS[] = {
    {tAdd, "+", arithmetic<std::plus<>>},
    {tSub, "-", arithmetic<std::minus<>>},
    {tMul, "*", arithmetic<std::multiplies<>>},
    {tDiv, "/", arithmetic<std::divides<>>},
    {tPower, "^", [](Value a, Value b) -> CellValue { return std::pow(a.toNumber(), b.toNumber()); }},
    {tConcat, "&", [](Value a, Value b) -> CellValue { return QString(a.toText() + b.toText()); }},
    {tLT, "<", comparison<std::less<>>},
    {tLE, "<=", comparison<std::less_equal<>>},
    {tEQ, "=", [](Value a, Value b) -> CellValue { return looselyEqual(a, b); }},
    {tGE, ">=", comparison<std::greater_equal<>>},
    {tGT, ">", comparison<std::greater<>>},
    {tNE, "!=", [](Value a, Value b) -> CellValue { return !looselyEqual(a, b); }},
};

template <typename Operator, size_t Size>
const Operator* findIn(const Operator (&table)[Size], quint8 id)
{
    const auto* found = std::ranges::find(table, id, &Operator::id);
    // The tables are static, so the pointer stays valid and tokens can hold it. Null lets the
    // reader try the other table.
    return found == std::end(table) ? nullptr : found;
}

} // namespace

const UnaryOperator* UnaryOperator::find(quint8 id)
{
    return findIn(UNARY_OPERATORS, id);
}

const BinaryOperator* BinaryOperator::find(quint8 id)
{
    return findIn(BINARY_OPERATORS, id);
}

bool looselyEqual(const CellValue& left, const CellValue& right)
{
    // A missing value is not turned into a number first, so CellValue's own equality decides
    // whether it matches a 0 or an empty text.
    if (left.isMissing() || right.isMissing())
        return left == right;
    return comparison<std::equal_to<>>(left, right).toTruth();
}

} // namespace mirvala
