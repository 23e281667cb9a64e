// Reads pictures from outside: only the common raster formats, known by their content, and only of a sane size.
#pragma once

#include <QBuffer>
#include <QImageReader>

namespace mirvala {

class PictureFile {
public:
    /// Throws DecodeError unless the bytes begin like a PNG, JPEG, GIF or BMP picture that can be read within memory.
    explicit PictureFile(const QByteArray& bytes);

    /// "png", "jpeg", "gif" or "bmp"; empty for anything else.
    static QByteArray formatOf(const QByteArray& bytes);

    /// Upright, as the camera was held.
    QSize size() const;
    /// The next frame, stretched if a size is given; without one, a very large picture comes reduced. Throws
    /// DecodeError.
    QImage read(QSize size = {});

    bool hasMoreFrames() const { return m_reader.canRead(); }
    /// How long the frame that was read last is to be shown, in milliseconds.
    int frameDelay() const { return m_reader.nextImageDelay(); }

private:
    QBuffer m_buffer;
    QImageReader m_reader;
};

} // namespace mirvala
