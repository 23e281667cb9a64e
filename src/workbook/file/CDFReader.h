// Reads the streams of a compound document, the small file system that BIFF5 and BIFF8 workbooks are kept in.
#pragma once

#include "workbook/file/BIFFStream.h"

#include <QList>

namespace mirvala {

struct Directory {
    static constexpr quint8 STREAM = 2;
    static constexpr quint8 ROOT = 5;

    QString name;
    quint8 type = 0;
    qint32 secId = 0;
    quint32 size = 0;
};

/// Throws WorkbookError for a broken structure and EndOfData for a sector that the file does not hold.
class CDFReader {
public:
    static bool isCDFFile(QByteArrayView bytes);

    explicit CDFReader(QByteArray bytes);

    /// The root, then every stream in directory order, whichever storage it is in.
    const QList<Directory>& dir() const { return m_dir; }

    QByteArray loadDirectoryEntry(qsizetype index) const;

private:
    /// Equal sectors and the table that links them into chains. The mini stream is a second one inside the file.
    struct Sectors {
        QByteArray bytes;
        qsizetype sectorSize = 0;
        qsizetype start = 0;
        QList<qint32> next;

        qsizetype count() const { return (bytes.size() - start) / sectorSize; }
        QByteArray sector(qint32 id) const;
        QByteArray chain(qint32 first) const;
    };

    void readAllocationTable(QList<qint32> tableSectors, qint32 nextListSector);
    void readDirectory(qint32 firstSector);

    Sectors m_sectors;
    Sectors m_shortSectors;
    quint32 m_minStreamSize = 0;
    QList<Directory> m_dir;
};

} // namespace mirvala
