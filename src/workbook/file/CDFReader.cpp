/*
 * Opens a compound document by following chains of sector ids. The constructor must work in order:
 * the header gives the sector sizes, the allocation table makes chain() usable, the directory is
 * itself a chain, and its root entry leads to the mini stream. loadDirectoryEntry() then picks the
 * normal or the short sectors by the size of the stream.
 */
#include "workbook/file/CDFReader.h"

#include "workbook/WorkbookError.h"

namespace mirvala {
namespace {

constexpr int HEADER_TABLE_SECTORS = 109;
constexpr int DIRECTORY_ENTRY_SIZE = 128;

QList<qint32> sectorIds(const QByteArray& bytes)
{
    ByteReader reader = littleEndianReader(bytes);
    QList<qint32> ids(bytes.size() / 4);
    for (qint32& id : ids)
        id = reader.i32();
    return ids;
}

// The bounds keep the shift defined and the size above zero, as other methods divide by it. A
// shift of 9 gives 512 bytes.
qsizetype sizeFromShift(int shift, int smallest)
{
    constexpr int LARGEST = 16;
    if (shift < smallest || shift > LARGEST)
        throw WorkbookError("The file is damaged: impossible sector size");
    return qsizetype(1) << shift;
}

Directory readEntry(ByteReader entry)
{
    Directory result;
    const QString paddedName = readCharacters(entry, 32, StringOption::WIDE);
    // The stored length counts bytes and includes the closing null: 10 for "Book" gives 10 / 2 - 1
    // = 4. A length of 0 would give -1, for which left() returns the whole padded name.
    result.name = paddedName.left(std::max(0, entry.u16() / 2 - 1));
    result.type = entry.u8();
    entry.skip(49); // colour, tree links, class id, state bits, times
    result.secId = entry.i32();
    result.size = entry.u32();
    return result;
}

} // namespace

bool CDFReader::isCDFFile(QByteArrayView bytes)
{
    return bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

CDFReader::CDFReader(QByteArray bytes)
{
    m_sectors.bytes = std::move(bytes);

    ByteReader header = littleEndianReader(m_sectors.bytes);
    header.skip(30); // signature, class id, versions, byte order mark
    m_sectors.sectorSize = sizeFromShift(header.u16(), 7);
    // The header takes up the first sector's space, so with 512-byte sectors, sector 2 begins at
    // 512 + 2 * 512 = 1536. The mini stream has no header and keeps a start of 0.
    m_sectors.start = m_sectors.sectorSize;
    m_shortSectors.sectorSize = sizeFromShift(header.u16(), 2);
    header.skip(14); // reserved, numbers of directory and table sectors
    const qint32 firstDirectorySector = header.i32();
    header.skip(4); // transaction signature
    m_minStreamSize = header.u32();
    const qint32 firstShortTableSector = header.i32();
    const quint32 shortTableSectors = header.u32();
    const qint32 firstListSector = header.i32();
    header.skip(4); // number of list sectors

    readAllocationTable(sectorIds(header.bytes(HEADER_TABLE_SECTORS * 4)), firstListSector);
    readDirectory(firstDirectorySector);

    const Directory& root = m_dir.first();
    if (root.size > 0) {
        // The mini stream and its table are both stored in normal sectors, the former as the root
        // entry's own chain.
        m_shortSectors.bytes = m_sectors.chain(root.secId);
        m_shortSectors.next = sectorIds(m_sectors.chain(firstShortTableSector));
    } else if (shortTableSectors > 0) {
        throw WorkbookError("Inconsistency: SSCS size is 0 but SSAT size is non-zero");
    }
}

QByteArray CDFReader::loadDirectoryEntry(qsizetype index) const
{
    if (index >= m_dir.size())
        throw WorkbookError("The file holds no workbook", WorkbookError::Kind::NotAWorkbook);

    const Directory& entry = m_dir[index];
    QByteArray stream = (entry.size >= m_minStreamSize ? m_sectors : m_shortSectors).chain(entry.secId);
    if (stream.size() < entry.size)
        throw WorkbookError("The file is damaged: a stream is shorter than its stated size");
    // A chain yields whole sectors, so the padding goes: 5000 bytes fill ten sectors of 512, and
    // 120 bytes are cut.
    stream.truncate(entry.size);
    return stream;
}

void CDFReader::readAllocationTable(QList<qint32> tableSectors, qint32 nextListSector)
{
    // No more of the table is read than the file has sectors for, whatever the lists claim.
    const qsizetype idsPerSector = m_sectors.sectorSize / 4;
    // With 512-byte sectors a table sector holds 128 ids, so 1000 sectors need 1000 / 128 + 1 = 8.
    // This bound also ends a list that loops back on itself, since each pass adds ids.
    const qsizetype needed = m_sectors.count() / idsPerSector + 1;

    // Beyond about 7 MB the header's list goes on in a chain of sectors, each ending in the id of the next.
    while (tableSectors.size() < needed && nextListSector >= 0) {
        tableSectors += sectorIds(m_sectors.sector(nextListSector));
        nextListSector = tableSectors.takeLast();
    }

    // An unused slot still fills its share with -1, because the position in the table is the
    // sector id.
    for (const qint32 id : tableSectors.mid(0, needed))
        m_sectors.next += id < 0 ? QList<qint32>(idsPerSector, -1) : sectorIds(m_sectors.sector(id));
}

void CDFReader::readDirectory(qint32 firstSector)
{
    const QByteArray bytes = m_sectors.chain(firstSector);
    for (ByteReader entries = littleEndianReader(bytes); !entries.atEnd();) {
        const Directory entry = readEntry(littleEndianReader(entries.bytes(DIRECTORY_ENTRY_SIZE)));
        // Other entries are dropped, so an index into m_dir is not the entry's number in the file.
        if (entry.type == Directory::STREAM || entry.type == Directory::ROOT)
            m_dir += entry;
    }
    if (m_dir.isEmpty() || m_dir.first().type != Directory::ROOT)
        throw WorkbookError("Directory entry type error");
}

QByteArray CDFReader::Sectors::sector(qint32 id) const
{
    ByteReader reader(bytes);
    reader.skip(start + id * sectorSize);
    return reader.bytes(sectorSize);
}

QByteArray CDFReader::Sectors::chain(qint32 first) const
{
    QByteArray stream;
    std::vector<bool> visited(next.size());
    // Any negative id ends the chain, so a negative first id gives an empty stream.
    for (qint32 id = first; id >= 0; id = next[id]) {
        const QByteArray data = sector(id);
        // The range test must come before visited[id]. The visited marks stop a chain that returns
        // to an earlier sector and would otherwise grow without end.
        if (id >= next.size() || visited[id])
            throw WorkbookError("The file is damaged: a sector chain is broken");
        visited[id] = true;
        stream += data;
    }
    return stream;
}

} // namespace mirvala
