#include "desktop/oskarel/RCMainFrameWebClass.h"

#include "classroom/chat/RCChatP2P.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "classroom/participants/RCUserList.h"
#include "classroom/sharing/groups/RCSharingGroupVariants.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "classroom/web/RCBrowserClass.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"

namespace mirvala {

RCMainFrameWebClass::RCMainFrameWebClass()
{
    m_titleGroupHeight = 42;
    m_leftPanelWidth = 0;
    m_rightPanelWidth = 240;
}

void RCMainFrameWebClass::init()
{
    RCMainFrameSidePanel::init();
    applyEditionSkins();
    setTimingLabel(localized("MainFrameStartClass"));
}

// The same looks in every language, but for the more menu's entries.
void RCMainFrameWebClass::applyEditionSkins()
{
    QQmlPropertyMap& map = *skins();
    const auto wear = [&](const char* control, const QString& skin) { map.insert(control, "oskarel/" + skin); };
    wear("docshare", "DocShareActionButtonSkin");
    wear("whiteboard", "WhiteboardActionButtonSkin");
    wear("screenshare", "ScreenShareActionButtonSkin");
    wear("webpage", "WebpageActionButtonSkin");
    wear("mediashare", "VideoShareActionButtonSkin");
    wear("help", "HelpButtonSkin");
    wear("more", "MoreCalloutButtonSkin");
    wear("exit", "ExitButtonSkin");
    wear("invite", "InviteButtonSkin");
    wear("record", "RecordButtonSkin");
    wear("setting", "SettingActionButtonSkin");
    wear("backgroundMusicClass", "BackgroundMusicButtonSkin");
    wear("titleBg", "TitleBgSkin");
    wear("videoWindow", "PanelVideoBgSkin3");
    const bool chinese = config().language == Config::LANGUAGE_CN;
    wear("polling", chinese ? "PollingButtonSkin" : "PollingEnglishButtonSkin");
    wear("feedback", chinese ? "FeedbackButtonSkin" : "FeedbackEnglishButtonSkin");
    wear("about", chinese ? "AboutButtonSkin" : "AboutEnglishButtonSkin");
    setTimingSkin("TimingStartButtonSkin");
}

RCUserListBase* RCMainFrameWebClass::createUserList()
{
    return makeView<RCUserListClass>(this);
}

RCChat* RCMainFrameWebClass::createChat()
{
    return makeView<RCChatP2P>(this);
}

RCVideoGroupBase* RCMainFrameWebClass::createVideoGroup()
{
    return makeView<RCVideoGroupWebClass>(this);
}

RCSharingGroupBase* RCMainFrameWebClass::createSharingGroup(const QString& type)
{
    return makeView<RCSharingGroupWebClass>(this, type);
}

RCBrowserBase* RCMainFrameWebClass::createBrowser()
{
    return makeView<RCBrowserClass>(this);
}

void RCMainFrameWebClass::setPanelWidths()
{
    m_leftPanelWidth = 0;
    m_rightPanelWidth = 240;
}

// Below the 180-high presenter box the attendees' box is one row of 90 with three channels; with two it holds a
// picture 180 high, and with more than three two rows of 90, the first a pixel down and the second 3 below it.
// A shorter window would hide the cameras that come last.
int RCMainFrameWebClass::videoWindowHeight() const
{
    const int channels = config().maxVideoChannels;
    if (channels == 2)
        return 180 + 180;
    if (channels >= 4)
        return 180 + 1 + 90 + 3 + 90;
    return 270;
}

void RCMainFrameWebClass::updateLayout()
{
    RCMainFrameSidePanel::updateLayout();
    const bool host = config().isHost();
    show("timing", host);
    show("record", host);
    show("backgroundMusicClass", host);
    if (!host && m_backMusicOnStage) {
        m_backMusicOnStage = false;
        backgroundMusicList().close();
    }
}

void RCMainFrameWebClass::backgroundMusicButtonClickEventHandler(qreal buttonX)
{
    RCBackgroundMusic& list = backgroundMusicList();
    m_backMusicOnStage = !m_backMusicOnStage;
    if (!m_backMusicOnStage)
        return list.close();
    m_musicListX = buttonX;
    list.open();
    placeBackgroundMusicList();
}

// The list stands just above the bottom bar at its button, also when the window changes size. The layer it opens in
// is scaled with the frame in a window narrower than the frame, so the place is taken in the layer's own units.
void RCMainFrameWebClass::placeBackgroundMusicList()
{
    if (!m_backMusicOnStage)
        return;
    RCBackgroundMusic& list = backgroundMusicList();
    if (const QQuickItem* layer = list.parentItem())
        list.setPosition(mapToItem(layer, {m_musicListX, height() - 35 - list.height()}));
}

} // namespace mirvala
