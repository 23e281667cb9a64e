// Writes the values of one sheet as a bare BIFF2 stream, the simplest form that spreadsheet programs open.
#pragma once

#include "workbook/Sheet.h"
#include "workbook/file/CodePage.h"

namespace mirvala {

/// Texts that read as numbers become numbers unless Sheet::setText() stored them; others are cut to 255 bytes.
QByteArray writeWorkbook(const Sheet& sheet, const CodePage& codePage);

} // namespace mirvala
