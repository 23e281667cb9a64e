/*
 * Builds compound documents byte by byte, reads streams back and checks that damage is refused.
 * document() puts the header, directory, list of table sectors, stream and sector table in that
 * order, with padded() filling sectors and entry() writing the directory. One test asks CDFReader
 * directly; the others go through load() and so need real workbook records in the stream.
 */
#include "WorkbookBytes.h"

#include "workbook/file/CDFReader.h"

namespace mirvala::test {
namespace {

constexpr qint32 END_OF_CHAIN = -2;

QByteArray padded(const QByteArray& bytes, qsizetype size, char filler = 0)
{
    return bytes.leftJustified((bytes.size() + size - 1) / size * size, filler);
}

// Gives 128 bytes. The stated name length counts bytes including the closing zero, 2 × 8 + 2 = 18
// for Workbook; the type is at offset 66, the first sector at 116 and the size at 120.
QByteArray entry(const QString& name, quint8 type, qint32 firstSector, qsizetype size)
{
    ByteWriter letters = fields();
    for (const QChar letter : name)
        letters.u16(letter.unicode());
    const QByteArray head = fields().bytes(padded(letters.data(), 64)).u16(2 * name.size() + 2).u8(type).data();
    return fields().bytes(padded(head, 116)).i32(firstSector).u32(size).u32(0).data();
}

/// Sector 0 is the directory and sector 1 goes on with the list of table sectors. The stream and the table follow.
QByteArray document(const QByteArray& stream, int shift = 9)
{
    const int sectorSize = 1 << shift;
    const QByteArray data = padded(stream, sectorSize);
    const int tableStart = 2 + data.size() / sectorSize;

    ByteWriter links = fields().i32(END_OF_CHAIN).i32(END_OF_CHAIN);
    // The stream is one chain: 10,000 bytes in sectors of 512 fill sectors 2 to 21, so 20 links to
    // 21 and 21 ends it.
    for (int id = 2; id < tableStart; ++id)
        links.i32(id + 1 < tableStart ? id + 1 : END_OF_CHAIN);
    const QByteArray table = padded(links.data(), sectorSize, '\xFF');

    ByteWriter tableIds = fields();
    for (int i = 0; i < table.size() / sectorSize; ++i)
        tableIds.i32(tableStart + i);
    // The header has room for 436 / 4 = 109 table sectors. A stream of 8,000,000 bytes needs
    // 15,627 links in 123 table sectors, so the last 14 ids land in sector 1.
    const QByteArray list = padded(tableIds.data(), 436 + sectorSize, '\xFF');

    ByteWriter header = fields().bytes(padded(QByteArray::fromHex("d0cf11e0a1b11ae1"), 30)).u16(shift).u16(6);
    header.bytes(QByteArray(14, 0))
        .i32(0)
        .u32(0)
        .u32(4096)
        .i32(END_OF_CHAIN)
        .u32(0)
        .i32(1)
        .u32(1)
        .bytes(list.left(436));
    const QByteArray directory = entry("Root Entry", 5, END_OF_CHAIN, 0) + entry("Macros", 1, 0, 0) +
                                 entry("Summary", 2, END_OF_CHAIN, 0) + entry("Workbook", 2, 2, stream.size());
    return padded(header.data(), sectorSize) + padded(directory, sectorSize) + list.mid(436) + data + table;
}

const QByteArray WORKBOOK = padded(biff8(record(Type::RK, "0000 0000 0000 ee010000")), 10'000);

TEST(CDFReader, ReadsStreamsWithAnySectorSizeAndBeyondTheHeadersTable)
{
    for (const auto& [size, shift] : {std::pair(10'000, 9), {10'000, 12}, {8'000'000, 9}}) {
        QByteArray stream(size, 0);
        // 251 does not divide a sector size, so neighbouring sectors differ and a swapped or
        // repeated one shows up.
        for (int i = 0; i < size; ++i)
            stream[i] = char(i % 251);

        const CDFReader reader(document(stream, shift));
        ASSERT_EQ(reader.dir().size(), 3);
        EXPECT_TRUE(reader.loadDirectoryEntry(2) == stream) << size << " bytes, shift " << shift;
    }
}

TEST(CDFReader, TheWorkbookNeedNotBeTheFirstStream)
{
    EXPECT_EQ(valueAt(load(document(WORKBOOK)), 0, 0), 123);
}

TEST(CDFReader, ABrokenDocumentIsAClearError)
{
    const QByteArray intact = document(WORKBOOK);
    const int directory = 512;
    const int workbookEntry = directory + 3 * 128;
    const int table = intact.size() - 512;

    // The offsets follow from document(). Sector 0 linked to itself and sector 9 linked back to 4
    // are loops, 0x7fffffff lies far outside the file, and the null patch clears the entries of
    // Summary and Workbook.
    const std::tuple<int, const char*, const char*> damages[] = {
        {30, "1f00", "sector size"},
        {30, "0000", "sector size"},
        {32, "4000", "sector size"},
        {64, "01", "Inconsistency: SSCS size is 0 but SSAT size is non-zero"},
        {directory + 66, "02", "Directory entry type error"},
        {table, "00000000", "chain is broken"},
        {table + 4 * 9, "04000000", "chain is broken"},
        {table + 4 * 9, "ffffff7f", "end of data"},
        {workbookEntry + 120, "ffffffff", "shorter than its stated size"},
        {workbookEntry + 120, "10000000", "end of data"},
        {directory + 2 * 128, nullptr, "holds no workbook"},
    };
    for (const auto& [offset, hex, message] : damages) {
        const QByteArray patch = hex ? QByteArray::fromHex(hex) : QByteArray(256, 0);
        const QByteArray damaged = QByteArray(intact).replace(offset, patch.size(), patch);
        EXPECT_THAT([&] { load(damaged); }, failsWith(message)) << "at " << offset;
    }
}

} // namespace
} // namespace mirvala::test
