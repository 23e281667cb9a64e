#include "foundation/PortalSignature.h"

#include "foundation/Settings.h"

#include <QCryptographicHash>

namespace mirvala {

QString portalSignature(const QStringList& values)
{
    const QString signedText = settings().signingSecret + values.join("");
    return QCryptographicHash::hash(signedText.toUtf8(), QCryptographicHash::Md5).toHex();
}

} // namespace mirvala
