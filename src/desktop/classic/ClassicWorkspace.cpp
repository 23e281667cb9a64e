// The classic frame's workspace: which kind of sharing fills it, and what the class is told of that.
#include "classroom/chat/RCChatEvent.h"
#include "classroom/devices/RCMediaSetting.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "classroom/participants/RCUserListBase.h"
#include "classroom/web/RCBrowser.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "foundation/Base64.h"
#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "runtime/Texts.h"
#include "toolkit/Stage.h"

#include <QQuickWindow>

namespace mirvala {
namespace {

enum class Creator { HostOrPresenter, HostOnly, Anyone };

struct KindRule {
    const char* kind;
    RCSharingGroupBase* (RCMainFrameBase::*group)() const;
    std::optional<Topic<>> newTab; ///< none where the frame asks how to share first
    Creator creator;
    bool quitsScreenSharing;
    bool syncsOnClick;
};

const KindRule RULES[] = {
    {"docshare", &RCMainFrameBase::docShare, RCMainFrameEvent::NEW_DOCSHARING_PAGE, Creator::HostOrPresenter, true,
     true},
    {"whiteboard", &RCMainFrameBase::whiteboard, RCMainFrameEvent::NEW_WHITEBOARD_PAGE, Creator::HostOrPresenter, true,
     true},
    {"screenshare", &RCMainFrameBase::screenShare, RCMainFrameEvent::NEW_SCREENSHARING_PAGE, Creator::HostOrPresenter,
     false, true},
    {"mediashare", &RCMainFrameBase::mediaShare, {}, Creator::HostOrPresenter, true, true},
    {"webpage", &RCMainFrameBase::webpage, RCMainFrameEvent::NEW_BROWSER_PAGE, Creator::HostOnly, true, true},
    {"infopage", &RCMainFrameBase::infopage, RCMainFrameEvent::NEW_INFO_PAGE, Creator::HostOnly, false, false},
    {"videoshare", &RCMainFrameBase::videoShare, RCMainFrameEvent::NEW_VIDEOSHARE_PAGE, Creator::Anyone, false, true},
};

const KindRule* ruleOf(const QString& kind)
{
    const auto found = std::ranges::find_if(RULES, [&](const KindRule& rule) { return kind == rule.kind; });
    return found == std::end(RULES) ? nullptr : &*found;
}

bool sharesContent()
{
    return config().isHost() || config().isPresenter();
}

bool mayCreate(Creator creator)
{
    switch (creator) {
    case Creator::HostOrPresenter:
        return sharesContent();
    case Creator::HostOnly:
        return config().isHost();
    case Creator::Anyone:
        return true;
    }
    return false;
}

} // namespace

RCBrowserBase* RCMainFrameZivOr::createBrowser()
{
    return makeView<RCBrowser>(this);
}

void RCMainFrameZivOr::listenToGroups()
{
    for (RCSharingGroupBase* group : {m_screenshare, m_docshare, m_whiteboard, m_webpage, m_infopage, m_mediashare}) {
        if (!group)
            continue;
        if (group != m_infopage) {
            group->listen(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, this,
                          [this](const GroupTab& tab) { send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, tab); });
        }
        for (const auto request : {RCSharingGroupEvent::START_SHARE, RCSharingGroupEvent::STOP_SHARE})
            group->listen(request, this, [this, request](const GroupTab& tab) { send(request, tab); });
        group->listen(RCSharingGroupEvent::SYNC_TABID, this,
                      [this](const GroupTab& tab) { sharegroup_sync_tabID(tab.tabID); });
    }
    for (RCSharingGroupBase* group : tabGroups()) {
        group->listen(RCSharingGroupEvent::ENTER_FULLSCREEN, this, [this] {
            select("fullscreen", true);
            browserEnterFullscreen();
        });
        group->listen(RCSharingGroupEvent::LEAVE_FULLSCREEN, this, [this] {
            select("fullscreen", false);
            browserLeaveFullscreen();
        });
    }
    if (m_docshare)
        m_docshare->listen(RCMainFrameEvent::OPEN_DOCUMENT, this,
                           [this](const DocumentChoice& choice) { send(RCMainFrameEvent::OPEN_DOCUMENT, choice); });
    for (const auto& [group, request] : {std::pair(m_whiteboard, RCMainFrameEvent::NEW_WHITEBOARD_PAGE),
                                         std::pair(m_webpage, RCMainFrameEvent::NEW_BROWSER_PAGE),
                                         std::pair(m_mediashare, RCMainFrameEvent::NEW_MEDIASHARING_PAGE)}) {
        if (group)
            group->listen(request, this, [this, topic = request] { send(topic); });
    }
    for (const KindRule& rule : RULES) {
        RCSharingGroupBase* group = (this->*rule.group)();
        if (!group || !rule.newTab)
            continue;
        connect(group, &RCSharingGroupBase::itemsChanged, this, [this, group, kind = QString(rule.kind)] {
            if (!group->items().isEmpty())
                m_tabsAskedFor.remove(kind);
        });
    }
    backgroundMusicList().listen(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, this, [this](const GroupTab& tab) {
        send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, tab);
    });
}

void RCMainFrameZivOr::selectKind(const QString& kind)
{
    if (!m_currentKind.isEmpty())
        select(m_currentKind, false);
    m_currentKind = kind;
    select(kind, true);
}

void RCMainFrameZivOr::sharingButtonHandler(const QString& kind, bool byClick)
{
    const KindRule* rule = ruleOf(kind);
    if (!rule)
        return;
    selectKind(kind);
    RCSharingGroupBase* group = (this->*rule->group)();
    if (!group)
        return;

    if (group->num() < 1 && mayCreate(rule->creator)) {
        if (kind == "docshare") {
            if (asksForFirstDocument())
                send(RCMainFrameEvent::OPEN_DOCUMENT, {});
        } else if (kind == "mediashare") {
            showUploadStyleChooser();
        } else if (!m_tabsAskedFor.contains(kind) && !send(*rule->newTab).vetoed) {
            // The tab comes back from the class. Until it has, the second click of a double click, or a press while
            // the server is slow, would ask for one more, and the class would be sent to a tab nobody opened.
            m_tabsAskedFor.insert(kind);
        }
    }
    showGroup(group);
    if (rule->quitsScreenSharing)
        send(RCMainFrameEvent::QUIT_SCREEN_SHARING);

    if (!sharesContent()) {
        if (kind != "infopage" && !m_isVideoInWorkspaceArea)
            setAttendeeButtons(kind);
        return;
    }
    if (byClick && rule->syncsOnClick) {
        sharegroup_sync_tabID();
        if (kind == "whiteboard" && config().enableRecord)
            send(RCMainFrameEvent::SEND_WBD_RECORD);
    }
}

void RCMainFrameZivOr::showUploadStyleChooser()
{
    if (!m_rcChoseUploadStyle) {
        m_rcChoseUploadStyle = makeView<RCChoseUploadStyle>(this);
        m_rcChoseUploadStyle->normalUpload().listen(PromptButton::CLICK, this, [this] {
            closeUploadStyleChooser();
            send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE);
        });
        m_rcChoseUploadStyle->fastUpload().listen(PromptButton::CLICK, this, [this] {
            closeUploadStyleChooser();
            send(RCMainFrameEvent::NEW_MEDIASHARING_PAGE_FAST);
        });
    }
    m_rcChoseUploadStyle->open(Popup::Modal);
    m_rcChoseUploadStyle->center(this);
}

void RCMainFrameZivOr::closeUploadStyleChooser()
{
    if (m_rcChoseUploadStyle)
        std::exchange(m_rcChoseUploadStyle, nullptr)->discard();
}

void RCMainFrameZivOr::setAttendeeButtons(const QString& kind)
{
    for (const char* button : {"video", "whiteboard", "docshare", "webpage", "mediashare", "screenshare", "videoshare"})
        show(button, false);
    if (kind == "webpage")
        show("webpage", true);
    else if (kind == "videoshare")
        show("videoshare", true);
}

void RCMainFrameZivOr::sharegroup_sync_tabID(std::optional<int> tabID)
{
    const int id = tabID.value_or(currentTabID());
    m_log.info(QString("sharegroup_sync_tabID, tabID=%1").arg(id));
    send(RCSharingGroupEvent::SYNC_TABID, {id});
}

void RCMainFrameZivOr::setCurrentTabID(int tabID)
{
    for (const char* kind :
         {"docshare", "whiteboard", "screenshare", "webpage", "infopage", "mediashare", "videoshare"}) {
        RCSharingGroupBase* group = (this->*ruleOf(kind)->group)();
        if (!group || !group->containsID(tabID))
            continue;
        sharingButtonHandler(kind, false);
        group->setCurrentAppearID(tabID);
        return;
    }
}

int RCMainFrameZivOr::currentTabID() const
{
    for (const char* kind : {"docshare", "whiteboard", "screenshare", "mediashare", "videoshare", "webpage"}) {
        if (m_currentKind == kind) {
            const RCSharingGroupBase* group = (this->*ruleOf(kind)->group)();
            return group ? group->currentAppearID() : 0;
        }
    }
    return 0;
}

// A host on a phone does not replace the last board, so the presenter does it in his place.
bool RCMainFrameZivOr::hostReplacesBoards() const
{
    const int host = config().hostID;
    if (host <= 0)
        return false;
    const NodeRecord row = userlist() ? userlist()->users().find(host) : nullptr;
    return !row || row->deviceType == MobileValue::DEVICE_PC;
}

void RCMainFrameZivOr::removeWorkspaceItemAt(int tabID)
{
    // The screen and information groups come last: left out, a closed tab of theirs would stay listed.
    for (RCSharingGroupBase* group : {m_docshare, m_whiteboard, m_webpage, m_mediashare, m_screenshare, m_infopage}) {
        if (group && group->removeItemAt(tabID))
            break;
    }
    // Host and presenter both see the last board go; were both to ask, the class would get two boards for one. Another
    // tab closed before the new board is back must not ask once more.
    const Config& c = config();
    const bool asksForTheClass = c.isHost() || (c.isPresenter() && !hostReplacesBoards());
    if (m_currentKind == "whiteboard" && m_whiteboard && m_whiteboard->num() < 1 && asksForTheClass &&
        !m_tabsAskedFor.contains("whiteboard") && !send(RCMainFrameEvent::NEW_WHITEBOARD_PAGE).vetoed)
        m_tabsAskedFor.insert("whiteboard");
}

void RCMainFrameZivOr::updateDocumentTitle(const RCUpdateTitleInfo_T& info)
{
    for (RCSharingGroupBase* group : {m_docshare, m_mediashare}) {
        if (group)
            group->updateTitle(info);
    }
}

void RCMainFrameZivOr::disableSharing(bool disable)
{
    for (RCSharingGroupBase* group : {m_docshare, m_whiteboard, m_screenshare, m_mediashare, m_webpage}) {
        if (group)
            group->disable(disable);
    }
    if (m_isVideoInWorkspaceArea)
        return;
    const Config& c = config();
    if (!disable) {
        show("video", true);
        show("webpage", true);
        show("whiteboard", c.whiteboardModule);
        show("docshare", c.docModule);
        show("mediashare", c.mediaModule);
        show("screenshare", c.screenModule);
        return;
    }
    for (const char* button : {"video", "whiteboard", "docshare", "webpage", "mediashare", "screenshare"})
        show(button, isSelected(button));
}

void RCMainFrameZivOr::onReceivedChangeMode(const QString& mode)
{
    m_log.info("onReceivedChangeMode, " + mode);
    // The settings show the mode that the meeting has, without announcing it back.
    if (mode == RCChatEvent::HOST_MODE || mode == RCChatEvent::FREE_MODE)
        settings().setClassMode(mode == RCChatEvent::HOST_MODE ? 0 : 1);
    else if (mode == RCChatEvent::HOST_CHAT || mode == RCChatEvent::FREE_CHAT)
        settings().setChatMode(mode == RCChatEvent::HOST_CHAT ? 0 : 1);
    if (m_userlist)
        m_userlist->updateUI();
}

void RCMainFrameZivOr::updateMeetingInfo(const RCConferenceRecord_T& info)
{
    m_confInfo = info;
    config().confName = Base64::urf_decode(info._conference_name);
    if (config().customer == Config::customerDalmek)
        m_meetingIDLabel = localized("MeetingName") + config().confName;
    emit arranged();
    m_titleTimer.start();
}

// Without a hosting page the window carries the class's name; a recording names none.
void RCMainFrameZivOr::updateWebTabTitle()
{
    const QString& name = config().confName;
    if (page().available())
        page().callIfAvailable(m_log, "updateTitle", {name});
    else if (QQuickWindow* shownIn = window())
        shownIn->setTitle(name.isEmpty() ? localized("app.name") : name + " - " + localized("app.name"));
}

// ---- Full screen ----

void RCMainFrameZivOr::fullscreenButtonClickEventHandler()
{
    const bool entering = !isSelected("fullscreen");
    select("fullscreen", entering);
    entering ? browserEnterFullscreen() : browserLeaveFullscreen();
}

bool RCMainFrameZivOr::pageHasFullScreen()
{
    return page().available() && pageTruth(page().callIfAvailable(m_log, "supportFullScreen"));
}

void RCMainFrameZivOr::browserEnterFullscreen()
{
    if (pageHasFullScreen())
        return void(page().callIfAvailable(m_log, "enterFullScreen"));
    QQuickWindow* shownIn = window();
    if (!shownIn)
        return;
    disconnect(m_windowWatch);
    m_windowWatch = connect(shownIn, &QWindow::windowStateChanged, this, &RCMainFrameZivOr::onWindowStateChanged);
    shownIn->showFullScreen();
}

void RCMainFrameZivOr::browserLeaveFullscreen()
{
    if (pageHasFullScreen())
        return void(page().callIfAvailable(m_log, "leaveFullScreen"));
    disconnect(m_windowWatch);
    m_isWorkspaceFullscreenNow = false;
    if (auto* shownIn = qobject_cast<Stage*>(window()))
        shownIn->leaveFullScreen();
}

// Escape or the system may end the full screen too; the button then shows that it has ended.
void RCMainFrameZivOr::onWindowStateChanged(Qt::WindowState state)
{
    if (state == Qt::WindowFullScreen) {
        m_log.info("fullScreenHandler, enter");
        m_isWorkspaceFullscreenNow = true;
        return;
    }
    m_log.info("fullScreenHandler, leave");
    m_isWorkspaceFullscreenNow = false;
    select("fullscreen", false);
    disconnect(m_windowWatch);
}

} // namespace mirvala
