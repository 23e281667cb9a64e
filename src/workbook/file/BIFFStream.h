// The framing of a workbook stream: records of a 16-bit type, a 16-bit length and that much data.
#pragma once

#include "runtime/Bytes.h"
#include "workbook/file/Type.h"

#include <QString>

#include <optional>

namespace mirvala {

/// Everything in a spreadsheet file is little-endian.
inline ByteReader littleEndianReader(QByteArray bytes)
{
    return ByteReader(std::move(bytes), Endian::Little);
}

/// The option byte in front of the characters of a BIFF8 string.
namespace StringOption {
inline constexpr quint8 WIDE = 0x01;
inline constexpr quint8 PHONETIC = 0x04;
inline constexpr quint8 RICH_TEXT = 0x08;
} // namespace StringOption

/// Reads `count` Latin-1 characters or UTF-16 units, as the option byte says; fewer if the data ends first.
QString readCharacters(ByteReader& data, qint64 count, quint8 options);

struct Record {
    Type type;
    ByteReader data;

    /// Reads a BIFF8 string and stops after its characters. A count beyond the data gives a shorter text.
    QString readUnicodeStr16(bool countIs8Bit = false);
};

class BIFFReader {
public:
    explicit BIFFReader(const QByteArray& stream) : m_stream(littleEndianReader(stream)) {}

    /// Nothing at the end of the stream, also when it ends inside a record.
    std::optional<Record> readTag();

private:
    ByteReader m_stream;
};

class BIFFWriter {
public:
    void writeTag(Type type, QByteArrayView data = {});
    QByteArray stream() const { return m_stream.data(); }

private:
    ByteWriter m_stream{Endian::Little};
};

} // namespace mirvala
