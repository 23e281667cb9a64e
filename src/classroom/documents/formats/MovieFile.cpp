/*
 * Handles what surrounds an SWF file's tags. rewrite() undoes the compression first, because the
 * searching and inserting behind it need plain bytes. getBodyPosition() finds the first tag, and
 * readTagHeader() followed by a skip of the length leads from each tag to the next.
 */
#include "classroom/documents/formats/MovieFile.h"

#include "runtime/Zlib.h"

namespace mirvala::MovieFile {
namespace {

constexpr qsizetype VERSION_POSITION = 3;
constexpr qsizetype HEADER_SIZE = 8;
constexpr int LONG_LENGTH = 0x3F;
constexpr char VERSION_9_FLAG = 0x08;

bool isCompressed(const QByteArray& bytes)
{
    return bytes.startsWith('C');
}

void uncompress(QByteArray& bytes)
{
    // The first eight bytes are never compressed, so they are kept and only the rest is unpacked.
    bytes = bytes.first(HEADER_SIZE) + zlib::uncompress(QByteArrayView(bytes).sliced(HEADER_SIZE));
    bytes[0] = 'F';
}

/// The position of the tag's flags.
std::optional<qint64> findFileAttributesPosition(const QByteArray& bytes)
{
    ByteReader reader(bytes, Endian::Little);
    reader.seek(getBodyPosition(bytes));
    try {
        // Ends at the first match, or when the data runs out, which means that there is no such
        // tag.
        while (true) {
            const Tag tag = readTagHeader(reader);
            const qint64 body = reader.position();
            reader.skip(tag.length);
            if (tag.code == FILE_ATTRIBUTES && tag.length > 0)
                return body;
        }
    } catch (const EndOfData&) {
        return {};
    }
}

void flagSWF9Bit(QByteArray& bytes)
{
    if (const auto flags = findFileAttributesPosition(bytes))
        bytes[*flags] |= VERSION_9_FLAG;
}

void insertFileAttributesTag(QByteArray& bytes)
{
    // A tag header holds the code above six bits of length. The flags are little-endian, so the
    // flag lands in the first byte, the one flagSWF9Bit() changes.
    const QByteArray tag = ByteWriter(Endian::Little).u16(FILE_ATTRIBUTES << 6 | 4).u32(VERSION_9_FLAG).data();
    bytes.insert(getBodyPosition(bytes), tag);
}

} // namespace

bool isMovie(const QByteArray& bytes)
{
    return bytes.startsWith("FWS") || bytes.startsWith("CWS");
}

QByteArray rewrite(QByteArray bytes)
{
    if (bytes.size() <= HEADER_SIZE)
        throw EndOfData();
    if (isCompressed(bytes))
        uncompress(bytes);

    const quint8 version = bytes[VERSION_POSITION];
    if (version > 10)
        return bytes;
    // From version 8 on the tag is looked for, and if it is absent only the version changes. Older
    // files get a new one before all other tags.
    version >= 8 ? flagSWF9Bit(bytes) : insertFileAttributesTag(bytes);
    bytes[VERSION_POSITION] = 9;
    return bytes;
}

qint64 getBodyPosition(const QByteArray& bytes)
{
    ByteReader reader(bytes);
    reader.skip(HEADER_SIZE);
    const int fieldBits = reader.u8() >> 3;
    // Five bits of width and four fields, rounded up to bytes: 15-bit fields make 65 bits, so 9
    // bytes, of which one is already read.
    const int rectangleSize = (5 + 4 * fieldBits + 7) / 8;
    reader.skip(rectangleSize - 1 + 4); // and the frame rate and count
    return reader.position();
}

Tag readTagHeader(ByteReader& reader)
{
    const quint16 header = reader.u16();
    const int length = header & LONG_LENGTH;
    // A length of 0x3F says that the real one follows in 32 bits. The header 0x0085 is code 2 with
    // 5 bytes.
    return {header >> 6, length == LONG_LENGTH ? qint64(reader.u32()) : length};
}

} // namespace mirvala::MovieFile
