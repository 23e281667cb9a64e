#include "classroom/screen/ScreenViewer.h"

#include "classroom/screen/RemoteScreenItem.h"

#include <QWheelEvent>

namespace mirvala {

ScreenViewer::~ScreenViewer()
{
    // It refers to the client, so it must go first.
    m_screen->disconnect(this);
    delete m_screen;
    m_imageArea->disconnect(this);
}

void ScreenViewer::init()
{
    log.info("onInitialize");
    applySettings();

    m_imageArea = new QQuickItem(this);
    m_imageArea->setClip(true);
    m_screen = new RemoteScreenItem(vncClient, m_imageArea);
    connect(m_imageArea, &QQuickItem::widthChanged, this, &ScreenViewer::arrange);
    connect(m_imageArea, &QQuickItem::heightChanged, this, &ScreenViewer::arrange);
    connect(m_screen, &QQuickItem::implicitWidthChanged, this, &ScreenViewer::arrange);
    connect(m_screen, &QQuickItem::implicitHeightChanged, this, &ScreenViewer::arrange);
    connect(m_screen, &RemoteScreenItem::hovered, this, &ScreenViewer::onHover);
    connect(m_screen, &RemoteScreenItem::left, this, &ScreenViewer::onLeave);

    vncClient.listen(VNCClient::REMOTE_CURSOR, this, &ScreenViewer::onRemoteCursorMove);
    vncClient.listen(VNCClient::STATUS_CHANGED, this, [this] { emit clientChanged(); });
    for (const auto& topic : {RCScreenSharingEvent::SS_UPDATE, RCScreenSharingEvent::SS_REQUEST_KEYFRAME}) {
        vncClient.listen(topic, this, [this, topic](const RCScreenSharingEvent& event) {
            log.info("onSSEventHandler type=" + QString::fromUtf8(topic.name));
            if (topic.name == RCScreenSharingEvent::SS_UPDATE.name)
                requestKeyframe();
            send(topic, event);
        });
    }
}

void ScreenViewer::applySettings()
{
    vncClient.setEncoding(m_settings.encoding);
    vncClient.setColorDepth(m_settings.colorDepth);
    vncClient.setJpegCompression(m_settings.jpegCompression);
    vncClient.setViewOnly(m_settings.viewOnly);
    vncClient.shareConnection = m_settings.shared;
    vncClient.useRemoteCursor = m_settings.useRemoteCursor;
    vncClient.password = settings().vncPassword;
}

void ScreenViewer::release()
{
    vncClient.unlisten(this);
    m_screen->disconnect(this);
    onLeave();
}

void ScreenViewer::arrange()
{
    const QSizeF area = m_imageArea->size();
    const QSizeF natural(m_screen->implicitWidth(), m_screen->implicitHeight());
    QSizeF size = natural;
    if (m_settings.scale && !natural.isEmpty())
        size = natural.scaled(area, Qt::KeepAspectRatio).expandedTo(natural * MIN_SCALE).toSize();
    m_screen->setSize(size);

    m_across.viewport = std::ceil(area.width());
    m_across.content = size.width();
    m_down.viewport = std::ceil(area.height());
    m_down.content = size.height();
    scrollTo({m_across.position, m_down.position});
}

void ScreenViewer::scrollTo(QPointF position)
{
    const auto move = [](ScrollAxis& axis, qreal wanted) {
        axis.position = std::clamp(wanted, 0.0, axis.limit());
        return axis.scrolls() ? -axis.position : std::floor((axis.viewport - axis.content) / 2);
    };
    m_screen->setPosition({move(m_across, position.x()), move(m_down, position.y())});
    emit scrolled();
}

void ScreenViewer::scrollToFraction(qreal x, qreal y)
{
    scrollTo({x * m_across.content, y * m_down.content});
}

QRectF ScreenViewer::shownPart() const
{
    const auto start = [](const ScrollAxis& axis) { return axis.scrolls() ? axis.position / axis.content : 0; };
    const auto extent = [](const ScrollAxis& axis) { return axis.scrolls() ? axis.viewport / axis.content : 1; };
    return {start(m_across), start(m_down), extent(m_across), extent(m_down)};
}

// A notch moves as far as it does on a document page; a touchpad's own distances are taken as they come. An upright
// turn scrolls across when the screen is only too wide.
void ScreenViewer::wheelEvent(QWheelEvent* event)
{
    if (!m_across.scrolls() && !m_down.scrolls()) {
        event->ignore();
        return;
    }
    QPointF turn = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 2 : QPointF(event->pixelDelta());
    if (!m_down.scrolls() && turn.x() == 0)
        turn = {turn.y(), 0};
    scrollTo({m_across.position - turn.x(), m_down.position - turn.y()});
}

void ScreenViewer::onRemoteCursorMove(QPoint pixel)
{
    if (m_mouseOnViewer && !vncClient.viewOnly())
        return;
    const QPointF pointer = m_screen->fromFramebuffer(pixel);
    scrollTo({m_across.following(pointer.x()), m_down.following(pointer.y())});
}

void ScreenViewer::onHover(QPointF position)
{
    m_mouseOnViewer = position + m_screen->position();
    if (m_across.scrolls() || m_down.scrolls())
        m_frames.start();
}

void ScreenViewer::onLeave()
{
    m_mouseOnViewer.reset();
    m_frames.stop();
}

void ScreenViewer::onFrameEnter()
{
    const QPointF pointer = *m_mouseOnViewer - m_screen->position();
    const QPointF position(m_across.nearEdge(pointer.x()), m_down.nearEdge(pointer.y()));
    if (position == QPointF(m_across.position, m_down.position))
        return;
    scrollTo(position);
    m_screen->reportPointer(*m_mouseOnViewer - m_screen->position());
}

} // namespace mirvala
