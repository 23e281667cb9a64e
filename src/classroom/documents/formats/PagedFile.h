// A file of pages: a PDF, or a picture as a single page.
#pragma once

#include "runtime/Bytes.h"

#include <QImage>

#include <limits>
#include <memory>

namespace mirvala {

class EncryptedFile : public DecodeError {
public:
    EncryptedFile() : DecodeError("the file is encrypted") {}
};

/// Pages count from 1 and are measured in points. Any thread may read it.
class PagedFile {
public:
    struct Passage {
        QString text;
        QList<QRectF> boxes;
    };

    static bool isPdf(const QByteArray& bytes) { return bytes.left(1024).contains("%PDF-"); }
    /// Goes by the content. The file is to be destroyed on the application's thread. Throws DecodeError.
    static std::shared_ptr<PagedFile> open(const QByteArray& bytes);

    virtual ~PagedFile() = default;

    virtual int pageCount() const = 0;
    virtual QSizeF pageSize(int page) const = 0;
    /// Measuring takes time. Pages outside the range are given the size of its first.
    QList<QSizeF> pageSizes(int first = 1, int count = std::numeric_limits<int>::max()) const;
    virtual bool isPicture() const = 0;

    /// The page on white, stretched over the size. Throws DecodeError.
    virtual QImage render(int page, QSize size) = 0;

    virtual QString text(int /*page*/) { return {}; }
    /// By its place in text().
    virtual Passage passage(int /*page*/, int /*start*/, int /*length*/) { return {}; }
    virtual Passage passageBetween(int /*page*/, QPointF /*from*/, QPointF /*to*/) { return {}; }
};

} // namespace mirvala
