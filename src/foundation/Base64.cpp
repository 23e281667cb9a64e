/*
 * Converts between text and Base64 in two pairs of formats: plain UTF-8, or UTF-8 behind a length
 * prefix. The URL functions add a swap of three characters on top of either pair. Text must be
 * decoded by the partner of its encoder, since urf_decode would leave the prefix in the result.
 */
#include "foundation/Base64.h"

#include "runtime/Bytes.h"

namespace mirvala::Base64 {
namespace {

QString toUrlForm(QString text)
{
    return text.replace('+', '-').replace('/', '_').replace('=', ',');
}

QString fromUrlForm(QString text)
{
    return text.replace('-', '+').replace('_', '/').replace(',', '=');
}

bool isInAlphabet(QChar character)
{
    return character.unicode() < 128 && (character.isLetterOrNumber() || character == '+' || character == '/');
}

} // namespace

QString encode(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray decode(const QString& text)
{
    QByteArray values;
    values.reserve(text.size());
    for (const QChar character : text) {
        if (isInAlphabet(character))
            values.append(character.toLatin1());
        else if (character == '=' && values.size() % 4 >= 2)
            break;
    }
    return QByteArray::fromBase64(values);
}

QString encodeUTF(const QString& text)
{
    return encode(text.toUtf8());
}

QString encodeString(const QString& text)
{
    return encode(ByteWriter().utf(text).data());
}

QString readString(const QByteArray& bytes)
{
    // In plain "Hello" the first two letters are taken as the length, far more than the three
    // bytes left, so utf throws and the whole input is read as UTF-8.
    try {
        return ByteReader(bytes).utf();
    } catch (const EndOfData&) {
        return QString::fromUtf8(bytes);
    }
}

QString decodeToString(const QString& text)
{
    return readString(decode(text));
}

QString utf_encode(const QString& text)
{
    return toUrlForm(encodeUTF(text));
}

QString urf_decode(const QString& text)
{
    return QString::fromUtf8(decode(fromUrlForm(text)));
}

QString base64_url_encode(const QString& text)
{
    return toUrlForm(encodeString(text));
}

QString base64_url_decode(const QString& text)
{
    return decodeToString(fromUrlForm(text));
}

} // namespace mirvala::Base64
