#include "devserver/media/Recording.h"

#include "streaming/codec/FlvMedia.h"

namespace mirvala {
namespace {

bool isConfiguration(const FlvTag& tag)
{
    return (tag.type == FlvTag::Video && flv::isVideoConfiguration(tag.payload)) ||
           (tag.type == FlvTag::Audio && flv::isAudioConfiguration(tag.payload));
}

} // namespace

Recording::Recording(const QString& path) : m_file(path)
{
    const QByteArray header = flvFileHeader();
    // Without its header, no tag that follows can be read: a disk too full for it takes no recording.
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && m_file.write(header) != header.size())
        m_file.remove();
}

void Recording::write(FlvTag tag)
{
    if (!m_origin)
        m_origin = tag.timestamp;

    // Sound, picture and messages are stamped on different threads; a file must not step back in time.
    m_latest = std::max(m_latest, tag.timestamp - std::min(tag.timestamp, *m_origin));
    tag.timestamp = m_latest;

    // No picture or sound can be decoded without the configuration of its codec, which comes once, first: one that
    // found no room goes in before the next picture or sound, once there is room, and until then they wait for it.
    for (auto unwritten = m_unwritten.begin(); unwritten != m_unwritten.end();) {
        unwritten->timestamp = m_latest;
        unwritten = append(*unwritten) ? m_unwritten.erase(unwritten) : std::next(unwritten);
    }
    const bool waits = std::ranges::find(m_unwritten, tag.type, &FlvTag::type) != m_unwritten.end();
    if ((waits || !append(tag)) && isConfiguration(tag)) {
        std::erase_if(m_unwritten, [&](const FlvTag& unwritten) { return unwritten.type == tag.type; });
        m_unwritten.push_back(std::move(tag));
    }
}

bool Recording::append(const FlvTag& tag)
{
    const QByteArray bytes = flvTagBytes(tag);
    const qint64 end = m_file.pos();
    if (m_file.write(bytes) == bytes.size())
        return true;
    // A disk that fills up inside a tag keeps part of it, and the next tag, written once there is room again, would
    // be read as the rest of that one: the file ends at its last whole tag.
    if (m_file.resize(end))
        m_file.seek(end);
    return false;
}

} // namespace mirvala
