// Places on a sheet, counted from 0.
#pragma once

#include <compare>

namespace mirvala {

struct CellAddress {
    static constexpr int MAX_ROWS = 65536;
    static constexpr int MAX_COLS = 256;

    int row = 0;
    int col = 0;

    /// Reading order: row by row.
    auto operator<=>(const CellAddress&) const = default;
};

/// A rectangle of cells, both corners included.
struct CellRange {
    CellAddress first;
    CellAddress last;

    bool contains(CellAddress cell) const
    {
        return cell.row >= first.row && cell.row <= last.row && cell.col >= first.col && cell.col <= last.col;
    }
};

} // namespace mirvala
