// A file of pages: a PDF, or a picture as a single page.
#pragma once

#include "runtime/Bytes.h"

#include <QImage>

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

    const QList<QSizeF>& pageSizes() const { return m_pageSizes; }
    int pageCount() const { return int(m_pageSizes.size()); }
    virtual bool isPicture() const = 0;

    /// The page on white, stretched over the size. Throws DecodeError.
    virtual QImage render(int page, QSize size) = 0;

    virtual QString text(int /*page*/) { return {}; }
    /// By its place in text().
    virtual Passage passage(int /*page*/, int /*start*/, int /*length*/) { return {}; }
    virtual Passage passageBetween(int /*page*/, QPointF /*from*/, QPointF /*to*/) { return {}; }

protected:
    QList<QSizeF> m_pageSizes;
};

} // namespace mirvala
