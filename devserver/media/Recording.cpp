#include "devserver/media/Recording.h"

namespace mirvala {

Recording::Recording(const QString& path) : m_file(path)
{
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        m_file.write(flvFileHeader());
}

void Recording::write(FlvTag tag)
{
    if (!m_origin)
        m_origin = tag.timestamp;

    // Sound, picture and messages are stamped on different threads; a file must not step back in time.
    m_latest = std::max(m_latest, tag.timestamp - std::min(tag.timestamp, *m_origin));
    tag.timestamp = m_latest;
    m_file.write(flvTagBytes(tag));
}

} // namespace mirvala
