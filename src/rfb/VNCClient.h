// The RFB client of normal screen sharing: the publisher drives the local server, a viewer only decodes its stream.
#pragma once

#include "rfb/InputForwarder.h"
#include "rfb/RCScreenSharingEvent.h"
#include "rfb/VNCConst.h"
#include "rfb/VNCScreen.h"
#include "rfb/relay/ISocket.h"
#include "rfb/wire/RFBReader.h"

namespace mirvala {

/// It never gives up: every failure leads to a new connection in the same role, until disconnect().
/// Raises SS_UPDATE, with the rectangle, when the publisher is ready, and SS_REQUEST_KEYFRAME when it needs one.
class VNCClient : public QObject, public Dispatcher, private RFBReaderListener {
public:
    static constexpr Topic<> STATUS_CHANGED{"status"};
    static constexpr Topic<> SCREEN_CHANGED{"screen"};
    static constexpr Topic<> INPUT_CHANGED{"input"};
    static constexpr Topic<QPoint> REMOTE_CURSOR{"vncRemoteCursor"};

    /// Why the connection that the owner asked for is not up, as far as the client can tell.
    enum class Failure {
        None,    ///< nothing has failed since the owner connected, or since the last success
        Lost,    ///< the server did not answer, or the stream broke off
        Refused, ///< the server said no, as to a wrong password
    };

    static constexpr Millis RETRY_DELAY = 1s;
    static constexpr Millis VERSION_TIMEOUT = 25s;
    static constexpr Millis KEY_FRAME_INTERVAL = 30s;

    using SocketFactory = std::function<std::unique_ptr<ISocket>(const QString& url, const QString& stream, RFBRole)>;

    /// By default the bytes go through the media server.
    explicit VNCClient(SocketFactory makeSocket = {});

    // Settings that take effect with the next connection.
    QString streamName;
    QString password;
    bool shareConnection = true;
    bool useRemoteCursor = false;
    /// The part of the desktop to share; by default all of it.
    std::optional<QRect> updateRectangleSettings;
    bool framebufferHasOffset = false;

    // Settings that also change a running connection.
    void setEncoding(qint32 encoding);
    /// Tight's JPEG quality from 0 to 9, or -1 for no JPEG.
    void setJpegCompression(int quality);
    /// 8, 16 or 24.
    void setColorDepth(int depth);
    void setViewOnly(bool viewOnly);
    bool viewOnly() const { return m_viewOnly; }

    void connect(RFBRole role);
    void disconnect();
    void pause();
    void resume();

    /// The size that a viewer starts with, until a key frame tells it better.
    void initViewer(const QRect& rectangle) { remoteScreenRectangle = rectangle; }
    /// On the publisher: puts a key frame and a full update into the stream, at the next place where that is right.
    void requestKeyframe();
    void sendPassword(const QString& text);
    void sendCTRLALTDEL();

    QLatin1String status() const { return m_status; }
    /// Changes come with STATUS_CHANGED.
    Failure failure() const { return m_failure; }
    QString serverName() const { return m_serverName; }
    /// Null unless connected.
    VNCScreen* screen() const { return m_screen.get(); }
    InputForwarder& input() { return m_input; }

private:
    bool isPublisher() const { return m_role == RFBRole::Publisher; }
    bool isConnected() const { return m_status == VNCConst::STATUS_CONNECTED; }
    void setStatus(QLatin1String status);
    void setFailure(Failure failure);
    void setScreen(std::unique_ptr<VNCScreen> screen);
    void updateInput();

    void openSocket();
    void closeSocket();
    void startReading();
    void onSocketConnected();
    void onSocketData(const QByteArray& bytes);
    void onSocketError(const QString& text);
    void onKeyFrame(const KeyFrame& frame);
    void onError(const QString& message, const std::exception* cause = nullptr, Failure failure = Failure::Lost);

    void applyPixelFormat();
    void sendEncodings();
    void requestFullUpdate();
    void sendKeyFrameIfInStep();

    void onRFBVersion(int major, int minor) override;
    void onSecurityTypes(const QByteArray& types) override;
    void onSecurityVNCAuthChallenge(const QByteArray& challenge) override;
    void onSecurityOk() override;
    void onServerInit(QSize size, const PixelFormatFields& format, const QString& name) override;
    void onViewerInit() override;
    void onUpdateFramebufferBegin() override;
    void onUpdateRectangle(QPoint position, const QImage& pixels) override;
    void onUpdateFillRectangle(const QRect& rectangle, QRgb colour) override;
    void onCopyRectangle(const QRect& rectangle, QPoint source) override;
    void onUpdateFramebufferEnd() override;
    void onChangeCursorPos(QPoint position) override;
    void onChangeCursorShape(const QImage& shape, QPoint hotSpot) override;
    void onChangeDesktopSize(QSize size) override;

    Log log{"SSClient"};
    SocketFactory m_makeSocket;
    qint32 m_encoding = 0;
    int m_jpegCompression = 0;
    int m_colorDepth = 0;
    bool m_viewOnly = false;

    RFBRole m_role = RFBRole::Viewer;
    QLatin1String m_status = VNCConst::STATUS_NOT_CONNECTED;
    Failure m_failure = Failure::None;
    QString m_serverName;
    QRect updateRectangle;
    std::optional<QRect> remoteScreenRectangle;

    ISocket* _socket = nullptr;
    std::shared_ptr<RFBReader> _rfbReader; ///< shared with a running read, during which the connection may end
    std::unique_ptr<RFBWriter> _rfbWriter;
    std::unique_ptr<VNCScreen> m_screen;
    InputForwarder m_input;

    bool _nativeColorBigEndian = false;
    QByteArray _vncAuthChallenge;
    bool _pixelFormatChangePending = false;
    bool m_resized = false;
    bool m_keyFrameOwed = false;
    bool m_asksForKeyFrame = false;
    Millis _lastKeyRequestTime = Clock::elapsed();

    Timer _timeoutTimer{VERSION_TIMEOUT, Timer::Once, [this] { onError("Connection timeout"); }};
    Timer m_retryTimer{RETRY_DELAY, Timer::Once, [this] { openSocket(); }};
};

} // namespace mirvala
