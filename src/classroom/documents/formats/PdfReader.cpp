#include "classroom/documents/formats/PdfReader.h"

#include "runtime/OwnLibraries.h"

namespace mirvala {

PdfLibrary* pdfLibrary(QString& error)
{
    static QString openingError;
    static PdfLibrary* const library = [] {
        const auto entry = reinterpret_cast<decltype(&mirvala_pdf)>(
            ownLibraryEntry(ownLibraryPath("mirvala-pdf.so"), "mirvala_pdf", openingError));
        PdfLibrary* const opened = entry ? entry(PDF_INTERFACE) : nullptr;
        if (entry && !opened)
            openingError = "the PDF reader was built for another version of the program";
        return opened;
    }();
    if (!library)
        error = openingError;
    return library;
}

} // namespace mirvala
