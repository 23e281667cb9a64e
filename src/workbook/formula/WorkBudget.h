// Bounds the time and memory that all the formulas of one sheet can take together.
#pragma once

#include "workbook/WorkbookError.h"

namespace mirvala {

/// A step is one token, one cell looked at, or one character of text made or read.
class WorkBudget {
public:
    void spend(qint64 steps)
    {
        m_left -= steps;
        if (m_left < 0)
            throw WorkbookError("The formulas of the sheet take too long to calculate", WorkbookError::Kind::Formula);
    }

private:
    qint64 m_left = 20'000'000;
};

} // namespace mirvala
