#include "desktop/ramsoo/RCMainFrameWebP2P.h"

#include "classroom/chat/RCChatEvent.h"
#include "classroom/chat/RCChatP2P.h"
#include "classroom/participants/RCUserList.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/sharing/groups/RCSharingGroupVariants.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"

namespace mirvala {

RCMainFrameWebP2P::RCMainFrameWebP2P()
{
    m_leftPanelWidth = 0;
    m_rightPanelWidth = 194;
    m_bottomGroupHeight = 33;
}

void RCMainFrameWebP2P::init()
{
    RCMainFrameSidePanel::init();
    m_userListTitleText = localized("UserTitle");
    loaduserComeINAlertSound();
    const bool chinese = config().language == Config::LANGUAGE_CN;
    const auto wear = [&](const char* control, const char* skin, const char* english) {
        skins()->insert(control, QString("P2P/") + (chinese ? skin : english));
    };
    wear("setting", "SettingActionButtonSkin", "SettingActionEnglishButtonSkin");
    wear("newDocument", "NewDocumentButtonSkin", "NewDocumentEnglishButtonSkin");
    wear("record", "RecordButtonSkin", "RecordEnglishButtonSkin");
    wear("exit", "ExitButtonSkin", "ExitButtonSkin");
    wear("videoWindow", "PanelVideoBgSkin2", "PanelVideoBgSkin2");
    wear("panelRight", "RightPanelBgSkin", "RightPanelBgSkin");
    wearVideoTitle();
    setTimingSkin("TimingStartButtonSkin", "TimingStartEnglishButtonSkin");
    setTimingLabel("00:00:00");
}

void RCMainFrameWebP2P::wearVideoTitle()
{
    skins()->insert("videoTitle", "P2P/VideoTitleBgSkin");
}

// While the video fills the middle its title wears the classic sharing caption, and the layout hides the label. Back
// in its box the title wears this edition's plain bar again: the classic video caption would stand beside the label.
void RCMainFrameWebP2P::switchWindow()
{
    RCMainFrameSidePanel::switchWindow();
    if (!property("swapped").toBool())
        wearVideoTitle();
}

RCUserListBase* RCMainFrameWebP2P::createUserList()
{
    return makeView<RCUserListP2P>(this);
}

RCChat* RCMainFrameWebP2P::createChat()
{
    return makeView<RCChatP2P>(this);
}

RCVideoGroupBase* RCMainFrameWebP2P::createVideoGroup()
{
    return makeView<RCVideoGroupWebP2P>(this);
}

RCSharingGroupBase* RCMainFrameWebP2P::createSharingGroup(const QString& type)
{
    return makeView<RCSharingGroupWebP2P>(this, type);
}

QString RCMainFrameWebP2P::chatMode() const
{
    return RCChatEvent::FREE_MODE;
}

void RCMainFrameWebP2P::setPanelWidths()
{
    m_leftPanelWidth = 0;
    m_rightPanelWidth = 194;
}

// The host runs the stopwatch and sends its count; everybody else follows it on the clock. A host who loses the
// role keeps the count reached but no longer runs it.
void RCMainFrameWebP2P::updateLayout()
{
    RCMainFrameSidePanel::updateLayout();
    m_timerSync.stop();
    const bool host = config().isHost();
    show("clockGroup", !host);
    show("timing", host);
    show("record", host);
    show("newDocument", host);
    if (host) {
        if (m_timeCount == 0) {
            takeKeptClassTime();
            if (m_timeCount != 0)
                setTimingSkin("TimingResumeButtonSkin", "TimingResumeEnglishButtonSkin");
        }
        m_timerSync.start();
    } else {
        m_timingTimer.stop();
        select("timing", false);
    }
    show("polling", false);
    show("help", false);
}

void RCMainFrameWebP2P::updateTiming()
{
    RCMainFrameSidePanel::updateTiming();
    keepClassTime(m_timeCount);
}

// A stopped clock stands still, but its host is still in the class: what is kept stays as fresh as the host's presence.
void RCMainFrameWebP2P::onTimerSync()
{
    RCMainFrameSidePanel::onTimerSync();
    if (m_timeCount > 0 && !m_timingTimer.isRunning())
        keepClassTime(m_timeCount);
}

void RCMainFrameWebP2P::userComeINAlert()
{
    m_log.info("userComeINAlert");
    playUserComINSound(true);
}

void RCMainFrameWebP2P::onNewDocumentClickEventHandler(bool byClick)
{
    const Config& c = config();
    const bool mayShare = c.isHost() || c.isPresenter();
    if (mayShare)
        send(RCMainFrameEvent::OPEN_DOCUMENT, {});
    // Shows the documents and leaves screen sharing, as the documents' kind does.
    sharingButtonHandler("docshare", false);
    if (mayShare && byClick)
        sharegroup_sync_tabID();
}

} // namespace mirvala
