// Turns the records of a BIFF2 to BIFF8 stream into sheets, with one handler for each record that matters.
#pragma once

#include "workbook/Sheet.h"
#include "workbook/file/BIFFStream.h"
#include "workbook/file/CodePage.h"

#include <QQueue>

#include <deque>

namespace mirvala {

class WorkbookReader {
public:
    explicit WorkbookReader(const QByteArray& stream) : m_records(stream) {}

    /// Call it once. Throws WorkbookError, or EndOfData for a record that is too short for its fields.
    std::deque<Sheet> read();

private:
    static constexpr quint8 BIFF2_FORMAT_MASK = 0x3F;

    using Handler = void (WorkbookReader::*)(Record&);
    static Handler handlerFor(Type type);

    // The structure of the workbook: WorkbookReader.cpp
    void dispatch(Record& record);
    void readBof(Record& record);
    void readFilePass(Record& record);
    void readDateMode(Record& record);
    void readCodePage(Record& record);
    void readBoundSheet(Record& record);
    void readFormat(Record& record);
    void readXf(Record& record);
    void readSst(Record& record);
    void readHeaderOrFooter(Record& record);
    Sheet& addSheet();
    Sheet& currentSheet();

    /// A unicode string in BIFF8, a byte string in the code page before. Each has a count of 8 or 16 bits.
    enum class Count { Byte, Word };
    QString readText(Record& record, Count inBiff8, Count earlier);

    // The cells of a sheet: WorkbookReaderCells.cpp
    void readDimensions(Record& record);
    void readBlank(Record& record);
    void readMulBlank(Record& record);
    void readInteger(Record& record);
    void readNumber(Record& record);
    void readRk(Record& record);
    void readLabel(Record& record);
    void readLabelSst(Record& record);
    void readBoolErr(Record& record);
    void readFormula(Record& record);
    void readSharedFormula(Record& record);
    void readNote(Record& record);
    void readContinue(Record& record);
    QString readCellFormat(Record& record, bool hasBiff2Attributes);
    QByteArray readTokens(Record& record) const;
    /// Counts against the workbook's limit of cells.
    Cell& editCell(CellAddress address);
    Cell& storeCell(CellAddress address, CellValue value, const QString& format);
    void clearCell(CellAddress address);

    BIFFReader m_records;
    BIFFVersion m_version = BIFFVersion::BIFF8;
    CodePage m_codePage;
    DateMode m_dateMode = DateMode::BASE1899;
    QList<Substream> m_openSubstreams; ///< a chart's records lie inside those of its sheet
    Type m_lastRecordType = Type::BOF;

    QHash<int, QString> m_globalFormats;
    QList<XFormat> m_globalXFormats;
    QStringList m_sharedStrings;

    std::deque<Sheet> m_sheets;
    QQueue<Sheet*> m_awaitedSheets; ///< listed worksheets whose records are yet to come
    Sheet* m_currentSheet = nullptr;
    QStringList m_notes;
    CellAddress m_lastFormula;
    std::shared_ptr<WorkBudget> m_formulaWork = std::make_shared<WorkBudget>(WorkBudget::WORKBOOK_STEPS);
    int m_cellCount = 0;
};

} // namespace mirvala
