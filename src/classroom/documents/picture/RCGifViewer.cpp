#include "classroom/documents/picture/RCGifViewer.h"

#include "classroom/documents/RenderedItem.h"
#include "classroom/documents/formats/PictureFile.h"
#include "runtime/Bytes.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr Millis SHORTEST_FRAME = 20ms;
/// Every frame is decoded and handed to the screen at the canvas's full size on the application's thread, so a large
/// canvas is played more slowly: a tiny file that claims a huge one would otherwise keep every window in the class
/// busy.
constexpr double PIXELS_PER_SECOND = 50'000'000;
/// A larger frame is shrunk before it reaches the screen, which would otherwise scale the whole canvas at every paint.
constexpr QSize LARGEST_FRAME{2048, 2048};

} // namespace

RCGifViewer::RCGifViewer() : m_player(new RenderedItem(this))
{
    m_player->setObjectName("picture");
}

RCGifViewer::~RCGifViewer() = default;

void RCGifViewer::load(const QString& url)
{
    if (m_download)
        m_download->cancel();
    m_download = http::get(this, QUrl(url), [this](const http::Response& response) {
        m_frameTimer.stop();
        m_frames.reset();
        m_player->setPicture({});
        send(PROBLEM, response.ok() ? "" : localized("docLoadFailed"));
        if (!response.ok()) {
            send(RCDocSharingEvent::IO_ERROR, response.error);
            return;
        }
        m_bytes = response.body;
        showNextFrame();
    });
}

void RCGifViewer::showNextFrame()
{
    try {
        const bool startsOver = !m_frames || !m_frames->hasMoreFrames();
        if (startsOver)
            m_frames = std::make_unique<PictureFile>(m_bytes);
        const QImage frame = m_frames->read();
        const bool isLarge = frame.width() > LARGEST_FRAME.width() || frame.height() > LARGEST_FRAME.height();
        m_player->setPicture(isLarge ? frame.scaled(LARGEST_FRAME, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                     : frame);
        m_player->setImplicitWidth(frame.width());
        m_player->setImplicitHeight(frame.height());
        placePlayer();
        if (!startsOver || m_frames->hasMoreFrames()) {
            const Millis pace(qint64(1000.0 * frame.width() * frame.height() / PIXELS_PER_SECOND));
            m_frameTimer.restart(std::max({Millis(m_frames->frameDelay()), SHORTEST_FRAME, pace}));
        }
    } catch (const DecodeError&) {
        send(PROBLEM, localized("docCannotShow"));
    }
}

void RCGifViewer::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    IRCDocView::geometryChange(geometry, previous);
    placePlayer();
}

// At its own size, unless that would cut it off.
void RCGifViewer::placePlayer()
{
    const QSizeF natural(m_player->implicitWidth(), m_player->implicitHeight());
    m_player->setSize(natural.scaled(size().boundedTo(natural), Qt::KeepAspectRatio));
}

} // namespace mirvala
