#include "devserver/media/Recording.h"

namespace mirvala {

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
    const QByteArray bytes = flvTagBytes(tag);
    const qint64 end = m_file.pos();
    // A disk that fills up inside a tag keeps part of it, and the next tag, written once there is room again, would
    // be read as the rest of that one: the file ends at its last whole tag.
    if (m_file.write(bytes) != bytes.size() && m_file.resize(end))
        m_file.seek(end);
}

} // namespace mirvala
