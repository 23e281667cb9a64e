// Turns the bytes of a picture that a server sent into an image.
#pragma once

#include <QImage>

namespace mirvala {

/// A picture of any format that Qt reads; a null image for bytes that are none.
QImage decodePicture(const QByteArray& data);

} // namespace mirvala
