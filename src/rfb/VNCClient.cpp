// The client's settings and its connection. What it does with the server's messages is in VNCClientProtocol.cpp.
#include "rfb/VNCClient.h"

#include "foundation/Config.h"
#include "rfb/relay/FMSSocket.h"
#include "runtime/Addresses.h"

namespace mirvala {

using namespace VNCConst;

// openSocket() calls the factory unchecked, and calling an empty std::function throws, so the
// default argument is replaced here.
VNCClient::VNCClient(SocketFactory makeSocket) : m_makeSocket(std::move(makeSocket))
{
    if (!m_makeSocket) {
        m_makeSocket = [](const QString& url, const QString& stream, RFBRole role) {
            return std::make_unique<FMSSocket>(url, stream, role);
        };
    }
}

void VNCClient::setEncoding(qint32 encoding)
{
    // std::exchange() stores the new value and gives the old one, so setting the same encoding
    // twice sends nothing. Before the connection is up the value is only kept, and onServerInit()
    // sends it.
    if (std::exchange(m_encoding, encoding) != encoding && isConnected())
        sendEncodings();
}

void VNCClient::setJpegCompression(int quality)
{
    // The quality is part of the encodings list only with Tight. Under another encoding it waits
    // for a later sendEncodings().
    if (std::exchange(m_jpegCompression, quality) != quality && isConnected() && m_encoding == ENCODING_TIGHT)
        sendEncodings();
}

void VNCClient::setColorDepth(int depth)
{
    // The rest of a running update still comes in the old format, so the change waits for
    // onUpdateFramebufferEnd(), which applies it between two updates.
    if (std::exchange(m_colorDepth, depth) != depth && isConnected())
        _pixelFormatChangePending = true;
}

void VNCClient::setViewOnly(bool viewOnly)
{
    if (std::exchange(m_viewOnly, viewOnly) == viewOnly)
        return;
    // Whatever the user holds when the input is taken away would stay held on the desktop.
    if (viewOnly)
        m_input.letGo();
    // Has to follow letGo(), since it detaches the forwarder, which does nothing from then on.
    updateInput();
}

void VNCClient::connect(RFBRole role)
{
    log.info(QString("connect presenter?") + (role == RFBRole::Publisher ? "true" : "false"));
    // A retry may be pending while the status is already "Not connected"; openSocket() stops that
    // timer itself.
    if (m_status != STATUS_NOT_CONNECTED)
        disconnect();
    m_role = role;
    setFailure(Failure::None);
    openSocket();
}

void VNCClient::disconnect()
{
    // closeSocket() leaves this timer running for the sake of the failure paths, so ending the
    // connection for good means stopping it here.
    m_retryTimer.stop();
    m_asksForKeyFrame = false;
    setFailure(Failure::None);
    closeSocket();
}

void VNCClient::pause()
{
    if (_socket)
        _socket->pause();
}

void VNCClient::resume()
{
    if (_socket)
        _socket->resume();
}

void VNCClient::setStatus(QLatin1String status)
{
    if (std::exchange(m_status, status) != status)
        send(STATUS_CHANGED);
}

void VNCClient::setFailure(Failure failure)
{
    if (std::exchange(m_failure, failure) != failure)
        send(STATUS_CHANGED);
}

void VNCClient::setScreen(std::unique_ptr<VNCScreen> screen)
{
    // The forwarder works on the old screen, which the next line destroys.
    m_input.detach();
    m_screen = std::move(screen);
    send(SCREEN_CHANGED);
    updateInput();
}

void VNCClient::updateInput()
{
    if (m_screen && !m_viewOnly)
        m_input.attach(*m_screen, _rfbWriter.get());
    else
        m_input.detach();
    send(INPUT_CHANGED);
}

void VNCClient::openSocket()
{
    m_retryTimer.stop();
    const QString address = config().mediaServerAddr.value_or("");
    if (address.isEmpty()) {
        // Without an address the status stays as it is, and the timer tries again after
        // RETRY_DELAY, one second, until the configuration has one.
        m_retryTimer.start();
        return;
    }

    const QString scheme = config().mediaType == Config::MEDIA_DIRECT ? "rtmfp://" : "rtmp://";
    const QString fmsServerUrl = scheme + hostInAddress(address) + ':' + QString::number(config().mediaServerPort);
    log.info("Connect using fms with url " + fmsServerUrl + ", stream " + streamName);

    // Ownership passes to the QObject parent, because closeSocket() can run inside one of the
    // socket's own events and must use deleteLater().
    _socket = m_makeSocket(fmsServerUrl, streamName, m_role).release();
    _socket->setParent(this);
    _socket->listen(ISocket::CONNECTED, this, &VNCClient::onSocketConnected);
    _socket->listen(ISocket::DATA, this, &VNCClient::onSocketData);
    _socket->listen(ISocket::CLOSED, this, [this] { onError("Connection lost"); });
    _socket->listen(ISocket::IO_ERROR, this, &VNCClient::onSocketError);
    _socket->listen(ISocket::KEY_FRAME, this, &VNCClient::onKeyFrame);
    _socket->listen(ISocket::RECTANGLE, this, &VNCClient::initViewer);
    _socket->listen(ISocket::PUBLISHING, this, &VNCClient::sendKeyFrameIfInStep);
    _socket->listen(ISocket::RESTARTED, this, &VNCClient::startReading);
    _socket->listen(RCScreenSharingEvent::SS_REQUEST_KEYFRAME, this, [this] {
        log.info("onRequestKeyframe type=screen.sharing.request.keyframe");
        send(RCScreenSharingEvent::SS_REQUEST_KEYFRAME, {});
    });
    setStatus(STATUS_CONNECTING);
}

void VNCClient::closeSocket()
{
    log.info("disconnect");
    // The desktop would go on holding them after this client has gone; a socket that is lost already sends nothing.
    m_input.letGo();
    _timeoutTimer.stop();
    // The member is cleared and the listeners removed before close(), so a CLOSED raised by it
    // cannot come back as a new failure.
    if (ISocket* socket = std::exchange(_socket, nullptr)) {
        socket->unlisten(this);
        socket->close();
        socket->deleteLater();
    }

    // Detaches the input as well, which must happen before the writer that it points to is
    // destroyed.
    setScreen(nullptr);
    _rfbReader.reset();
    _rfbWriter.reset();
    _vncAuthChallenge.clear();
    m_serverName.clear();
    _pixelFormatChangePending = m_resized = m_keyFrameOwed = false;
    // Comes last, so that whoever hears of the new status finds the reader, writer and screen
    // already gone.
    setStatus(STATUS_NOT_CONNECTED);
}

void VNCClient::startReading()
{
    // The listener base is private, so the conversion has to be made inside this class;
    // make_shared() would have no access to it.
    RFBReaderListener& listener = *this;
    _rfbReader = std::make_shared<RFBReader>(listener, m_role);
}

void VNCClient::onSocketConnected()
{
    startReading();
    // onRFBVersion() stops this timer. A viewer gets none, as it may have to wait longer for a key
    // frame.
    if (isPublisher())
        _timeoutTimer.restart();
    setStatus(STATUS_WAITING_SERVER);

    // Asked any earlier, the key frame could pass before there is a stream to receive it.
    if (std::exchange(m_asksForKeyFrame, false))
        send(RCScreenSharingEvent::SS_REQUEST_KEYFRAME, {});
}

void VNCClient::onSocketData(const QByteArray& bytes)
{
    // The copy keeps the reader alive when a listener ends the connection in the middle of
    // readData().
    const std::shared_ptr<RFBReader> reader = _rfbReader;
    try {
        reader->readData(bytes);
        // After a read the decoder may have reached the end of a message, which a key frame still
        // owed was waiting for.
        sendKeyFrameIfInStep();
    } catch (const RFBReaderError& error) {
        // If the connection was closed or replaced during the read, the error belongs to the old
        // reader and must not end the new connection.
        if (reader == _rfbReader) {
            // The server's reason for saying no is the one message that only a refusal reads.
            const bool refused = error.reader == "readErrorMessageData";
            onError("Error when reading RFB " + error.reader, &error, refused ? Failure::Refused : Failure::Lost);
        }
    } catch (const std::exception& error) {
        if (reader == _rfbReader)
            onError("An unexpected error occured", &error);
    }
}

// Unlike onError(), this does not set m_asksForKeyFrame, but a request left from an earlier
// failure survives until a socket connects.
void VNCClient::onSocketError(const QString& text)
{
    log.info("onSocketError Fallback on fms connection: " + text);
    setFailure(Failure::Lost);
    m_retryTimer.restart();
    closeSocket();
}

void VNCClient::onKeyFrame(const KeyFrame& frame)
{
    // Stored before the reader gets the key, because onViewerInit() takes the size of the screen
    // from it.
    remoteScreenRectangle = frame.rectangle;
    if (isPublisher())
        return;
    try {
        _rfbReader->setKeyFrame(frame.key);
    } catch (const DecodeError& error) {
        onError("An unexpected error occured", &error);
    }
}

void VNCClient::onError(const QString& message, const std::exception* cause, Failure failure)
{
    log.error(cause ? message + ": " + cause->what() : message);
    setFailure(failure);
    m_asksForKeyFrame = true;
    // Started before closeSocket(), whose events may lead a listener to call disconnect(); that
    // call must find the timer running to cancel the retry.
    m_retryTimer.restart();
    closeSocket();
}

} // namespace mirvala
