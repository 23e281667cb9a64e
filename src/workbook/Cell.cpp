/*
 * Gives a cell's value, turning day numbers into text for date and weekday formats.
 */
#include "workbook/Cell.h"

namespace mirvala {

CellValue Cell::rawValue() const
{
    return formula ? formula->result() : stored;
}

CellValue Cell::value() const
{
    const CellValue raw = rawValue();
    if (!Formatter::isDate(format) && !Formatter::isWeekday(format))
        return raw;

    const auto days = raw.number();
    // Without a number or a rendered date, the raw value stands.
    const auto date = days ? Formatter::renderDate(*days, dateMode, format) : std::nullopt;
    return date ? CellValue(*date) : raw;
}

} // namespace mirvala
