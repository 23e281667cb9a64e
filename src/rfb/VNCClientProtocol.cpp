// The client's side of the conversation: the handshake, the cycle of updates and the key frames.
#include "rfb/VNCClient.h"

#include "rfb/pixels/PixelFormats.h"
#include "rfb/wire/DesCipher.h"

namespace mirvala {

using namespace VNCConst;

void VNCClient::onRFBVersion(int major, int minor)
{
    _timeoutTimer.stop();
    const int ourMajor = std::min(major, RFB_VERSION_MAJOR);
    const int ourMinor = std::min(minor, RFB_VERSION_MINOR);
    _rfbReader->setRFBVersion(ourMajor, ourMinor);
    if (isPublisher()) {
        _rfbWriter = std::make_unique<RFBWriter>(*_socket);
        _rfbWriter->writeRFBVersion(ourMajor, ourMinor);
    }
    log.info(QString("onRFBVersion %1.%2").arg(major).arg(minor));
    setStatus(STATUS_INITIATING);
}

void VNCClient::onSecurityTypes(const QByteArray& types)
{
    // The last match wins, so a server that offers both needs no password.
    std::optional<SecurityType> chosen;
    for (const SecurityType type : SECURITY_TYPE_PREFERRED_ORDER) {
        if (types.contains(char(type)))
            chosen = type;
    }
    if (!chosen)
        throw DecodeError("Client and server cannot agree on the scurity type");

    _rfbWriter->writeSecurityType(*chosen);
    _rfbReader->setSecurityType(*chosen);
}

void VNCClient::onSecurityVNCAuthChallenge(const QByteArray& challenge)
{
    _vncAuthChallenge = challenge;
    setStatus(STATUS_AUTHENTICATING);
    if (!password.isEmpty())
        sendPassword(password);
}

void VNCClient::sendPassword(const QString& text)
{
    if (m_status != STATUS_AUTHENTICATING || _vncAuthChallenge.isEmpty())
        return;
    _rfbWriter->writeSecurityVNCAuthChallenge(DesCipher(text.toUtf8()).encrypt(std::exchange(_vncAuthChallenge, {})));
}

void VNCClient::onSecurityOk()
{
    _rfbWriter->writeClientInit(shareConnection);
}

void VNCClient::onServerInit(QSize size, const PixelFormatFields& format, const QString& name)
{
    m_serverName = name;
    _nativeColorBigEndian = format.bigEndian;
    if (_nativeColorBigEndian)
        log.info("onServerInit the server's own pixels are big-endian");
    applyPixelFormat();
    sendEncodings();

    updateRectangle = updateRectangleSettings.value_or(QRect({0, 0}, size));
    setScreen(
        std::make_unique<VNCScreen>(framebufferHasOffset ? updateRectangle : QRect({0, 0}, updateRectangle.size())));
    if (isPublisher())
        send(RCScreenSharingEvent::SS_UPDATE, {.rectangle = updateRectangle});
    if (!m_screen)
        return; // a listener has ended the connection

    requestFullUpdate();
    setStatus(STATUS_CONNECTED);
    setFailure(Failure::None);
}

void VNCClient::onViewerInit()
{
    onRFBVersion(RFB_VERSION_MAJOR, RFB_VERSION_MINOR);
    if (!remoteScreenRectangle)
        log.error("_remoteScreenRectangle un-initialized.");
    onServerInit(remoteScreenRectangle ? remoteScreenRectangle->size() : QSize(1366, 768), {.bigEndian = false},
                 "Orlune");
}

void VNCClient::applyPixelFormat()
{
    // Viewers join from a key frame and never hear the server's format, so they read little-endian pixels; the server
    // sends whatever order it is asked for.
    auto format = makePixelFormat(m_colorDepth, Endian::Little);
    if (_rfbWriter)
        _rfbWriter->writeSetPixelFormat(*format);
    _rfbReader->setPixelFormat(std::move(format));
}

void VNCClient::sendEncodings()
{
    if (!_rfbWriter)
        return;

    QList<qint32> encodings{m_encoding, ENCODING_RAW, ENCODING_COPYRECT, ENCODING_DESKTOPSIZE};
    if (useRemoteCursor)
        encodings << ENCODING_CURSOR << ENCODING_XCURSOR << ENCODING_CURSOR_POS;
    if (m_encoding == ENCODING_TIGHT) {
        encodings << ENCODING_TIGHT_ZLIB_LEVEL + 9;
        if (m_jpegCompression != -1)
            encodings << ENCODING_TIGHT_JPEG_QUALITY + m_jpegCompression;
    }
    _rfbWriter->writeSetEncodings(encodings);
}

void VNCClient::requestFullUpdate()
{
    if (!_rfbWriter)
        return;
    _rfbWriter->writeFramebufferUpdateRequest(false, updateRectangle);
    _lastKeyRequestTime = Clock::elapsed();
}

void VNCClient::requestKeyframe()
{
    if (!_rfbWriter)
        return;
    m_keyFrameOwed = true;
    sendKeyFrameIfInStep();
}

// The publisher decodes what comes back from the media server, so its decoder lags behind what it has published. A key
// frame is true only when no byte is under way and no message is half read. To get there, no further update is asked
// for while one is owed.
void VNCClient::sendKeyFrameIfInStep()
{
    if (!m_keyFrameOwed || !isConnected() || !_socket->isCaughtUp() || !_rfbReader->isBetweenMessages())
        return;
    m_keyFrameOwed = false;
    // The server sends the pointer's shape only when it changes, so those who join now would see no pointer until
    // then. Telling it the encodings again makes it send the shape with the update.
    if (useRemoteCursor)
        sendEncodings();
    requestFullUpdate();
    _socket->sendKeyFrame({updateRectangle, _rfbReader->keyFrame()});
}

void VNCClient::onUpdateFramebufferBegin()
{
    if (isConnected())
        m_screen->lockImage();
}

void VNCClient::onUpdateRectangle(QPoint position, const QImage& pixels)
{
    if (isConnected())
        m_screen->updateRectangle(position, pixels);
}

void VNCClient::onUpdateFillRectangle(const QRect& rectangle, QRgb colour)
{
    if (isConnected())
        m_screen->fillRectangle(rectangle, colour);
}

void VNCClient::onCopyRectangle(const QRect& rectangle, QPoint source)
{
    if (isConnected())
        m_screen->copyRectangle(rectangle, source);
}

void VNCClient::onUpdateFramebufferEnd()
{
    if (!isConnected())
        return;
    m_screen->unlockImage();

    const bool resized = std::exchange(m_resized, false);
    const bool reformatted = std::exchange(_pixelFormatChangePending, false);
    if (reformatted)
        applyPixelFormat();

    if (!_rfbWriter)
        return;
    if (resized || reformatted)
        requestFullUpdate();
    else if (Clock::elapsed() - _lastKeyRequestTime > KEY_FRAME_INTERVAL)
        m_keyFrameOwed = true;
    else if (!m_keyFrameOwed)
        _rfbWriter->writeFramebufferUpdateRequest(true, updateRectangle);
}

void VNCClient::onChangeCursorPos(QPoint position)
{
    if (!isConnected() || m_input.ignoresRemotePointer())
        return;
    m_screen->moveCursorTo(position);
    send(REMOTE_CURSOR, position);
}

void VNCClient::onChangeCursorShape(const QImage& shape, QPoint hotSpot)
{
    if (isConnected())
        m_screen->changeCursorShape(shape, hotSpot);
}

void VNCClient::onChangeDesktopSize(QSize size)
{
    if (!isConnected() || size == m_screen->region().size())
        return;
    m_screen->resize(size);
    updateRectangle = updateRectangleSettings.value_or(QRect({0, 0}, size));
    m_resized = true;
}

void VNCClient::sendCTRLALTDEL()
{
    if (!isConnected() || !_rfbWriter)
        return;

    constexpr quint32 CONTROL = 0xFFE3, ALT = 0xFFE9, DELETE = 0xFFFF;
    for (const bool down : {true, false}) {
        for (const quint32 keysym : {CONTROL, ALT, DELETE})
            _rfbWriter->writeKeyEvent(down, keysym, keysym == DELETE);
    }
}

} // namespace mirvala
