/*
 * Encodes text as ASCII with percent sequences and decodes it again, one UTF-16 code unit at a
 * time. A character outside the basic plane therefore becomes two %u sequences, one for each
 * surrogate, and the decoder joins them again simply by appending both.
 */
#include "drawing/xml/ScriptEscape.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace mirvala {
namespace {

bool staysAsItIs(QChar unit)
{
    // The bound at 0x80 is needed because isLetterOrNumber also accepts letters such as U+00E9,
    // which must be escaped.
    return unit.unicode() < 0x80 && (unit.isLetterOrNumber() || QStringView(u"@*_+-./").contains(unit));
}

/// The code unit that the first `digits` characters spell in hexadecimal.
std::optional<QChar> leadingHex(QStringView text, int digits)
{
    const auto isHex = [](QChar unit) { return unit.unicode() < 0x80 && std::isxdigit(unit.unicode()); };
    if (text.size() < digits || !std::ranges::all_of(text.first(digits), isHex))
        return {};
    return QChar(text.first(digits).toUShort(nullptr, 16));
}

} // namespace

QString scriptEscape(QStringView text)
{
    QString escaped;
    for (const QChar unit : text) {
        if (staysAsItIs(unit))
            escaped += unit;
        else
            escaped += QString::asprintf(unit.unicode() < 0x100 ? "%%%02X" : "%%u%04X", unsigned(unit.unicode()));
    }
    return escaped;
}

QString scriptUnescape(QStringView text)
{
    QString plain;
    while (!text.isEmpty()) {
        const bool wide = text.startsWith(u"%u");
        const int prefix = wide ? 2 : 1;
        const int digits = wide ? 4 : 2;
        const auto unit = text.startsWith(u'%') ? leadingHex(text.sliced(prefix), digits) : std::nullopt;
        plain += unit.value_or(text.front());
        // "%u4E2D" drops six characters at once. In "%u12" the digits run out, so only the percent
        // sign is taken and "u12" follows as plain text.
        text = text.sliced(unit ? prefix + digits : 1);
    }
    return plain;
}

} // namespace mirvala
