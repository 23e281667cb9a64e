// What a formula calculates with: values, and references that are followed only when their values are needed.
#pragma once

#include "workbook/Sheet.h"

#include <span>
#include <vector>

namespace mirvala {

using Operand = std::variant<CellValue, CellRange>;

/// The longest text that a cell can hold.
inline constexpr int MAX_FORMULA_TEXT = 32767;

/// Throws if a formula's text would be longer than that.
void checkTextLength(double length);

/// Visits the stored cells of a range in reading order; empty space costs nothing.
class RangeWalker {
public:
    RangeWalker(const Sheet& sheet, CellRange range);

    /// Null at the end.
    const Cell* next();

private:
    const Sheet* m_sheet;
    CellRange m_range;
    Sheet::Cells::const_iterator m_position;
};

/// The operands of one call or operator, converted as it asks for them. Those that are absent are missing values.
class Arguments {
public:
    Arguments(std::span<const Operand> operands, const Sheet& sheet, CellAddress origin);

    bool has(size_t index) const { return index < m_operands.size(); }

    /// An area gives its cell in the formula's own row or column, or else its first cell.
    CellValue value(size_t index) const;
    double number(size_t index) const { return value(index).toNumber(); }
    double numberOr(size_t index, double fallback) const { return has(index) ? number(index) : fallback; }
    QString text(size_t index) const { return value(index).toText(); }

    /// The numbers of all the arguments. Cells that are empty or hold a text do not count.
    std::vector<double> numbers() const;

private:
    std::span<const Operand> m_operands;
    const Sheet& m_sheet;
    CellAddress m_origin;
};

} // namespace mirvala
