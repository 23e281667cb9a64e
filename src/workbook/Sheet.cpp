#include "workbook/Sheet.h"

#include "workbook/WorkbookError.h"

namespace mirvala {

void Sheet::resize(int rows, int cols)
{
    if (rows > CellAddress::MAX_ROWS || cols > CellAddress::MAX_COLS)
        throw WorkbookError(QString("A sheet cannot have %1 rows and %2 columns").arg(rows).arg(cols),
                            WorkbookError::Kind::TooLarge);
    m_rows = std::max(m_rows, rows);
    m_cols = std::max(m_cols, cols);
}

const Cell& Sheet::getCell(int row, int col) const
{
    static const Cell empty;
    if (row > m_rows)
        throw WorkbookError(QString("Row %1 lies outside the sheet").arg(row));
    const auto found = m_cells.find({row, col});
    return found == m_cells.end() ? empty : found->second;
}

Cell& Sheet::editCell(int row, int col)
{
    Q_ASSERT(row >= 0 && col >= 0);
    resize(row + 1, col + 1);
    ++m_revision;
    m_formulaBudget.refill();

    // Files list their cells in reading order, so the hint nearly always saves the search.
    Cell& cell = m_cells.try_emplace(m_cells.end(), CellAddress{row, col})->second;
    cell.dateMode = m_dateMode;
    return cell;
}

Cell& Sheet::setCell(int row, int col, CellValue value)
{
    Cell& cell = editCell(row, col);
    cell.stored = std::move(value);
    cell.formula.reset();
    return cell;
}

void Sheet::setText(int row, int col, const QString& text)
{
    setCell(row, col, text).format = Formatter::TEXT_FORMAT.toString();
}

void Sheet::calculateOnItsOwn()
{
    m_formulaBudget = WorkBudget();
    ++m_revision;
}

void Sheet::setDateMode(DateMode mode)
{
    // Every cell is made with the sheet's mode, so only a change has cells to visit.
    if (mode == m_dateMode)
        return;
    m_dateMode = mode;
    for (auto& [address, cell] : m_cells)
        cell.dateMode = mode;
}

} // namespace mirvala
