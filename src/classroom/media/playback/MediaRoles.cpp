#include "classroom/media/playback/MediaRoles.h"

#include "foundation/Config.h"

namespace mirvala::MediaRoles {
namespace {

// An id is 0 until somebody has had the role, and -1 after they have left.
bool hasHost()
{
    return config().hostID > 0;
}

bool hasPresenter()
{
    return config().presenterID > 0;
}

bool onlyHostControlsMusic()
{
    return config().customer == Config::customerClass;
}

} // namespace

bool mayDrive()
{
    return config().isHost() || config().isPresenter();
}

bool controlsVideo()
{
    return config().isHost() || (config().isPresenter() && !hasHost());
}

bool controlsMusic()
{
    return onlyHostControlsMusic() || !hasPresenter() ? config().isHost() : config().isPresenter();
}

bool loopsMusic()
{
    if (onlyHostControlsMusic())
        return !config().isHost();
    return !mayDrive() && !hasHost() && !hasPresenter();
}

} // namespace mirvala::MediaRoles
