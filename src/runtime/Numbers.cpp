/*
 * Parses numbers from text and formats them again, independent of the locale. Reading takes off
 * blanks and one sign before the unsigned parser sees the rest, and bad input comes back as NaN,
 * which the integer conversions then turn into 0. Both writers share one text for NaN, the
 * infinities and huge values.
 */
#include "runtime/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace mirvala {
namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double ENDLESS = std::numeric_limits<double>::infinity();

double readUnsigned(const QByteArray& text)
{
    if (text == "Infinity")
        return ENDLESS;
    const bool hexadecimal = text.startsWith("0x") || text.startsWith("0X");
    const QByteArray digits = text.mid(hexadecimal ? 2 : 0);
    const std::string_view allowed = hexadecimal ? "0123456789abcdefABCDEF" : "0123456789.eE+-";
    // from_chars would itself take a minus, "inf" or "nan", so "--5" and "nan" are refused here.
    if (digits.isEmpty() || digits.startsWith('-') ||
        std::string_view(digits.constData(), digits.size()).find_first_not_of(allowed) != std::string_view::npos)
        return NOT_A_NUMBER;

    double number = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number,
                                              hexadecimal ? std::chars_format::hex : std::chars_format::general);
    if (end != digits.end())
        return NOT_A_NUMBER;
    // from_chars leaves the number unset here, so the exponent's sign decides: "1e-400" gives 0,
    // "1e400" infinity.
    if (error == std::errc::result_out_of_range)
        return digits.contains('-') ? 0 : ENDLESS;
    return number;
}

} // namespace

double toNumber(QStringView text)
{
    const QByteArray trimmed = text.trimmed().toLatin1();
    if (trimmed.isEmpty())
        return 0;
    if (trimmed.startsWith('-'))
        return -readUnsigned(trimmed.mid(1));
    return readUnsigned(trimmed.startsWith('+') ? trimmed.mid(1) : trimmed);
}

quint32 toUint32(double number)
{
    // fmod keeps the sign, and a negative double must pass through qint64 to wrap: -1 becomes
    // 4294967295.
    return std::isfinite(number) ? quint32(qint64(std::fmod(number, 4294967296.0))) : 0;
}

qint32 toInt32(double number)
{
    return qint32(toUint32(number));
}

QString toText(double number)
{
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number > 0 ? "Infinity" : "-Infinity";
    if (number == 0)
        return "0";

    const bool plain = std::abs(number) >= 1e-6 && std::abs(number) < 1e21;
    char buffer[64];
    const char* end = std::to_chars(buffer, std::end(buffer), number,
                                    plain ? std::chars_format::fixed : std::chars_format::scientific)
                          .ptr;
    // to_chars pads the exponent to two digits: "1e-07" becomes "1e-7".
    return QString::fromLatin1(buffer, end - buffer).replace("e-0", "e-");
}

QString toFixed(double number, int decimals)
{
    if (!std::isfinite(number) || std::abs(number) >= 1e21)
        return toText(number);
    decimals = std::clamp(decimals, 0, 20);

    // A number lies exactly between two results when it is an odd multiple of 2^-(decimals + 1).
    double magnitude = std::abs(number);
    // to_chars rounds ties to even, so a tie is nudged up first: 2.5 with 0 decimals gives 5 here
    // and ends as "3", not "2".
    if (std::fmod(std::ldexp(magnitude, decimals + 1), 2) == 1)
        magnitude = std::nextafter(magnitude, ENDLESS);

    char buffer[64];
    const char* end = std::to_chars(buffer, std::end(buffer), magnitude, std::chars_format::fixed, decimals).ptr;
    return (number < 0 ? "-" : "") + QString::fromLatin1(buffer, end - buffer);
}

} // namespace mirvala
