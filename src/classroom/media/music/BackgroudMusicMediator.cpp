#include "classroom/media/music/BackgroudMusicMediator.h"

#include "classroom/media/music/RCBackgroundMusic.h"
#include "foundation/Config.h"
#include "meeting/facade/Notifications.h"

namespace mirvala {

BackgroudMusicMediator::BackgroudMusicMediator(RCBackgroundMusic& panel) : Mediator(NAME), m_panel(&panel)
{
    panel.listen(RCBackgroundMusic::OPEN_MUSICFILE, this, [] { facade().send(notify::OPEN_MUSIC); });

    facade().listen(notify::MUSIC_PAUSE_OTHER, this, [&panel](const MusicPause& request) {
        if (request.type == MusicPause::WITH_CLASS)
            panel.syncMusicPause(toInt32(request.other));
        else if (request.type == MusicPause::LOCALLY)
            facade().send(notify::MEDIASHARING_MUSIC_PAUSE, request.other);
    });
}

// The mediator goes with the class, and the panel, which may serve the next one, must not list what was played here.
void BackgroudMusicMediator::onRemove()
{
    if (m_panel)
        m_panel->clear();
    config().musicListLoaded.clear();
}

} // namespace mirvala
