// The escape and unescape functions of ECMA-262, in which the drawing XML carries its texts.
#pragma once

#include <QString>

namespace mirvala {

/// "a b" gives "a%20b", and U+4E2D gives "%u4E2D".
QString scriptEscape(QStringView text);

/// A percent sign that starts no valid sequence stays as it is.
QString scriptUnescape(QStringView text);

} // namespace mirvala
