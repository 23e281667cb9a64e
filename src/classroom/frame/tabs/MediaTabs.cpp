/*
 * Opens film and music tabs for this node's user and tells the class of each only once its
 * mediator asks for that. A request waits for a tab id, builds the view with its mediator and
 * starts the choice of a file. The mediator later sends ADD_MEDIA or ADD_MUSIC, and only then is a
 * row written to the tab table. Prepared music goes the same way without a choice.
 */
#include "classroom/frame/tabs/MediaTabs.h"

#include "classroom/media/MediaSharingMediator.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "classroom/media/playback/MediaRoles.h"
#include "foundation/Config.h"

namespace mirvala {
namespace {

bool isMusicExist(const QString& address)
{
    return std::ranges::any_of(config().musicListLoaded,
                               [&](const QString& loaded) { return loaded.contains(address); });
}

} // namespace

MediaTabs::MediaTabs(RCMainFrameBase& frame, TabBar& tabBar) : FrameCollaborator(frame), m_tabBar(tabBar)
{
    openOn(notify::OPEN_MEDIA, &MediaSharingMediator::browser);
    openOn(notify::OPEN_MEDIA_FAST, &MediaSharingMediator::fastBrowser);
    openOn(notify::OPEN_MUSIC, &MediaSharingMediator::musicBrowser);
    m_facade.listen(notify::LOAD_PREPARE_MUSIC, this, &MediaTabs::loadPreparedMusic);

    m_facade.listen(notify::ADD_MEDIA, this, &MediaTabs::addMedia);
    m_facade.listen(notify::ADD_MUSIC, this,
                    [this](const MediaTab& tab) { m_tabBar.newTab(nameOf(notify::NEW_MUSICSHARING), tab.tabID); });

    // Closing goes round: the panel's event passes through the frame to TabBar, which asks for the
    // deletion, and the item leaves the panel when DELETE_TAB_BAR comes back.
    RCBackgroundMusic& panel = frame.backgroundMusicList();
    panel.listen(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, this,
                 [this](const GroupTab& tab) { m_frame.send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, tab); });
    m_facade.listen(notify::DELETE_TAB_BAR, this, [&panel](int tabID) { panel.deleteMusicItem(tabID); });
}

void MediaTabs::openOn(Topic<> request, void (MediaSharingMediator::*start)(int))
{
    m_facade.listen(request, this, [this, start] {
        // Given this node as owner, the mediator takes the sharer's side instead of waiting for
        // another's file.
        m_tabBar.withTabID([this, start](int tabID) { (makeTab(tabID).*start)(ownNode()); });
    });
}

// The sharer gets the player with all its controls, whatever the frame would give a viewer.
MediaSharingMediator& MediaTabs::makeTab(int tabID)
{
    auto* view = makeView<RCMediaSharing>(&m_frame, m_frame.backgroundMusicList());
    return *m_facade.registerMediator(std::make_unique<MediaSharingMediator>(tabID, *view));
}

void MediaTabs::addMedia(const MediaTab& tab)
{
    auto* view = qobject_cast<RCSharingBase*>(tab.media);
    view->addToStage = true;
    m_frame.addWorkspaceItem(RCMainFrameEvent::NEW_MEDIASHARING_PAGE, view);
    // The mediator is registered by now, so the row that the conference hands back builds no
    // second view.
    m_tabBar.newTab(nameOf(notify::NEW_MEDIASHARING), tab.tabID);
}

void MediaTabs::loadPreparedMusic()
{
    if (!MediaRoles::mayDrive())
        return;

    for (const PreparedFile& music : config().musicListPrepare.value_or(QList<PreparedFile>())) {
        if (isMusicExist(music.absoluteDocURL))
            return;
        // Noted before the tab id is there, which may take several tries a second apart: a
        // repeated notification meanwhile finds the address and opens no second tab.
        config().musicListLoaded << music.absoluteDocURL;
        m_log.info("loadPreparedMusic, absoluteDocURL : " + music.absoluteDocURL);
        m_tabBar.withTabID(
            [this, music](int tabID) { makeTab(tabID).loadPreparedMusic(music.absoluteDocURL, music.mediaName); });
    }
}

} // namespace mirvala
