// Sends a recording to one player in real time, a little more than the player's buffer ahead.
#pragma once

#include "devserver/media/Viewer.h"
#include "streaming/FlvFile.h"

#include <QTimer>

namespace mirvala {

class Replay {
public:
    /// Null if there is no such recording. Nothing is sent before the first `seek`.
    static std::unique_ptr<Replay> open(const QString& path, Viewer& viewer);

    Replay(std::vector<FlvTag> tags, Viewer& viewer);

    /// "onMetaData" with the duration.
    RtmpMessage metadata() const;

    /// Pictures are sent from the key frame before the position, sound and messages from the position itself.
    void seek(qint64 positionMs);
    void setPaused(bool paused);
    void setClientBuffer(qint64 ms) { m_clientBufferMs = ms; }

private:
    qint64 durationMs() const { return m_tags.empty() ? 0 : m_tags.back().timestamp; }
    void advance();
    void sendDue();

    std::vector<FlvTag> m_tags;
    Viewer& m_viewer;
    amf::Object m_metadata;
    QTimer m_beat;
    size_t m_next = 0;
    qint64 m_startMs = 0;
    qint64 m_positionMs = 0;
    qint64 m_advancedAtMs = 0;
    qint64 m_clientBufferMs = 0;
    bool m_paused = false;
};

} // namespace mirvala
