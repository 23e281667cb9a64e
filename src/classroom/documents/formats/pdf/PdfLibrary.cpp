// Reads PDF files with Qt PDF.
#include "classroom/documents/formats/PdfReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPdfDocument>
#include <QPdfSelection>

namespace mirvala {
namespace {

// The constructor loads the document without reporting a failure; state() tells how it went.
class QtPdfReader final : public PdfDocumentReader {
public:
    explicit QtPdfReader(const QByteArray& bytes)
    {
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_pdf.load(&m_buffer);
        // A QObject can be pushed only from the thread it lives in, so the constructing thread
        // hands both over here, after loading.
        m_buffer.moveToThread(QCoreApplication::instance()->thread());
        m_pdf.moveToThread(m_buffer.thread());
    }

    State state() const override
    {
        using enum QPdfDocument::Error;
        // Asked before the status, which is not Ready for a locked file either and would make it
        // look damaged.
        if (m_pdf.error() == IncorrectPassword || m_pdf.error() == UnsupportedSecurityScheme)
            return State::Encrypted;
        return m_pdf.status() == QPdfDocument::Status::Ready ? State::Ready : State::Damaged;
    }

    int pageCount() const override { return m_pdf.pageCount(); }
    QSizeF pagePointSize(int page) const override { return m_pdf.pagePointSize(page); }

    QImage render(int page, QSize size) override
    {
        QPdfDocumentRenderOptions options;
        options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
        return m_pdf.render(page, size, options);
    }

    QString text(int page) override { return m_pdf.getAllText(page).text(); }

    Selection selectionAt(int page, int start, int length) override
    {
        return selectionOf(m_pdf.getSelectionAtIndex(page, start, length));
    }

    Selection selectionBetween(int page, QPointF from, QPointF to) override
    {
        return selectionOf(m_pdf.getSelection(page, from, to));
    }

private:
    // Copies into the interface's own struct, so that callers need no Qt PDF type.
    static Selection selectionOf(const QPdfSelection& selection) { return {selection.text(), selection.bounds()}; }

    // Declared before the document, which reads from it, and so destroyed after it.
    QBuffer m_buffer;
    QPdfDocument m_pdf;
};

class QtPdf final : public PdfLibrary {
public:
    std::unique_ptr<PdfDocumentReader> open(const QByteArray& bytes) override
    {
        return std::make_unique<QtPdfReader>(bytes);
    }
};

} // namespace
} // namespace mirvala

extern "C" Q_DECL_EXPORT mirvala::PdfLibrary* mirvala_pdf(int interfaceVersion)
{
    // One object serves every call and belongs to the library; callers must not delete it.
    static mirvala::QtPdf library;
    // A caller that passes 2 gets null from a library built with 1, before it can call through a
    // mismatched table of virtual functions.
    return interfaceVersion == mirvala::PDF_INTERFACE ? &library : nullptr;
}
