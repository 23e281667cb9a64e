/*
 * Makes a single pass over the records: read() hands each to dispatch(), which filters it by the
 * open substreams and looks up its handler. Sheets are created when the workbook lists them or,
 * without a list, at their BOF; readBof() takes them from a queue and makes one current. Format
 * records fill the global tables until a sheet is current, and that sheet's own tables afterwards.
 * Version, code page and date mode are state that later records are read by, so the order of the
 * stream has to be kept.
 */
#include "workbook/file/WorkbookReader.h"

#include "workbook/WorkbookError.h"
#include "workbook/file/SharedStrings.h"

#include <QSet>

namespace mirvala {
namespace {

// Every sheet can end up with its own copy of the format tables, so the product of these is what a file can cost.
constexpr size_t MAX_SHEETS = 1024;
constexpr int MAX_FORMATS = 1024;
constexpr int MAX_XFORMATS = 8192;
constexpr int MAX_FORMAT_LENGTH = 255;

/// Records that do not come between a CONTINUE and the record that it is taken to continue.
bool isIgnored(Type type)
{
    static const QSet<quint16> ignore = {0x04D, 0x05D, 0x09C, 0x0BF, 0x0C0, 0x0C1, 0x0E1, 0x0E2, 0x0EB, 0x0EE, 0x0F1,
                                         0x13D, 0x1AF, 0x1B6, 0x1B7, 0x1BC, 0x1C0, 0x1C1, 0x1C2, 0x863, 0x8C8, 0x105C};
    return ignore.contains(quint16(type));
}

bool isBof(Type type)
{
    return type == Type::BOF || type == Type::BOF_3 || type == Type::BOF_4 || type == Type::BOF_5;
}

} // namespace

WorkbookReader::Handler WorkbookReader::handlerFor(Type type)
{
    static const QHash<Type, Handler> handlers = {
        {Type::FILEPASS, &WorkbookReader::readFilePass},
        {Type::DATEMODE, &WorkbookReader::readDateMode},
        {Type::CODEPAGE, &WorkbookReader::readCodePage},
        {Type::BOUNDSHEET, &WorkbookReader::readBoundSheet},
        {Type::FORMAT, &WorkbookReader::readFormat},
        {Type::FORMAT_4, &WorkbookReader::readFormat},
        {Type::XF, &WorkbookReader::readXf},
        {Type::XF_3, &WorkbookReader::readXf},
        {Type::XF_4, &WorkbookReader::readXf},
        {Type::XF_5, &WorkbookReader::readXf},
        {Type::SST, &WorkbookReader::readSst},
        {Type::HEADER, &WorkbookReader::readHeaderOrFooter},
        {Type::FOOTER, &WorkbookReader::readHeaderOrFooter},
        {Type::DIMENSIONS, &WorkbookReader::readDimensions},
        {Type::DIMENSIONS_3, &WorkbookReader::readDimensions},
        {Type::BLANK, &WorkbookReader::readBlank},
        {Type::BLANK_3, &WorkbookReader::readBlank},
        {Type::MULBLANK, &WorkbookReader::readMulBlank},
        {Type::INTEGER, &WorkbookReader::readInteger},
        {Type::NUMBER, &WorkbookReader::readNumber},
        {Type::NUMBER_3, &WorkbookReader::readNumber},
        {Type::RK, &WorkbookReader::readRk},
        {Type::MULRK, &WorkbookReader::readRk},
        {Type::LABEL, &WorkbookReader::readLabel},
        {Type::LABEL_3, &WorkbookReader::readLabel},
        {Type::RSTRING, &WorkbookReader::readLabel}, // its font runs come after the text
        {Type::LABELSST, &WorkbookReader::readLabelSst},
        {Type::BOOLERR, &WorkbookReader::readBoolErr},
        {Type::BOOLERR_3, &WorkbookReader::readBoolErr},
        {Type::FORMULA, &WorkbookReader::readFormula},
        {Type::FORMULA_3, &WorkbookReader::readFormula},
        {Type::FORMULA_4, &WorkbookReader::readFormula},
        {Type::SHRFMLA, &WorkbookReader::readSharedFormula},
        {Type::NOTE, &WorkbookReader::readNote},
        {Type::CONTINUE, &WorkbookReader::readContinue},
    };
    // A type without an entry gives a null handler, and dispatch() passes over the record.
    return handlers.value(type);
}

std::deque<Sheet> WorkbookReader::read()
{
    auto record = m_records.readTag();
    if (!record || !isBof(record->type))
        throw WorkbookError("The file is not an Excel 97-2003 workbook", WorkbookError::Kind::NotAWorkbook);

    // The first record is dispatched too: its BOF opens the substream without which all that
    // follows would count as padding.
    for (; record; record = m_records.readTag())
        dispatch(*record);

    // Every BOF needs its EOF and every listed worksheet its records; otherwise the caller gets an
    // error, not part of a workbook.
    if (!m_openSubstreams.isEmpty() || !m_awaitedSheets.isEmpty())
        throw WorkbookError("The file is damaged: the workbook is cut short");

    // In a file without a list the sheet is made at the BOF, before any DATEMODE record is read,
    // so the mode reaches it only here.
    for (Sheet& sheet : m_sheets)
        sheet.setDateMode(m_dateMode);
    return std::move(m_sheets);
}

void WorkbookReader::dispatch(Record& record)
{
    if (isIgnored(record.type))
        return;
    // CONTINUE leaves the type as it is, so that each one in a row still sees the record that the
    // first of them follows.
    if (record.type != Type::CONTINUE)
        m_lastRecordType = record.type;

    // Has to come before the test for padding, since a BOF is what opens the next substream when
    // none is open.
    if (isBof(record.type))
        return readBof(record);
    if (m_openSubstreams.isEmpty())
        return; // padding
    // Closes the innermost substream only. After a chart's EOF the records of the sheet around it
    // count again, and m_currentSheet is still that sheet.
    if (record.type == Type::END_OF_FILE)
        return m_openSubstreams.removeLast();

    // A chart keeps a copy of its data in cell records, which must not overwrite the cells of its sheet.
    const Substream substream = m_openSubstreams.last();
    if (substream != Substream::GLOBALS && substream != Substream::SHEET)
        return;
    if (const Handler handler = handlerFor(record.type))
        (this->*handler)(record);
}

void WorkbookReader::readBof(Record& record)
{
    constexpr quint16 BIFF8_VERSION_FIELD = 0x600;
    const quint16 versionField = record.data.u16();
    // The enum has a fixed underlying type, so a number without a name, such as a chart's, is kept
    // and equals neither GLOBALS nor SHEET.
    const auto substream = Substream(record.data.u16());
    // Skipped kinds are noted as well, or their EOF would close the sheet around them.
    m_openSubstreams += substream;

    if (substream == Substream::SHEET) {
        if (m_sheets.empty())
            m_awaitedSheets.enqueue(&addSheet()); // before BIFF5 a file is one sheet, listed nowhere
        if (m_awaitedSheets.isEmpty())
            throw WorkbookError("The file is damaged: a sheet is missing from the list of sheets");
        m_currentSheet = m_awaitedSheets.dequeue();
        // The texts gathered so far belong to the previous sheet, and readNote() counts from the
        // start of this list.
        m_notes.clear();
    } else if (substream != Substream::GLOBALS) {
        return;
    }

    // Up to BIFF4 the record type tells the version; BIFF5 and BIFF8 share one type and differ in
    // the version field. A sheet whose BOF says BIFF8 changes nothing: in a workbook that began as
    // BIFF5 it is still read as BIFF5.
    if (record.type == Type::BOF)
        m_version = BIFFVersion::BIFF2;
    else if (record.type == Type::BOF_3)
        m_version = BIFFVersion::BIFF3;
    else if (record.type == Type::BOF_4)
        m_version = BIFFVersion::BIFF4;
    else if (versionField != BIFF8_VERSION_FIELD)
        m_version = BIFFVersion::BIFF5;
    else if (substream == Substream::GLOBALS)
        m_version = BIFFVersion::BIFF8;
}

void WorkbookReader::readFilePass(Record&)
{
    throw WorkbookError("The workbook is protected by a password", WorkbookError::Kind::Protected);
}

void WorkbookReader::readDateMode(Record& record)
{
    m_dateMode = record.data.u16() == 0 ? DateMode::BASE1899 : DateMode::BASE1904;
}

void WorkbookReader::readCodePage(Record& record)
{
    constexpr quint16 UTF16 = 1200; // says only that the file has no byte strings
    if (const quint16 number = record.data.u16(); number != UTF16)
        m_codePage = CodePage(number);
}

// The stream position goes unused: worksheets are matched to their records by order alone. Entries
// of other kinds become sheets too but are not queued, since no SHEET substream would take them
// out and read() would report a workbook cut short.
void WorkbookReader::readBoundSheet(Record& record)
{
    constexpr quint8 WORKSHEET = 0;
    record.data.skip(5); // stream position, visibility
    const quint8 kind = record.data.u8();

    Sheet& sheet = addSheet();
    sheet.name = readText(record, Count::Byte, Count::Byte);
    if (kind == WORKSHEET)
        m_awaitedSheets.enqueue(&sheet);
}

void WorkbookReader::readFormat(Record& record)
{
    auto& formats = m_currentSheet ? m_currentSheet->formats : m_globalFormats;
    if (formats.size() >= MAX_FORMATS)
        throw WorkbookError("The workbook has too many number formats", WorkbookError::Kind::TooLarge);

    if (m_version == BIFFVersion::BIFF4)
        record.data.skip(2);
    // Earlier versions store no index, so formats are numbered as they come: with 3 in the table,
    // the next becomes number 3.
    const int index = m_version >= BIFFVersion::BIFF5 ? record.data.u16() : int(formats.size());
    formats[index] = readText(record, Count::Word, Count::Byte).left(MAX_FORMAT_LENGTH);
}

void WorkbookReader::readXf(Record& record)
{
    auto& xformats = m_currentSheet ? m_currentSheet->xformats : m_globalXFormats;
    if (xformats.size() >= MAX_XFORMATS)
        throw WorkbookError("The workbook has too many cell formats", WorkbookError::Kind::TooLarge);

    XFormat xformat{.type = int(record.type)};
    if (m_version == BIFFVersion::BIFF2) {
        record.data.skip(2);
        // Only the lower six bits are the format: 0xC5 gives 5.
        xformat.format = record.data.u8() & BIFF2_FORMAT_MASK;
    } else if (m_version <= BIFFVersion::BIFF4) {
        record.data.skip(1);
        xformat.format = record.data.u8();
    } else {
        record.data.skip(2);
        xformat.format = record.data.u16();
    }
    // Cells name an XF by its position in this list, so each record has to add exactly one entry.
    xformats += xformat;
}

void WorkbookReader::readSst(Record& record)
{
    // This also takes the CONTINUE records that the strings reach into, so dispatch() does not see
    // those.
    m_sharedStrings = readSharedStrings(record.data, m_records);
}

void WorkbookReader::readHeaderOrFooter(Record& record)
{
    QString& text = record.type == Type::HEADER ? currentSheet().header : currentSheet().footer;
    // An empty record stands for no text; readText() would look for a count in it and fail.
    text = record.data.atEnd() ? QString() : readText(record, Count::Word, Count::Byte);
}

Sheet& WorkbookReader::addSheet()
{
    if (m_sheets.size() >= MAX_SHEETS)
        throw WorkbookError("The workbook has too many sheets", WorkbookError::Kind::TooLarge);

    // A deque leaves its elements in place when it grows at the end, which the pointers in
    // m_awaitedSheets and m_currentSheet rely on.
    Sheet& sheet = m_sheets.emplace_back();
    // These are copies of the tables as they stand now: global formats read after this point do
    // not reach the sheet.
    sheet.formats = m_globalFormats;
    sheet.xformats = m_globalXFormats;
    // All sheets share m_formulaWork, so the work on formulas is also limited for the workbook as
    // a whole.
    sheet.formulaBudget().drawAlsoOn(m_formulaWork);
    // The workbook gives its date mode before its sheets; cells made with it need no second visit at the end.
    sheet.setDateMode(m_dateMode);
    return sheet;
}

Sheet& WorkbookReader::currentSheet()
{
    if (!m_currentSheet)
        throw WorkbookError("The file is damaged: a sheet's record stands before the first sheet");
    return *m_currentSheet;
}

QString WorkbookReader::readText(Record& record, Count inBiff8, Count earlier)
{
    // The width of the count can differ for the same field: a format's text has 16 bits in BIFF8
    // and 8 bits before.
    if (m_version == BIFFVersion::BIFF8)
        return record.readUnicodeStr16(inBiff8 == Count::Byte);
    const int length = earlier == Count::Byte ? record.data.u8() : record.data.u16();
    // Uses the code page known by now; a later CODEPAGE record does not alter texts already read.
    return m_codePage.decode(record.data.bytes(length));
}

} // namespace mirvala
