/*
 * Holds the parts of ByteReader and ByteWriter that need more than one fixed-size read or write.
 * Both keep to the byte order chosen at construction.
 */
#include "runtime/Bytes.h"

namespace mirvala {

quint32 ByteReader::u24()
{
    const auto* raw = reinterpret_cast<const quint8*>(view(3).data());
    return m_endian == Endian::Big ? raw[0] << 16 | raw[1] << 8 | raw[2] : raw[2] << 16 | raw[1] << 8 | raw[0];
}

QString ByteReader::utf()
{
    const quint16 length = u16();
    if (length > remaining()) {
        // Steps back over the two length bytes already read, so that a retry with more data starts
        // at the length again.
        m_position -= sizeof length;
        throw EndOfData();
    }
    return QString::fromUtf8(view(length));
}

void ByteReader::seek(qint64 position)
{
    // The position just past the last byte is allowed; it means the end.
    if (position < 0 || position > m_bytes.size())
        throw EndOfData();
    m_position = position;
}

ByteWriter& ByteWriter::u24(quint32 value)
{
    // Drops the top eight bits: 0x123456 gives 12 34 56 in big-endian order and 56 34 12 in
    // little-endian.
    return m_endian == Endian::Big ? u8(value >> 16).u16(value) : u16(value).u8(value >> 16);
}

ByteWriter& ByteWriter::bytes(QByteArrayView bytes)
{
    m_bytes.append(bytes);
    return *this;
}

ByteWriter& ByteWriter::utf(const QString& text)
{
    const QByteArray encoded = text.toUtf8();
    if (encoded.size() > 0xFFFF)
        throw std::range_error("a length-prefixed text holds at most 65535 bytes");
    return u16(encoded.size()).bytes(encoded);
}

} // namespace mirvala
