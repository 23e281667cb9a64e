// Opens the video and music tabs of this node's user, and announces each once its file has been chosen.
#pragma once

#include "classroom/frame/tabs/TabBar.h"

namespace mirvala {

class MediaSharingMediator;

class MediaTabs : public FrameCollaborator {
public:
    MediaTabs(RCMainFrameBase& frame, TabBar& tabBar);

private:
    void openOn(Topic<> request, void (MediaSharingMediator::*start)(int ownerID));
    MediaSharingMediator& makeTab(int tabID);
    void addMedia(const MediaTab& tab);
    void loadPreparedMusic();

    TabBar& m_tabBar;
};

} // namespace mirvala
