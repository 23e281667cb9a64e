// One cell of a sheet: a stored value or a formula, with its number format and note.
#pragma once

#include "workbook/CellValue.h"
#include "workbook/Formatter.h"
#include "workbook/formula/Formula.h"

#include <memory>

namespace mirvala {

struct Cell {
    CellValue stored = QString();
    std::unique_ptr<Formula> formula;
    QString format;
    QString note;
    DateMode dateMode = DateMode::BASE1904;
    /// The tokens of the shared formula that other cells refer to by this cell's address.
    QByteArray sharedTokens;

    /// The formula's result or the stored value; a date is still its day number. Throws what the formula throws.
    CellValue rawValue() const;

    /// rawValue(), written out as a text if the format is one of the known date and time formats.
    CellValue value() const;
    QString toString() const { return value().toText(); }
};

} // namespace mirvala
