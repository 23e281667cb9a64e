// Number format codes: the built-in ones, which of them mean dates, and how a date is written out.
#pragma once

#include <QString>

#include <optional>

namespace mirvala {

/// The day that a workbook counts its dates from: 30 December 1899 or 1 January 1904.
enum class DateMode { BASE1899 = 0, BASE1904 = 1 };

namespace Formatter {

/// Marks a cell as text, whatever the text looks like.
inline constexpr QStringView TEXT_FORMAT = u"@";

/// The code that a format index stands for when the file does not define it; empty if there is none.
QString builtInFormat(int index);

bool isDate(QStringView code);

/// The Chinese weekday formats, which hold none of the letters that isDate() looks for.
bool isWeekday(QStringView code);

/// Nothing if the code is not one of the known formats, or the day lies outside the years 1 to 9999.
std::optional<QString> renderDate(double days, DateMode mode, const QString& code);

} // namespace Formatter
} // namespace mirvala
