// A bitmap of a movie, which stays compressed until a frame is painted.
#pragma once

#include <QImage>

namespace mirvala {

struct MovieBitmap {
    enum Kind { Picture, Lossless, LosslessWithAlpha };

    Kind kind = Picture;
    /// A picture file, or the body of a lossless bitmap's tag after its id.
    QByteArray data;
    /// The compressed opacity of each pixel of a picture; may be empty.
    QByteArray alpha;
    /// What the movie's JPEG pictures have in common; may be empty.
    QByteArray tables;

    /// Throws DecodeError.
    QImage decode() const;
};

} // namespace mirvala
