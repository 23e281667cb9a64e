// The "authId" with which the portal recognises a request from one of its own clients.
#pragma once

#include <QStringList>

namespace mirvala {

/// The MD5 digest, in lower-case hexadecimal, of the deployment's signing secret followed by the values.
QString portalSignature(const QStringList& values);

} // namespace mirvala
