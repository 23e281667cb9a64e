// Base64, and the length-prefixed and URL forms that tab rows, join records and file names use.
#pragma once

#include <QString>

namespace mirvala::Base64 {

QString encode(const QByteArray& bytes);
/// Never fails: foreign characters are skipped, and the padding ends the text.
QByteArray decode(const QString& text);

/// Of the text's UTF-8.
QString encodeUTF(const QString& text);
/// Of the length-prefixed text; throws std::range_error above 65535 bytes.
QString encodeString(const QString& text);
/// Reads a length-prefixed text, or plain UTF-8 where the prefix cannot be right.
QString decodeToString(const QString& text);
/// The same from bytes that are decoded already.
QString readString(const QByteArray& bytes);

// The URL form writes "-", "_" and "," for "+", "/" and "=".
QString utf_encode(const QString& text);
QString urf_decode(const QString& text);
QString base64_url_encode(const QString& text);
QString base64_url_decode(const QString& text);

} // namespace mirvala::Base64
