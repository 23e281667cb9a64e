// Reads the shared string table of a BIFF8 workbook, which runs on through CONTINUE records.
#pragma once

#include "workbook/file/BIFFStream.h"

#include <QStringList>

namespace mirvala {

/// `sst` is the data of the SST record. The CONTINUE records that the strings reach into are taken from `records`.
QStringList readSharedStrings(ByteReader sst, BIFFReader& records);

} // namespace mirvala
