// How many cameras the demo class has and whether it shares content: the two things that arrange a desktop frame.
#pragma once

#include "devserver/portal/Portal.h"

namespace mirvala::test {

inline void useClassShape(PortalClass& demoClass, const char* channels, bool video, bool sharing)
{
    demoClass.parameters.clear();
    demoClass.setParameter("maxVideoChannels", channels);
    demoClass.setParameter("enableVideo", video ? "true" : "false");
    for (const char* module : {"docModule", "whiteboardModule", "screenModule", "mediaModule"})
        demoClass.setParameter(module, sharing ? "1" : "0");
}

} // namespace mirvala::test
