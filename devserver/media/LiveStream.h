// A live stream of the media stand-in: at most one publisher, any number of players, and what a latecomer needs.
#pragma once

#include "devserver/media/Viewer.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace mirvala {

class LiveStream {
public:
    void begin();
    void end();
    bool isPublished() const { return m_published; }

    void relay(const RtmpMessage& message);
    void setMetadata(const RtmpMessage& message);

    void add(Viewer& viewer);
    void remove(Viewer& viewer);
    int playerCount() const { return int(m_viewers.size()); }
    int videoPlayerCount() const { return int(std::ranges::count_if(m_viewers, &Viewer::takesVideo)); }

    /// The decoders' configurations and the pictures since the last key frame, all stamped with the present,
    /// so that a decoder runs through them at once.
    std::vector<RtmpMessage> introduction() const;
    void introduceTo(Viewer& viewer) const;

private:
    struct Cache {
        std::optional<RtmpMessage> metadata;
        std::optional<RtmpMessage> audioConfiguration;
        std::optional<RtmpMessage> videoConfiguration;
        std::vector<RtmpMessage> pictures;
        qint64 pictureBytes = 0;
        quint32 now = 0;
    };

    void keepPicture(const RtmpMessage& message);

    bool m_published = false;
    std::vector<Viewer*> m_viewers;
    Cache m_cache;
};

} // namespace mirvala
