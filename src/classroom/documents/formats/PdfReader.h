// PDF files, read by a library of our own that is opened when the first PDF is.
//
// The library alone links Qt PDF, which with its own libraries would otherwise be mapped and relocated at every
// start; see runtime/OwnLibraries.h.
#pragma once

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QString>

#include <memory>

namespace mirvala {

/// Changes with every change of the declarations below, which the program and the library must share.
inline constexpr int PDF_INTERFACE = 1;

/// One PDF file. Pages count from 0 and are measured in points. Any thread may read it, one at a time.
class PdfDocumentReader {
public:
    enum class State { Ready, Encrypted, Damaged };

    struct Selection {
        QString text;
        QList<QPolygonF> bounds;
    };

    virtual ~PdfDocumentReader() = default;

    virtual State state() const = 0;
    virtual int pageCount() const = 0;
    virtual QSizeF pagePointSize(int page) const = 0;
    /// With the page's annotations; null if the page cannot be drawn.
    virtual QImage render(int page, QSize size) = 0;
    virtual QString text(int page) = 0;
    /// By the place in text().
    virtual Selection selectionAt(int page, int start, int length) = 0;
    virtual Selection selectionBetween(int page, QPointF from, QPointF to) = 0;
};

class PdfLibrary {
public:
    virtual ~PdfLibrary() = default;

    /// Reads the whole file, which the reader keeps. To be destroyed on the application's thread.
    virtual std::unique_ptr<PdfDocumentReader> open(const QByteArray& bytes) = 0;
};

/// The library beside the program, opened by the first call; null, with the reason in `error`, if it cannot be
/// opened. Any thread may call it.
PdfLibrary* pdfLibrary(QString& error);

} // namespace mirvala

/// The one function that the library exports; null if the library was built from another version of this header.
extern "C" mirvala::PdfLibrary* mirvala_pdf(int interfaceVersion);
