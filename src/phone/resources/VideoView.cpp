#include "phone/resources/VideoView.h"

#include "phone/resources/ResourceList.h"
#include "streaming/VideoItem.h"
#include "toolkit/GestureArea.h"

namespace mirvala {

VideoView::VideoView() : PhoneScreen("VideoView"), m_video(new VideoItem(this))
{
    m_video->setLetterboxed(true);
}

QQuickItem* VideoView::video() const
{
    return m_video;
}

void VideoView::creationComplete()
{
    const Resource resource = *screenData<Resource>();
    m_title = resource.title;
    emit changed();
    listen(GESTURE, this, [this](const Gesture& gesture) {
        if (gesture.type == Gesture::Tap)
            showTitle(true);
    });

    m_player.listen(PLAYER_LOADED, this, &VideoView::onMetaData);
    m_player.listen(PLAYER_FAILED, this, [this, resource] {
        m_log.info("Unable to locate video: " + resource.stream);
        m_failed = true;
        emit changed();
    });
    m_video->attachFeed(&m_player.video());
    m_player.load(QUrl(resource.stream));
    m_player.play();

    m_wifiAlert.listen(RCWifiAlert::WIFI_DOWN, &m_player, &ProgressivePlayer::pause);
    m_wifiAlert.listen(RCWifiAlert::WIFI_UP, &m_player, &ProgressivePlayer::play);
    // The watch ends with the notice, and the screen has no play control of its own: a film paused for the loss of
    // Wi-Fi would stay paused until the screen is left. Putting the notice away is the user's choice to go on, over
    // whatever link is left.
    m_wifiAlert.listen(RCWifiAlert::NOTICE_DISMISSED, &m_player, &ProgressivePlayer::play);
    m_wifiAlert.runOnce();
}

void VideoView::destroy()
{
    PhoneScreen::destroy();
    m_hideTitleTimer.stop();
    m_wifiAlert.stop();
    m_player.close();
    m_video->attachFeed(nullptr);
}

void VideoView::onMetaData(const MediaFileInfo& info)
{
    m_log.info(QString("onMetaData,%1*%2").arg(info.pictureSize.width()).arg(info.pictureSize.height()));
    m_hideTitleTimer.start();
}

void VideoView::showTitle(bool shown)
{
    if (shown)
        m_hideTitleTimer.start();
    m_titleShown = shown;
    emit changed();
}

} // namespace mirvala
