// Tells the ways apart in which a class is watched: live, as a recording, or as a recording replayed as if live.
#pragma once

#include "foundation/Config.h"

namespace mirvala::playmode {

inline bool isRecordPlayer()
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

inline bool mayUseShamLive()
{
    return config().isAvailableShamlive && !isRecordPlayer();
}

inline bool isShamLive()
{
    return config().isAvailableShamlive && config().isOpenShamLive;
}

} // namespace mirvala::playmode
