// Makes small documents, presentations and movies whose pages can be told apart by their colours.
#pragma once

#include "classroom/documents/formats/PresentationPackage.h"
#include "runtime/Bytes.h"
#include "runtime/Zlib.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace mirvala::test {

inline QByteArray pictureFile(QRgb color, QSize size = {160, 120}, const char* format = "PNG")
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    QBuffer file;
    picture.save(&file, format);
    return file.data();
}

/// Pages of 400 by 600 points, each with the words "Page N of the lesson". One of them may lie on its side.
inline QByteArray pdfFile(int pages, int widePage = 0)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(72);
    writer.setPageLayout({QPageSize(QSizeF(400, 600), QPageSize::Point), QPageLayout::Portrait, {}});
    QPainter painter(&writer);
    painter.setFont(QFont("Liberation Sans", 24));
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            writer.setPageOrientation(page == widePage ? QPageLayout::Landscape : QPageLayout::Portrait);
            writer.newPage();
        }
        painter.drawText(40, 60, QString("Page %1 of the lesson").arg(page));
    }
    painter.end();
    return file.data();
}

/// One page of the given size, with a frame along its edges.
inline QByteArray pdfPage(QSizeF points)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(72);
    writer.setPageLayout({QPageSize(points, QPageSize::Point), QPageLayout::Portrait, {}});
    QPainter painter(&writer);
    painter.setPen(QPen(Qt::blue, 10));
    painter.drawRect(QRectF({}, points).adjusted(10, 10, -10, -10));
    painter.end();
    return file.data();
}

/// Each inner list is a slide, and each colour a step.
inline PresentationPackage presentation(int version, const QList<QList<QRgb>>& slides)
{
    PresentationPackage package{version, {720, 540}};
    for (const QList<QRgb>& steps : slides) {
        package.slides.append({.title = "Slide"});
        for (const QRgb color : steps)
            package.slides.last().steps << pictureFile(color);
    }
    return package;
}

inline QByteArray movieTag(int code, const QByteArray& body = {})
{
    return ByteWriter(Endian::Little).u16(code << 6 | 0x3F).u32(body.size()).bytes(body).data();
}

/// 100 by 100 pixels at 10 frames a second. Its tags begin at offset 21.
inline QByteArray movieFile(int version, const QByteArray& tags, bool compressed = false)
{
    const QByteArray rest = QByteArray::fromHex("780000fa000003e800 000a 0100") + tags;
    return QByteArray(compressed ? "CWS" : "FWS") + char(version) + "SIZE" + (compressed ? zlib::compress(rest) : rest);
}

/// A frame that one lossless pixel fills.
inline QByteArray movieFrame(QRgb color)
{
    const QByteArray bitmap = QByteArray::fromHex("0100 05 0100 0100") + zlib::compress(ByteWriter().u32(color).data());
    // The movie's rectangle, filled with bitmap 1 at a scale of 2000 twips to the pixel.
    const QByteArray shape = QByteArray::fromHex("0200 780000fa000003e800 01 41 0100 f1f400001f40000000 00");
    return movieTag(20, bitmap) + movieTag(2, shape) + movieTag(26, QByteArray::fromHex("02 0100 0200")) + movieTag(1);
}

} // namespace mirvala::test
