// Writes a published stream, data messages included, to an FLV file whose time starts at 0.
#pragma once

#include "streaming/FlvFile.h"

#include <QFile>

#include <optional>

namespace mirvala {

class Recording {
public:
    explicit Recording(const QString& path);

    bool isOpen() const { return m_file.isOpen(); }
    void write(FlvTag tag);

private:
    QFile m_file;
    std::optional<quint32> m_origin;
    quint32 m_latest = 0;
};

} // namespace mirvala
