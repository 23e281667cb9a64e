/*
 * Gives functions and operators their operands, following references into the sheet only when
 * asked. Arguments reads single values or collects numbers, both through RangeWalker, which steps
 * over the stored cells in address order. Each step is charged to the sheet's budget, so a
 * calculation over large areas ends with an error once that is used up.
 */
#include "workbook/formula/Operands.h"

namespace mirvala {

void checkTextLength(double length)
{
    if (length > MAX_FORMULA_TEXT)
        throw WorkbookError("A formula's text is too long", WorkbookError::Kind::Formula);
}

RangeWalker::RangeWalker(const Sheet& sheet, CellRange range)
    : m_sheet(&sheet), m_range(range), m_position(sheet.values().lower_bound(range.first))
{
}

const Cell* RangeWalker::next()
{
    // Stepping over the other columns of a row beats a search on the narrow sheets that are usual.
    while (m_position != m_sheet->values().end() && m_position->first <= m_range.last) {
        // Charged before the range check, since cells in other columns take time too. For B2:C3 a
        // stored D2 or A3 is visited and passed over.
        m_sheet->formulaBudget().spend(1);
        const auto& [address, cell] = *m_position++;
        if (m_range.contains(address))
            return &cell;
    }
    return nullptr;
}

Arguments::Arguments(std::span<const Operand> operands, const Sheet& sheet, CellAddress origin)
    : m_operands(operands), m_sheet(sheet), m_origin(origin)
{
}

CellValue Arguments::value(size_t index) const
{
    if (!has(index))
        return {};
    const auto* range = std::get_if<CellRange>(&m_operands[index]);
    if (!range)
        return std::get<CellValue>(m_operands[index]);

    CellAddress address = range->first;
    // A formula in C5 that refers to A1:A10 takes row 5 but stays in column A, as C is outside: it
    // reads A5. If neither its row nor its column meets the area, the first cell remains.
    if (range->contains({m_origin.row, address.col}))
        address.row = m_origin.row;
    if (range->contains({address.row, m_origin.col}))
        address.col = m_origin.col;

    const Cell* cell = RangeWalker(m_sheet, {address, address}).next();
    // A cell that is not stored reads as an empty text, unlike an absent argument, which is a
    // missing value.
    const CellValue value = cell ? cell->rawValue() : QString();
    if (const auto* text = value.as<QString>())
        m_sheet.formulaBudget().spend(text->size());
    return value;
}

std::vector<double> Arguments::numbers() const
{
    std::vector<double> numbers;
    for (const Operand& operand : m_operands) {
        if (const auto* range = std::get_if<CellRange>(&operand)) {
            for (RangeWalker cells(m_sheet, *range); const Cell* cell = cells.next();) {
                const CellValue value = cell->rawValue();
                // Texts in cells are left out here, while a value given directly counts whenever
                // number() can make one of it.
                if (value.as<double>() || value.as<bool>())
                    numbers.push_back(value.toNumber());
            }
        } else if (const auto number = std::get<CellValue>(operand).number()) {
            numbers.push_back(*number);
        }
    }
    return numbers;
}

} // namespace mirvala
