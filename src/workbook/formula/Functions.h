// The spreadsheet functions that formulas can call, by their numbers in the file.
#pragma once

#include "workbook/CellValue.h"

namespace mirvala {

class Arguments;

namespace Functions {

inline constexpr int IF = 1;
inline constexpr int SUM = 4;

/// Empty for an unknown function.
QString name(int function);

/// How many arguments a call has when its token does not say.
int numArgs(int function);

/// Throws WorkbookError for a function that is not supported.
CellValue call(int function, const Arguments& arguments);

} // namespace Functions
} // namespace mirvala
