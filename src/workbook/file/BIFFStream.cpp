/*
 * Splits a stream into typed records and joins them again, and decodes the strings inside. Each
 * record gets a reader of its own, so data left unread in one does not shift the next.
 */
#include "workbook/file/BIFFStream.h"

namespace mirvala {

QString readCharacters(ByteReader& data, qint64 count, quint8 options)
{
    if (!(options & StringOption::WIDE))
        return QString::fromLatin1(data.view(std::min(count, data.remaining())));

    // Halving the remaining bytes drops an odd last one, so u16() cannot run past the end.
    QString text(std::min(count, data.remaining() / 2), Qt::Uninitialized);
    for (QChar& unit : text)
        unit = QChar(data.u16());
    return text;
}

QString Record::readUnicodeStr16(bool countIs8Bit)
{
    const int count = countIs8Bit ? data.u8() : data.u16();
    const quint8 options = data.u8();
    // These fields stand between the option byte and the characters, and must be skipped in this
    // order.
    if (options & StringOption::RICH_TEXT)
        data.skip(2);
    if (options & StringOption::PHONETIC)
        data.skip(4);
    return readCharacters(data, count, options);
}

std::optional<Record> BIFFReader::readTag()
{
    constexpr int HEADER_SIZE = 4;
    if (m_stream.remaining() < HEADER_SIZE)
        return std::nullopt;

    const auto type = Type(m_stream.u16());
    const int length = m_stream.u16();
    if (m_stream.remaining() < length)
        return std::nullopt;
    return Record{type, littleEndianReader(m_stream.bytes(length))};
}

void BIFFWriter::writeTag(Type type, QByteArrayView data)
{
    // The length field has 16 bits: 65,536 bytes would be recorded as 0.
    Q_ASSERT(data.size() <= 0xFFFF);
    m_stream.u16(quint16(type)).u16(quint16(data.size())).bytes(data);
}

} // namespace mirvala
