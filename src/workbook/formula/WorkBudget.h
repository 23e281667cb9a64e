// Bounds the time and memory that all the formulas of one sheet, and of one file, can take together.
#pragma once

#include "workbook/WorkbookError.h"

#include <memory>

namespace mirvala {

/// A step is one token, one cell looked at, or one character of text made or read.
class WorkBudget {
public:
    static constexpr qint64 SHEET_STEPS = 20'000'000;
    /// A file may hold hundreds of sheets, each within its own limit.
    static constexpr qint64 WORKBOOK_STEPS = 5 * SHEET_STEPS;

    explicit WorkBudget(qint64 steps = SHEET_STEPS) : m_left(steps) {}

    /// Every step spent here is spent there too, and the first to run out ends the calculation.
    void drawAlsoOn(std::shared_ptr<WorkBudget> whole) { m_whole = std::move(whole); }

    void spend(qint64 steps)
    {
        m_left -= steps;
        if (m_left < 0)
            throw WorkbookError("The formulas of the sheet take too long to calculate", WorkbookError::Kind::Formula);
        if (m_whole && (m_whole->m_left -= steps) < 0)
            throw WorkbookError("The formulas of the workbook take too long to calculate",
                                WorkbookError::Kind::Formula);
    }

    /// The steps of a sheet that has changed; what the whole file has spent stays spent.
    void refill() { m_left = SHEET_STEPS; }

private:
    qint64 m_left;
    std::shared_ptr<WorkBudget> m_whole;
};

} // namespace mirvala
