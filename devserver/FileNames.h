// Turns a name that a client chose into one that cannot leave its folder.
#pragma once

#include <QUrl>

namespace mirvala {

inline QString safeFileName(const QString& name)
{
    QString encoded = QUrl::toPercentEncoding(name, ",");
    if (encoded.startsWith('.'))
        encoded.replace(0, 1, "%2E");
    return encoded.isEmpty() ? "%" : encoded;
}

} // namespace mirvala
