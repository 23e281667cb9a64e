// Conversions between texts and numbers, with the rules that portals and peers expect.
#pragma once

#include <QString>

#include <optional>

namespace mirvala {

/// A text that may be absent, which is not the same as empty.
using OptionalText = std::optional<QString>;

/// Decimal or "0x" hexadecimal, blanks around it ignored. The empty text is 0; anything else is NaN.
double toNumber(QStringView text);

/// Truncates and wraps around; NaN and the infinities give 0.
qint32 toInt32(double number);
quint32 toUint32(double number);
inline qint32 toInt32(QStringView text)
{
    return toInt32(toNumber(text));
}

/// The shortest text that reads back as the same number: "12.5", "3", "1e+21", "NaN".
QString toText(double number);

/// How an absent text reads inside an address, a form or a file name: as the word "null".
inline QString textOrNull(const OptionalText& text)
{
    return text.value_or(QStringLiteral("null"));
}

/// Exactly `decimals` digits after the point. Unlike printf, a tie rounds away from zero.
QString toFixed(double number, int decimals);

} // namespace mirvala
