/*
 * Keeps the outcome of the first opening: a failure is not retried, and later callers get its
 * reason again.
 */
#include "classroom/documents/formats/PdfReader.h"

#include "runtime/OwnLibraries.h"

namespace mirvala {

PdfLibrary* pdfLibrary(QString& error)
{
    static QString openingError;
    static PdfLibrary* const library =
        ownLibraryTable<PdfLibrary>(ownLibraryPath("mirvala-pdf.so"), "mirvala_pdf", PDF_INTERFACE, openingError);
    if (!library)
        error = openingError;
    return library;
}

} // namespace mirvala
