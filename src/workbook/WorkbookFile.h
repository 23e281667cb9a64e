// A spreadsheet file (.xls) as a list of sheets: the one entry point for loading and saving.
#pragma once

#include "workbook/Sheet.h"
#include "workbook/WorkbookError.h"

#include <deque>

namespace mirvala {

class WorkbookFile {
public:
    /// In file order. Add one with `sheets.emplace_back()`.
    std::deque<Sheet> sheets;

    /// Replaces the sheets with those of a BIFF2 to BIFF8 file. Throws WorkbookError, and then changes nothing.
    void loadFromByteArray(const QByteArray& bytes);

    /// The values of the first sheet as a BIFF2 file. See CodePage::named() for the names. Throws WorkbookError.
    QByteArray saveToByteArray(const QString& codePage = "cn-gb") const;
};

} // namespace mirvala
