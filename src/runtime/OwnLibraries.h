// The libraries of our own that the program opens at run time, each when a feature first needs it.
//
// Some features bring large libraries of their own (Qt Multimedia with its sound and codec libraries, the QR code
// reader), which the dynamic loader would otherwise map and relocate at every start, long before any of them is used.
// Those features lie in libraries of ours beside the program, each exporting one function that hands out a table of
// its operations.
#pragma once

#include <QString>

namespace mirvala {

/// The path of the library `fileName` of this program: beside the program itself.
QString ownLibraryPath(const QString& fileName);

/// The function `entry` of the library at `path`, which is opened at the first call and never closed: what it
/// starts, such as Qt Multimedia's threads, lives as long as the process. Null, with the reason in `error`, if the
/// library cannot be opened or does not export `entry`.
void* ownLibraryEntry(const QString& path, const char* entry, QString& error);

/// The table of operations that the library at `path` hands out through its function `entry`, which is given the
/// version of the declarations that the program was built with. Null, with the reason in `error`, if the library
/// cannot be opened, lacks `entry` or was built from other declarations.
template <typename Table>
Table* ownLibraryTable(const QString& path, const char* entry, int version, QString& error)
{
    const auto function = reinterpret_cast<Table* (*)(int)>(ownLibraryEntry(path, entry, error));
    Table* const table = function ? function(version) : nullptr;
    if (function && !table)
        error = path + " was built for another version of the program";
    return table;
}

} // namespace mirvala
