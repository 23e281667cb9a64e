/*
 * Plays a media file into a picture item and keeps the state that a QML skin binds to. Playback
 * calls act on the media file, then emit timeChanged or changed so that the skin reads the
 * properties again; a timer adds timeChanged every 250 ms during play. The user's actions also
 * send a topic, which tells them from calls made by code. Playback wanted while the view is hidden
 * waits in a flag until it is shown.
 */
#include "classroom/media/playback/VideoPlayer.h"

#include "foundation/DateUtil.h"
#include "streaming/VideoItem.h"
#include "toolkit/Stage.h"

namespace mirvala {

VideoPlayer::VideoPlayer(QString skin)
    : m_skin(std::move(skin)), m_videoDisplay(new VideoItem(this)),
      m_timeUpdates(250ms, Timer::Repeating, [this] { emit timeChanged(); })
{
    m_videoDisplay->setObjectName("videoDisplay");
    m_videoDisplay->setLetterboxed(true);
    m_videoDisplay->attachFeed(&m_file.video());

    m_file.listen(PLAYER_LOADED, this, [this] { emit changed(); });
    m_file.listen(PLAYER_ENDED, this, [this] {
        // Stopped and rewound before the topic goes out, so a listener that calls play() at once
        // starts from 0.
        pause();
        seek(0);
        send(ENDED);
    });
    m_file.listen(PLAYER_FAILED, this, [this](const MediaFileError& error) {
        pause();
        send(FAILED, error);
    });
}

QQuickItem* VideoPlayer::videoDisplay() const
{
    return m_videoDisplay;
}

void VideoPlayer::close()
{
    // This also drops a remembered wish to play, so showing the view later does not start the
    // closed file.
    pause();
    m_file.close();
}

// Out of sight it only remembers to play, whoever asks.
void VideoPlayer::play()
{
    if (!isShownNow()) {
        m_playsWhenShown = true;
        return;
    }
    m_playsWhenShown = false;
    m_file.play();
    m_timeUpdates.start();
    emit changed();
}

void VideoPlayer::pause()
{
    m_playsWhenShown = false;
    m_file.pause();
    m_timeUpdates.stop();
    // The timer has stopped by now, so the last position is announced here.
    emit timeChanged();
    emit changed();
}

void VideoPlayer::seek(double seconds)
{
    m_file.seek(seconds);
    emit timeChanged();
}

void VideoPlayer::setSteerable(bool steerable)
{
    m_steerable = steerable;
    emit changed();
}

void VideoPlayer::setFullScreen(bool fullScreen)
{
    // A repeated call with true must stop here: it would store the popup layer as the place to
    // return to.
    if (fullScreen == m_fullScreen || !Stage::current())
        return;
    m_fullScreen = fullScreen;
    if (fullScreen) {
        m_placeBeforeFullScreen = parentItem();
        QQuickItem* layer = Stage::current()->popupLayer();
        setParentItem(layer);
        setPosition({});
        // The layer takes the window's size at every change, and the picture all of the layer.
        const auto fill = [this, layer] { setSize(layer->size()); };
        // The signals tell only of later changes, so the first size is set by hand.
        fill();
        m_followsWindow = {connect(layer, &QQuickItem::widthChanged, this, fill),
                           connect(layer, &QQuickItem::heightChanged, this, fill)};
        // As in any desktop program, Escape ends the full screen.
        Stage::current()->listen(Stage::BACK_KEY, this, [this] {
            setFullScreen(false);
            return Reply::Consume;
        });
    } else {
        for (const QMetaObject::Connection& follow : m_followsWindow)
            disconnect(follow);
        Stage::current()->unlisten(Stage::BACK_KEY, this);
        setParentItem(m_placeBeforeFullScreen);
    }
    emit changed();
}

void VideoPlayer::togglePlay()
{
    isPlaying() ? pause() : play();
    // Read after the call: a play that was only remembered while hidden is reported as false.
    send(PLAY_TOGGLED, isPlaying());
}

void VideoPlayer::scrubTo(double seconds)
{
    seek(seconds);
    send(SCRUBBED, seconds);
}

void VideoPlayer::toggleMute()
{
    m_muted = !m_muted;
    applyVolume();
    send(MUTE_TOGGLED, m_muted);
}

void VideoPlayer::moveVolume(double volume)
{
    m_volume = volume;
    applyVolume();
    send(VOLUME_MOVED, volume);
}

QString VideoPlayer::formatTime(double seconds)
{
    return DateUtil::minutesAndSeconds(seconds);
}

void VideoPlayer::itemChange(ItemChange change, const ItemChangeData& data)
{
    View::itemChange(change, data);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        followVisibility();
}

bool VideoPlayer::isShownNow() const
{
    return window() && isVisible();
}

void VideoPlayer::followVisibility()
{
    const bool isShown = isShownNow();
    if (std::exchange(m_isShown, isShown) == isShown)
        return;

    if (!isShown && isPlaying()) {
        pause();
        // Set after pause(), which clears it.
        m_playsWhenShown = true;
    } else if (isShown && m_playsWhenShown) {
        play();
        send(RESUMED_ON_SHOW);
    }
}

void VideoPlayer::applyVolume()
{
    // Muting leaves m_volume alone: at 0.6 the file gets 0 while muted and 0.6 again afterwards.
    m_file.setVolume(m_muted ? 0 : m_volume);
    emit changed();
}

} // namespace mirvala
