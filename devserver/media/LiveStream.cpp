/*
 * Passes a publisher's messages on to the viewers and caches what a latecomer's decoders need.
 * relay() updates the cache before it passes a message on, add() replays the cache to the new
 * viewer, and end() empties it. Viewers are held as plain pointers and not owned, so each has to
 * be removed before it is destroyed.
 */
#include "devserver/media/LiveStream.h"

#include "streaming/NetStatus.h"
#include "streaming/codec/FlvMedia.h"

namespace mirvala {
namespace {

constexpr qint64 MAX_PICTURE_BYTES = 6 << 20;

/// After this long without a picture the camera is off, and its last picture is not for newcomers.
constexpr quint32 CAMERA_OFF_AFTER_MS = 2000;

} // namespace

void LiveStream::begin()
{
    m_published = true;
    for (Viewer* viewer : m_viewers)
        viewer->notify(netstatus::PLAY_PUBLISH_NOTIFY);
}

void LiveStream::end()
{
    m_published = false;
    m_cache = {};
    for (Viewer* viewer : m_viewers)
        viewer->notify(netstatus::PLAY_UNPUBLISH_NOTIFY);
}

void LiveStream::relay(const RtmpMessage& message)
{
    // Never goes back within a publication, even when sound and pictures arrive slightly out of
    // order. So no cached picture is later than this, and the unsigned subtraction in
    // introduction() cannot wrap.
    m_cache.now = std::max(m_cache.now, message.timestamp);
    if (message.type == RtmpMessage::Video)
        keepPicture(message);
    else if (message.type == RtmpMessage::Audio && flv::isAudioConfiguration(message.payload))
        m_cache.audioConfiguration = message;

    for (Viewer* viewer : m_viewers)
        viewer->show(message);
}

void LiveStream::setMetadata(const RtmpMessage& message)
{
    m_cache.metadata = message;
    relay(message);
}

void LiveStream::add(Viewer& viewer)
{
    m_viewers.push_back(&viewer);
    if (m_cache.metadata)
        viewer.show(*m_cache.metadata);
    introduceTo(viewer);
}

void LiveStream::remove(Viewer& viewer)
{
    std::erase(m_viewers, &viewer);
}

std::vector<RtmpMessage> LiveStream::introduction() const
{
    std::vector<RtmpMessage> messages;
    for (const auto& configuration : {m_cache.audioConfiguration, m_cache.videoConfiguration}) {
        if (configuration)
            messages.push_back(*configuration);
    }
    // With the present at 10000, a last picture from 8500 is 1500 ms old and the pictures are
    // replayed; one from 7900 is too old, and only the configurations go out.
    if (!m_cache.pictures.empty() && m_cache.now - m_cache.pictures.back().timestamp < CAMERA_OFF_AFTER_MS)
        messages.insert(messages.end(), m_cache.pictures.begin(), m_cache.pictures.end());

    for (RtmpMessage& message : messages)
        message.timestamp = m_cache.now;
    return messages;
}

void LiveStream::introduceTo(Viewer& viewer) const
{
    for (const RtmpMessage& message : introduction())
        viewer.show(message);
}

void LiveStream::keepPicture(const RtmpMessage& message)
{
    const bool configures = flv::isVideoConfiguration(message.payload);
    const bool startsAnew = configures || flv::isKeyFrame(message.payload);
    // A new configuration also makes the older pictures useless. When the limit is passed, the
    // list stays empty until the next key frame, because later pictures cannot be decoded without
    // those dropped.
    if (startsAnew || m_cache.pictureBytes > MAX_PICTURE_BYTES) {
        m_cache.pictures.clear();
        m_cache.pictureBytes = 0;
    }

    if (configures) {
        m_cache.videoConfiguration = message;
    } else if (startsAnew || !m_cache.pictures.empty()) {
        m_cache.pictures.push_back(message);
        m_cache.pictureBytes += message.payload.size();
    }
}

} // namespace mirvala
