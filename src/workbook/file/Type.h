// The file versions and the numbers of the records that are read or written.
#pragma once

#include <QtGlobal>

namespace mirvala {

/// Ordered by age, so `version >= BIFFVersion::BIFF5` means what it says.
enum class BIFFVersion { BIFF2, BIFF3, BIFF4, BIFF5, BIFF8 };

/// A record that a later version renumbered has that version as a suffix.
enum class Type : quint16 {
    DIMENSIONS = 0x000,
    DIMENSIONS_3 = 0x200,
    BLANK = 0x001,
    BLANK_3 = 0x201,
    INTEGER = 0x002,
    NUMBER = 0x003,
    NUMBER_3 = 0x203,
    LABEL = 0x004,
    LABEL_3 = 0x204,
    BOOLERR = 0x005,
    BOOLERR_3 = 0x205,
    FORMULA = 0x006,
    FORMULA_3 = 0x206,
    FORMULA_4 = 0x406,
    BOF = 0x009,
    BOF_3 = 0x209,
    BOF_4 = 0x409,
    BOF_5 = 0x809,
    END_OF_FILE = 0x00A, // EOF is a macro of the C library
    HEADER = 0x014,
    FOOTER = 0x015,
    NOTE = 0x01C,
    FORMAT = 0x01E,
    FORMAT_4 = 0x41E,
    BUILTINFMTCOUNT = 0x01F,
    DATEMODE = 0x022,
    FILEPASS = 0x02F,
    CONTINUE = 0x03C,
    CODEPAGE = 0x042,
    XF = 0x043,
    XF_3 = 0x243,
    XF_4 = 0x443,
    XF_5 = 0x0E0,
    BOUNDSHEET = 0x085,
    MULRK = 0x0BD,
    MULBLANK = 0x0BE,
    RSTRING = 0x0D6,
    MSODRAWING = 0x0EC,
    SST = 0x0FC,
    LABELSST = 0x0FD,
    RK = 0x27E,
    SHRFMLA = 0x4BC,
};

/// What the records between a BOF and its EOF describe. Charts and macro sheets have other numbers.
enum class Substream : quint16 { GLOBALS = 5, SHEET = 16 };

} // namespace mirvala
