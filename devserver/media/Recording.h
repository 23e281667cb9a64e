// Writes a published stream, data messages included, to an FLV file whose time starts at 0.
#pragma once

#include "streaming/FlvFile.h"

#include <QFile>

#include <optional>
#include <vector>

namespace mirvala {

class Recording {
public:
    explicit Recording(const QString& path);

    bool isOpen() const { return m_file.isOpen(); }
    void write(FlvTag tag);

private:
    /// Adds the tag whole, or leaves the file as it was.
    bool append(const FlvTag& tag);

    QFile m_file;
    std::optional<quint32> m_origin;
    quint32 m_latest = 0;
    /// The codecs' configurations that the disk had no room for, one of each kind at most.
    std::vector<FlvTag> m_unwritten;
};

} // namespace mirvala
