/*
 * Converts a cell's value to a number, text or truth value, with number() as the strict reading
 * that toNumber() and, through it, toTruth() build on.
 */
#include "workbook/CellValue.h"

#include "runtime/Numbers.h"

#include <cmath>

namespace mirvala {
namespace {

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

} // namespace

std::optional<double> CellValue::number() const
{
    if (const auto* number = as<double>())
        return *number;
    if (const auto* truth = as<bool>())
        return *truth ? 1 : 0;
    if (const auto* text = as<QString>(); text && !isBlank(*text)) {
        // A text with an "x", such as "0x10", does not count as a number here.
        const bool isDecimal = !text->contains('x', Qt::CaseInsensitive);
        if (const double number = mirvala::toNumber(*text); isDecimal && std::isfinite(number))
            return number;
    }
    return std::nullopt;
}

double CellValue::toNumber() const
{
    // Blank text counts as 0 here, though number() finds none in it; whatever else has no number
    // becomes NaN.
    if (const auto* text = as<QString>(); text && isBlank(*text))
        return 0;
    return number().value_or(std::nan(""));
}

QString CellValue::toText() const
{
    if (const auto* text = as<QString>())
        return *text;
    if (const auto* number = as<double>())
        return mirvala::toText(*number);
    if (const auto* truth = as<bool>())
        return *truth ? "true" : "false";
    if (const auto* date = as<QDateTime>())
        return date->toString(Qt::ISODate);
    return {};
}

bool CellValue::toTruth() const
{
    // Only emptiness counts for a text, so "0" is true.
    if (const auto* text = as<QString>())
        return !text->isEmpty();
    const double number = toNumber();
    return number != 0 && !std::isnan(number);
}

} // namespace mirvala
