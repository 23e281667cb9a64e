/*
 * Reads strings one after another from a record that can end between two strings or among one's
 * characters, and goes on in the next CONTINUE record. One reader carries its position from string
 * to string, so each must be consumed to its last byte, formatting runs and phonetic data
 * included.
 */
#include "workbook/file/SharedStrings.h"

#include "workbook/WorkbookError.h"

namespace mirvala {
namespace {

class StringTableReader {
public:
    StringTableReader(ByteReader first, BIFFReader& records) : m_piece(first), m_records(records) {}

    QString readString()
    {
        // A loop, since a CONTINUE record can itself be empty.
        while (m_piece.atEnd())
            nextPiece();

        const int length = m_piece.u16();
        const quint8 options = m_piece.u8();
        const qint64 runs = options & StringOption::RICH_TEXT ? m_piece.u16() : 0;
        const qint64 phoneticBytes = options & StringOption::PHONETIC ? m_piece.u32() : 0;

        QString text = readCharacters(m_piece, length, options);
        // Of 10 characters with 6 in this piece, the next piece is asked for 4.
        while (text.size() < length) {
            nextPiece();
            const quint8 pieceOptions = m_piece.u8(); // the width can change from piece to piece
            text += readCharacters(m_piece, length - text.size(), pieceOptions);
        }
        skip(runs * 4 + phoneticBytes);
        return text;
    }

private:
    void nextPiece()
    {
        const auto record = m_records.readTag();
        if (!record || record->type != Type::CONTINUE)
            throw WorkbookError("The file is damaged: the string table ends early");
        m_piece = record->data;
    }

    void skip(qint64 count)
    {
        // Data that ends exactly with the piece needs no further record, which matters for the
        // table's last string.
        while (count > m_piece.remaining()) {
            count -= m_piece.remaining();
            nextPiece();
        }
        m_piece.skip(count);
    }

    ByteReader m_piece;
    BIFFReader& m_records;
};

} // namespace

QStringList readSharedStrings(ByteReader sst, BIFFReader& records)
{
    sst.skip(4); // how often the strings are used
    const quint32 count = sst.u32();

    // Nothing is reserved: the list grows only by strings that are really there.
    QStringList strings;
    StringTableReader table(sst, records);
    while (strings.size() < count)
        strings += table.readString();
    return strings;
}

} // namespace mirvala
