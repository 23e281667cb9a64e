/*
 * Checks the typed range against the page count, sends PRINT and closes if it parses, and
 * otherwise stays open with its validated property false.
 */
#include "classroom/documents/paged/PrintRangeDialog.h"

#include "classroom/documents/paged/PageExport.h"
#include "runtime/Texts.h"

namespace mirvala {

PrintRangeDialog::PrintRangeDialog(int pageCount) : m_pageCount(pageCount)
{
    setTitle(localized("docPrint"));
    deleteOnClose();
}

void PrintRangeDialog::confirm(const QString& range)
{
    m_validated = PageExport::parseRange(range, m_pageCount).has_value();
    emit validatedChanged();
    if (!m_validated)
        return;
    send(PRINT, range);
    close();
}

} // namespace mirvala
