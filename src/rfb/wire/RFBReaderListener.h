// What the reader and the rectangle decoders report, in the order of the server's stream.
#pragma once

#include "rfb/pixels/RFBPixelFormat.h"

namespace mirvala {

/// An exception thrown here fails the reader step that made the call.
class RFBReaderListener {
public:
    virtual ~RFBReaderListener() = default;

    virtual void onRFBVersion(int major, int minor) = 0;
    virtual void onSecurityTypes(const QByteArray& types) = 0;
    virtual void onSecurityVNCAuthChallenge(const QByteArray& challenge) = 0;
    virtual void onSecurityOk() = 0;
    virtual void onServerInit(QSize size, const PixelFormatFields& format, const QString& name) = 0;

    virtual void onServerBell() {}
    virtual void onServerCutText(const QString&) {}

    /// A block of pixels or a decoded picture, with the place of its top-left corner.
    virtual void onUpdateRectangle(QPoint position, const QImage& pixels) = 0;
    virtual void onUpdateFillRectangle(const QRect& rectangle, QRgb colour) = 0;
    virtual void onCopyRectangle(const QRect& rectangle, QPoint source) = 0;
    virtual void onUpdateFramebufferBegin() = 0;
    virtual void onUpdateFramebufferEnd() = 0;

    virtual void onChangeCursorPos(QPoint position) = 0;
    virtual void onChangeCursorShape(const QImage& shape, QPoint hotSpot) = 0;
    virtual void onChangeDesktopSize(QSize size) = 0;

    /// Takes the place of the handshake, which a viewer never sees. It must give the reader a pixel format.
    virtual void onViewerInit() = 0;
};

} // namespace mirvala
