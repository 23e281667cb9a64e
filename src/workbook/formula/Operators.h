// The operators of formulas: their token ids, how they are written and what they calculate.
#pragma once

#include "workbook/CellValue.h"

namespace mirvala {

struct UnaryOperator {
    quint8 id;
    const char* prefix;
    const char* suffix;
    double (*apply)(double); ///< null if the operand stays as it is

    static const UnaryOperator* find(quint8 id);
};

struct BinaryOperator {
    quint8 id;
    const char* symbol;
    CellValue (*apply)(const CellValue& left, const CellValue& right);

    static const BinaryOperator* find(quint8 id);
};

/// The `=` of formulas: values of different kinds compare as numbers.
bool looselyEqual(const CellValue& left, const CellValue& right);

} // namespace mirvala
