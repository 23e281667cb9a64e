/*
 * Builds the classroom when constructed and takes it apart in prepareLogout(). Part mediators
 * belong to the facade and are remembered by name for their removal, while collaborators are owned
 * here and let go through onRemove(). Both PRE_LOG_OUT and STOP_CLASS lead to the same teardown,
 * which runs from closing the link through mediators and proxies to the frame's quitMeeting().
 */
#include "classroom/frame/MainFrameMediator.h"

#include "classroom/chat/ChatMediator.h"
#include "classroom/frame/AppMediator.h"
#include "classroom/frame/ClassRoles.h"
#include "classroom/frame/FrameNotifications.h"
#include "classroom/frame/FrameRequests.h"
#include "classroom/frame/ServerSelection.h"
#include "classroom/frame/tabs/DocumentTabs.h"
#include "classroom/frame/tabs/MediaTabs.h"
#include "classroom/frame/tabs/SharedTabs.h"
#include "classroom/media/music/BackgroudMusicMediator.h"
#include "classroom/participants/UserListMediator.h"
#include "classroom/recording/RecordProcessHsliderMediator.h"
#include "classroom/recording/RecordSeekMediator.h"
#include "classroom/video/mediator/VideoPlayerMediator.h"
#include "meeting/proxies/SmallProxies.h"
#include "meeting/proxies/UserListProxy.h"

namespace mirvala {

// The reference stays valid while the list grows, because the vector moves only the owning
// pointers and not the collaborators themselves.
template <class Collaborator, class... Arguments>
Collaborator& MainFrameMediator::employ(Arguments&... arguments)
{
    m_collaborators.push_back(std::make_unique<Collaborator>(m_frame, arguments...));
    return static_cast<Collaborator&>(*m_collaborators.back());
}

template <class PartMediator, class... Arguments>
void MainFrameMediator::mediate(Arguments&&... arguments)
{
    auto mediator = std::make_unique<PartMediator>(std::forward<Arguments>(arguments)...);
    m_partMediators << facade().registerMediator(std::move(mediator))->name();
}

MainFrameMediator::MainFrameMediator(RCMainFrameBase& frame) : Mediator(NAME), m_frame(frame)
{
    registerPartMediators();

    m_servers = &employ<ServerSelection>();
    TabBar& tabBar = employ<TabBar>();
    employ<ClassRoles>(tabBar);
    employ<FrameNotifications>();
    employ<FrameRequests>();
    // The inner call finishes first, so SharedTabs stands before DocumentTabs in the list and is
    // detached before it.
    employ<DocumentTabs>(tabBar, employ<SharedTabs>(tabBar));
    employ<MediaTabs>(tabBar);

    frame.listen(RCMainFrameEvent::PRE_LOG_OUT, this, &MainFrameMediator::prepareLogout);
    frame.listen(RCMainFrameEvent::STOP_CLASS, this, &MainFrameMediator::prepareLogout);
}

// Defined here because the header only declares FrameCollaborator, and deleting the owned
// collaborators needs the complete type.
MainFrameMediator::~MainFrameMediator() = default;

// They hear every notification in this order, and before this mediator's collaborators do.
void MainFrameMediator::registerPartMediators()
{
    if (RCVideoGroupBase* video = m_frame.video())
        mediate<VideoPlayerMediator>(*video);
    if (RCChat* chat = m_frame.chat())
        mediate<ChatMediator>(ChatMediator::NAME, chat);
    if (RCUserListBase* list = m_frame.userlist())
        mediate<UserListMediator>(UserListMediator::NAME, list);
    // There is no null test as for the other parts: backgroundMusicList() makes the panel on its
    // first call.
    mediate<BackgroudMusicMediator>(m_frame.backgroundMusicList());
    // A phone has no such panel; a desktop host's panel made later brings its own (FrameRequests).
    if (RCRecordSeekPoints* panel = m_frame.recordSeekPoints())
        mediate<RecordSeekMediator>(RecordSeekMediator::NAME, panel);
}

void MainFrameMediator::prepareLogout()
{
    // A second request may come from any of the steps below.
    stopListening(this);
    m_log.info("prepareLogout");

    // onRemove() detaches it once more along with the others, so its detach() must bear a second
    // call.
    m_servers->detach();
    facade().send(notify::BEFORE_SOCKET_CLOSE);
    facade().retrieveProxy<MeetingProxy>()->SendDisConnectRequest();
    facade().send(notify::RELEASE_MEETING_RESOURCE); // on which the tabs' mediators remove themselves
    m_frame.prepareForQuit();

    for (const QString& mediator :
         QStringList{NAME, AppMediator::NAME, RecordSeekMediator::NAME, RecordProcessHsliderMediator::NAME} +
             m_partMediators)
        facade().removeMediator(mediator);
    // Proxies go after the mediators, so that a mediator can still reach them while it is being
    // removed.
    for (const QString& proxy :
         {MeetingProxy::NAME, UserProxy::NAME, UserListProxy::NAME, PlayerProxy::NAME, MeetingHistoryProxy::NAME})
        facade().removeProxy(proxy);
    m_frame.quitMeeting();
}

void MainFrameMediator::onRemove()
{
    for (const auto& collaborator : m_collaborators)
        collaborator->detach();
}

} // namespace mirvala
