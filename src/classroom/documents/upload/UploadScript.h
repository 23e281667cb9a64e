// What the client says to the document server's upload script, and how it reads the answer.
#pragma once

#include "classroom/documents/RCDocSharingEvent.h"
#include "runtime/Http.h"

#include <QDateTime>

#include <variant>

namespace mirvala::UploadScript {

QUrl address();
QUrl progressAddress();

/// The fields that files and photos have in common. `tabID` is 0 for none.
http::Form form(const QString& fileName, qint64 size, const QDateTime& modified, int tabID);

/// The whole name in the URL form of Base64, followed by its extension.
QString encodedName(const QString& fileName);
/// From the last point on, in lower case.
QString extensionOf(const QString& fileName);
/// The fields that say how a file is to be converted.
http::Form conversion(const QString& extension, bool isLinuxServer, bool isPPTFlash);

struct Refusal {
    QString message;
    /// The server named the reason; otherwise the answer made no sense.
    bool isFlagged = false;
};

std::variant<ConvertedDocument, Refusal> readReply(const QByteArray& reply);

} // namespace mirvala::UploadScript
