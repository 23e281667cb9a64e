/*
 * Shows the plug-in client's video as large as its parent item allows, in its own shape and with
 * room for the bar. showStream() attaches the client's present stream and then fits it. The fit
 * runs again whenever the video item reports a new size, and also centres the view.
 */
#include "classroom/media/RCVideoDisplayer.h"

#include "connectors/plugins/RCWebSocket.h"
#include "streaming/VideoItem.h"

namespace mirvala {
namespace {

constexpr qreal SIDE_MARGINS = 20;

} // namespace

RCVideoDisplayer::RCVideoDisplayer(RCWebSocket& client) : m_client(&client), m_videoDisplay(new VideoItem(this))
{
    m_videoDisplay->setObjectName("videoDisplay");
    m_videoDisplay->setLetterboxed(true);
    connect(m_videoDisplay, &VideoItem::videoSizeChanged, this, &RCVideoDisplayer::fit);
}

QSizeF RCVideoDisplayer::fittedSize(QSizeF video, QSizeF tab)
{
    // Tries the full width first and falls back to the full height; the 30 pixels of the bar do
    // not scale. A 1600 by 900 video gets 800 by 480 in a tab of 820 by 630, and about 533 by 330
    // in one of 820 by 330.
    const qreal fullWidth = tab.width() - SIDE_MARGINS;
    const qreal heightAtFullWidth = fullWidth * video.height() / video.width() + barHeight();
    if (heightAtFullWidth > tab.height())
        return {(tab.height() - barHeight()) * video.width() / video.height(), tab.height()};
    return {fullWidth, heightAtFullWidth};
}

void RCVideoDisplayer::showStream()
{
    m_videoDisplay->attachFeed(m_client->video());
    fit();
}

void RCVideoDisplayer::fit()
{
    if (!m_client || !parentItem())
        return;

    // A plug-in may tell the size only after the video has been announced.
    QSizeF video(m_client->videoWidth(), m_client->videoHeight());
    if (video.isEmpty())
        video = QSize(m_videoDisplay->videoWidth(), m_videoDisplay->videoHeight());
    // An empty size would divide by zero in fittedSize(), and a tab narrower than the margins
    // would give a negative width.
    if (!video.isEmpty())
        setSize(fittedSize(video, parentItem()->size()).expandedTo({0, 0}));
    centre();
}

void RCVideoDisplayer::centre()
{
    if (parentItem())
        setPosition(parentItem()->boundingRect().center() - boundingRect().center());
}

QQuickItem* RCVideoDisplayer::videoDisplay() const
{
    return m_videoDisplay;
}

QObject* RCVideoDisplayer::client() const
{
    return m_client;
}

// Only the sharer's video pauses: a viewer who looks at something else must not stop the class.
void RCVideoDisplayer::removedFromStage()
{
    if (m_client && m_client->controlsShown())
        m_client->leaveDisplay();
}

} // namespace mirvala
