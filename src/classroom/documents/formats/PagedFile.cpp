#include "classroom/documents/formats/PagedFile.h"

#include "classroom/documents/formats/PdfReader.h"
#include "classroom/documents/formats/PictureFile.h"

#include <QPainter>

namespace mirvala {
namespace {

constexpr int MAX_PAGES = 20'000;
constexpr QSizeF SMALLEST_PAGE{16, 16};
constexpr QSizeF LARGEST_PAGE{2000, 2000};
/// A photo's natural size is that of a sheet of paper, so that zoom and pen mean the same on both.
constexpr QSizeF LARGEST_PICTURE{840, 840};

QSizeF shrunkTo(QSizeF size, QSizeF limit)
{
    if (size.width() > limit.width() || size.height() > limit.height())
        size.scale(limit, Qt::KeepAspectRatio);
    return size.expandedTo(SMALLEST_PAGE);
}

QImage onWhite(const QImage& picture, QSize size)
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    return page;
}

QImage onWhite(const QImage& picture)
{
    return onWhite(picture, picture.size());
}

class PicturePage final : public PagedFile {
public:
    explicit PicturePage(const QByteArray& bytes) : m_bytes(bytes), m_size(PictureFile(bytes).size()) {}

    int pageCount() const override { return 1; }
    QSizeF pageSize(int) const override { return shrunkTo(m_size, LARGEST_PICTURE); }
    bool isPicture() const override { return true; }
    // A strip narrower than the smallest page lies across its middle, as it is, rather than stretched to fill it.
    QImage render(int, QSize size) override
    {
        if (size.isEmpty())
            return onWhite(PictureFile(m_bytes).read(size));
        // The picture is fitted to the page in points, where only the smallest page can change its shape, and then
        // taken to pixels side by side: a zoom's rounding of the two sides then leaves no white line along a photo.
        const QSizeF page = pageSize(1);
        const QSizeF shape = QSizeF(m_size).scaled(page, Qt::KeepAspectRatio);
        const QSize fitted = QSize(qRound(size.width() * shape.width() / page.width()),
                                   qRound(size.height() * shape.height() / page.height()))
                                 .expandedTo({1, 1});
        return onWhite(PictureFile(m_bytes).read(fitted), size);
    }

private:
    QByteArray m_bytes;
    QSize m_size;
};

class PdfPages final : public PagedFile {
public:
    explicit PdfPages(const QByteArray& bytes)
    {
        QString error;
        PdfLibrary* const library = pdfLibrary(error);
        if (!library)
            throw DecodeError("PDFs cannot be read: " + error.toStdString());
        m_pdf = library->open(bytes);

        using enum PdfDocumentReader::State;
        if (m_pdf->state() == Encrypted)
            throw EncryptedFile();
        if (m_pdf->state() != Ready || m_pdf->pageCount() < 1 || m_pdf->pageCount() > MAX_PAGES)
            throw DecodeError("the PDF is damaged");
    }

    int pageCount() const override { return m_pdf->pageCount(); }
    QSizeF pageSize(int page) const override { return shrunkTo(m_pdf->pagePointSize(page - 1), LARGEST_PAGE); }
    bool isPicture() const override { return false; }

    // A page narrower than the smallest page, a long receipt, lies across its middle in its own shape, as a strip of
    // a picture does, rather than stretched to fill it.
    QImage render(int page, QSize size) override
    {
        const QSizeF shown = pageSize(page);
        const QSizeF shape = ownShape(page);
        const QSize fitted = size.isEmpty() ? size
                                            : QSize(qRound(size.width() * shape.width() / shown.width()),
                                                    qRound(size.height() * shape.height() / shown.height()))
                                                  .expandedTo({1, 1});
        const QImage picture = m_pdf->render(page - 1, fitted);
        if (picture.isNull())
            throw DecodeError("the page is damaged");
        return size.isEmpty() ? onWhite(picture) : onWhite(picture, size);
    }

    QString text(int page) override { return m_pdf->text(page - 1); }

    Passage passage(int page, int start, int length) override
    {
        return passageOf(page, m_pdf->selectionAt(page - 1, start, length));
    }

    Passage passageBetween(int page, QPointF from, QPointF to) override
    {
        const QTransform toPoints = onPage(page).inverted();
        return passageOf(page, m_pdf->selectionBetween(page - 1, toPoints.map(from), toPoints.map(to)));
    }

private:
    /// The page's own shape on the page that is shown, which differs only where the smallest page widened it.
    QSizeF ownShape(int page) const
    {
        const QSizeF points = m_pdf->pagePointSize(page - 1);
        return points.isEmpty() ? pageSize(page) : points.scaled(pageSize(page), Qt::KeepAspectRatio);
    }

    /// From the points of the file to the page that is shown, where the page lies in the middle.
    QTransform onPage(int page) const
    {
        const QSizeF shape = ownShape(page);
        const QSizeF margin = (pageSize(page) - shape) / 2;
        const double factor = shape.width() / std::max(m_pdf->pagePointSize(page - 1).width(), 1.0);
        return QTransform::fromScale(factor, factor) * QTransform::fromTranslate(margin.width(), margin.height());
    }

    Passage passageOf(int page, const PdfDocumentReader::Selection& selection) const
    {
        const QTransform toPage = onPage(page);
        Passage passage{selection.text};
        for (const QPolygonF& outline : selection.bounds)
            passage.boxes << toPage.mapRect(outline.boundingRect());
        return passage;
    }

    std::unique_ptr<PdfDocumentReader> m_pdf;
};

} // namespace

QList<QSizeF> PagedFile::pageSizes(int first, int count) const
{
    first = std::clamp(first, 1, pageCount());
    QList<QSizeF> sizes(pageCount(), pageSize(first));
    for (int page = first + 1; page <= sizes.size() && page - first < count; ++page)
        sizes[page - 1] = pageSize(page);
    return sizes;
}

std::shared_ptr<PagedFile> PagedFile::open(const QByteArray& bytes)
{
    if (PictureFile::formatOf(bytes).isEmpty() && isPdf(bytes))
        return std::make_shared<PdfPages>(bytes);
    return std::make_shared<PicturePage>(bytes);
}

} // namespace mirvala
