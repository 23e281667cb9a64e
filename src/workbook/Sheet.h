// A grid of cells, of which only those that hold something take memory.
#pragma once

#include "workbook/Cell.h"
#include "workbook/CellAddress.h"
#include "workbook/formula/WorkBudget.h"

#include <QHash>
#include <QList>

#include <map>

namespace mirvala {

/// An extended format: what a cell record points at to name its number format.
struct XFormat {
    int type = 0;   ///< of the record that it came from
    int format = 0; ///< the number format's index
};

class Sheet {
public:
    using Cells = std::map<CellAddress, Cell>;

    Sheet() = default;
    Q_DISABLE_COPY_MOVE(Sheet) // formulas point at their sheet

    QString name;
    QString header;
    QString footer;
    QHash<int, QString> formats;
    QList<XFormat> xformats;

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }

    /// Only ever grows the sheet. Throws beyond 65,536 rows or 256 columns, as all the setters do.
    void resize(int rows, int cols);

    /// An empty cell where nothing is stored. Throws for a row after the first one below the sheet.
    const Cell& getCell(int row, int col) const;

    /// The stored cells in reading order.
    const Cells& values() const { return m_cells; }

    /// Grows the sheet to hold the cell. Finish the change before reading any value of this sheet.
    Cell& editCell(int row, int col);
    Cell& setCell(int row, int col, CellValue value);

    /// Stores a text that is saved as one even if it looks like a number, such as "007".
    void setText(int row, int col, const QString& text);

    DateMode dateMode() const { return m_dateMode; }
    void setDateMode(DateMode mode);

    /// Changes with every edit, which tells a formula that its remembered result is stale.
    quint64 revision() const { return m_revision; }
    WorkBudget& formulaBudget() const { return m_formulaBudget; }

    /// Forgets what was calculated, and lets the formulas take the steps of this sheet alone, whatever the other
    /// sheets of its file have spent.
    void calculateOnItsOwn();

private:
    Cells m_cells;
    int m_rows = 0;
    int m_cols = 0;
    DateMode m_dateMode = DateMode::BASE1899;
    quint64 m_revision = 0;
    mutable WorkBudget m_formulaBudget;
};

} // namespace mirvala
