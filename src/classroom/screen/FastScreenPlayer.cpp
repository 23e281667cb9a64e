#include "classroom/screen/FastScreenPlayer.h"

#include "runtime/Addresses.h"
#include "toolkit/FullScreenUtil.h"
#include "toolkit/Stage.h"

namespace mirvala {

FastScreenPlayer::FastScreenPlayer(const Log& ownersLog, QObject* owner) : log(ownersLog)
{
    setParent(owner);
    _video.setObjectName("fastVideo");
    _video.setSmooth(true);
    _connection.listen(NET_STATUS, this, &FastScreenPlayer::onNetStatus);
    connect(&_video, &VideoItem::videoSizeChanged, this, &FastScreenPlayer::onVideoSizeChanged);
    _connection.setCallHandler("onBWDone", [](const amf::Array&) { return amf::Value(); });
}

FastScreenPlayer::~FastScreenPlayer()
{
    stop();
}

void FastScreenPlayer::play(const QString& url, QSize videoSize)
{
    m_reconnect.stop();
    m_url.clear();
    _stream.close();
    _connection.close();
    if (!mayOpen(QUrl(url), AddressUse::Stream)) {
        log.error("netConnection,refused the address " + url);
        return;
    }

    m_url = url;
    m_videoSize = videoSize;
    _streamName = url.section('/', -1);
    _connection.open(url);
}

void FastScreenPlayer::stop()
{
    m_reconnect.stop();
    m_url.clear();
    _video.attachFeed(nullptr);
    _stream.close();
    _stream.video().clear();
    _connection.close();
    if (m_fullScreenCanvas && m_fullScreenCanvas == parentItem())
        FullScreenUtil::exitFullScreen();
}

void FastScreenPlayer::goFullScreen()
{
    FullScreenUtil::goFullScreen();
    moveToCanvas();
}

void FastScreenPlayer::moveToCanvas()
{
    // The video's own shape, as wide as the screen, first: the canvas keeps the shape that the player came with, and
    // a panel taller than wide, or a screen stood upright, would keep the video as narrow once the screen is wide.
    if (const Stage* stage = Stage::current()) {
        const qreal wide = stage->width();
        const QSize shape = videoShape();
        setSize(shape.isEmpty() ? QSizeF(stage->size()) : QSizeF(wide, wide * shape.height() / shape.width()));
    }
    FullScreenUtil::addChild(this, {.centerHorizontally = true, .centerVertically = true, .stretchProportional = true});
    m_fullScreenCanvas = parentItem();
}

void FastScreenPlayer::onVideoSizeChanged()
{
    // The sharer's screen turned from upright to wide while it is seen in full screen: the canvas would keep the
    // upright shape, and the wide pictures would show as a strip across its middle.
    const bool picturesCame = _video.videoWidth() > 0 && _video.videoHeight() > 0;
    if (picturesCame && m_fullScreenCanvas && m_fullScreenCanvas == parentItem()) {
        FullScreenUtil::removeChild(this);
        moveToCanvas();
    }
    setVideoStyle();
}

void FastScreenPlayer::onNetStatus(const NetStatus& status)
{
    log.info("netStatusHandler," + status.code);
    if (status.code != netstatus::CONNECT_SUCCESS) {
        // The sharer goes on sharing: without a new connection the last picture would stay as if it were current.
        if ((status.isError() || status.code == netstatus::CONNECT_CLOSED) && !m_url.isEmpty())
            m_reconnect.start();
        return;
    }

    _stream.play(_streamName);
    _video.attachFeed(&_stream.video());
    setVideoStyle();
    emit started();
}

void FastScreenPlayer::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    setVideoStyle();
}

QSize FastScreenPlayer::videoShape() const
{
    // The sharer's screen may change its resolution while it is shared, as when a projector is plugged in; the
    // pictures then come in the new shape, while the channel still tells the one that the sharing began with.
    const QSize own(_video.videoWidth(), _video.videoHeight());
    return own.isEmpty() ? m_videoSize : own;
}

void FastScreenPlayer::setVideoStyle()
{
    const QSize shape = videoShape();
    const bool shapeIsKnown = !shape.isEmpty();
    const QSizeF fitted = shapeIsKnown ? QSizeF(shape).scaled(size(), Qt::KeepAspectRatio) : size();
    _video.setLetterboxed(!shapeIsKnown);
    _video.setSize(fitted);
    _video.setPosition({(width() - fitted.width()) / 2, (height() - fitted.height()) / 2});
}

} // namespace mirvala
