// The root timeline of a movie whose frames are plain bitmaps. Its scripts are never run.
#pragma once

#include "classroom/documents/formats/MovieBitmap.h"

#include <QMap>
#include <QTransform>

namespace mirvala {

struct BitmapMovie {
    /// The transforms end in the movie's pixels.
    struct Layer {
        MovieBitmap bitmap;
        QTransform bitmapToMovie;
        QRectF shape; ///< what is seen of the bitmap
        QTransform shapeToMovie;
    };

    struct Frame {
        QList<Layer> layers; ///< from the bottom up; at least one
        bool stops = false;  ///< playing halts here
    };

    QSizeF size;
    double frameRate = 0;
    QRgb background = 0xFFFFFFFF;
    QList<Frame> frames; ///< at least one
    // Frame numbers, which count from 1.
    QMap<QString, int> labels;
    QMap<int, QString> scenes; ///< by their first frames

    /// Takes a decompressed file. Throws DecodeError if it is damaged, or shows anything but bitmaps, or nothing.
    static BitmapMovie read(const QByteArray& bytes);

    /// Stretched over the size. Throws DecodeError.
    QImage render(int frame, QSize pixels) const;
};

} // namespace mirvala
