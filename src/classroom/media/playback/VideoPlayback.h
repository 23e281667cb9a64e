// Keeps a tab's video player in step with the class. Positions are in seconds.
#pragma once

#include "classroom/media/playback/SharedPlayback.h"

namespace mirvala {

class VideoPlayer;

class VideoPlayback : public SharedPlayback {
public:
    VideoPlayback(VideoPlayer& player, Report report);

    void play() override;
    void pause() override;
    void seek(double position) override;
    void init(double position) override;

private:
    void reportPosition() override;
    void correctDrift() override;
    void onEnded();
    void catchUp();

    VideoPlayer& m_player;
    bool m_restsAtTheEnd = false;
};

} // namespace mirvala
