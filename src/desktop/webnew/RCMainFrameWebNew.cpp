#include "desktop/webnew/RCMainFrameWebNew.h"

#include "classroom/chat/RCChatNew.h"
#include "classroom/devices/RCMediaSettingGuide.h"
#include "classroom/dialogs/prompts/ClassControl.h"
#include "classroom/participants/RCUserList.h"
#include "classroom/recording/RCRecordProcessHslider.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/sharing/groups/RCSharingGroupVariants.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/Stage.h"

namespace mirvala {
namespace {

bool isCustomer(const char* edition)
{
    return config().customer == edition;
}

bool isRecordPlayer()
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

} // namespace

void RCMainFrameWebNew::init()
{
    RCMainFrameZivOr::init();
    webNewSkins();
    setTimingLabel(changeToTime(0));
    show("timing", false);
    show("clockGroup", false);
    // The newer theme is built in: there is no style module to load.
}

RCUserListBase* RCMainFrameWebNew::createUserList()
{
    return makeView<RCUserListNew>(this);
}

RCChat* RCMainFrameWebNew::createChat()
{
    return makeView<RCChatNew>(this);
}

RCVideoGroupBase* RCMainFrameWebNew::createVideoGroup()
{
    return makeView<RCVideoGroupWebNew>(this);
}

RCSharingGroupBase* RCMainFrameWebNew::createSharingGroup(const QString& type)
{
    return makeView<RCSharingGroupWebNew>(this, type);
}

// One set for both languages, but for the four main sharing buttons, whose pictures carry words.
void RCMainFrameWebNew::webNewSkins()
{
    const bool chinese = config().language == Config::LANGUAGE_CN;
    setWebNewSkin("docshare", chinese ? "DocShareActionButtonSkin" : "DocShareActionEnglishButtonSkin");
    setWebNewSkin("whiteboard", chinese ? "WhiteboardActionButtonSkin" : "WhiteboardActionEnglishButtonSkin");
    setWebNewSkin("screenshare", chinese ? "ScreenShareActionButtonSkin" : "ScreenShareActionEnglishButtonSkin");
    setWebNewSkin("mediashare", chinese ? "MediaShareActionButtonSkin" : "MediaShareActionEnglishButtonSkin");
    setWebNewSkin("backgroundMusic", "BackgroundMusicButtonSkin");
    setWebNewSkin("polling", "PollingButtonSkin");
    setWebNewSkin("exit", "ExitButtonSkin");
    // The window's own buttons and the join code sit on the light title bar here, not on the classic dark one.
    setWebNewSkin("minDesktop", "MiniDesktopButtonSkin");
    setWebNewSkin("closeDesktop", "QuitDesktopButtonSkin");
    setWebNewSkin("qr", "QRCodeCalloutButtonSkin");
    setWebNewSkin("more", "MoreCalloutButtonSkin");
    setWebNewSkin("record", "CloudRecordButtonSkin");
    setWebNewSkin("setting", "SettingActionButtonSkin");
    setWebNewSkin("timing", "TimingStartButtonSkin");
    setWebNewSkin("quiz", "QuestionnaireButtonSkin");
    setWebNewSkin("localRecord", "LocalRecordButtonSkin");
    setWebNewSkin("classNote", "ClassNoteButtonSkin");
    setWebNewSkin("help", "HelpButtonSkin");
    setWebNewSkin("feedback", "FeedbackButtonSkin");
    setWebNewSkin("about", "AboutButtonSkin");
    setWebNewSkin("hideLeft", "HideLeftToggleButtonSkin");
    setWebNewSkin("hideRight", "HideRightToggleButtonSkin");
    setWebNewSkin("invite", "InviteButtonSkin");
    setWebNewSkin("handup", "HandUpActionButtonSkin");
    setWebNewSkin("search", "SearchButtonSkin");
    setWebNewSkin("seekHelp", "SeekHelpButtonSkin");
    setWebNewSkin("speaker", "SpeakerIconButtonSkin");
    setWebNewSkin("switchWorkspace", "SwitchWorkspaceHostActionButtonSkin");
    setWebNewSkin("videoTitle", "VideoTitleBgSkin");
    setWebNewSkin("workspaceTitle", "VideoTitleBgSkin");
    setWebNewSkin("recordTitle", "RecordTitleBgSkin");
    setWebNewSkin("panelLeft", "PanelLeftBgSkin");
    setWebNewSkin("application", "ApplicationBgNewSkin");
    setWebNewSkin("titleBg", "ApplicationTitleBgSkin");
}

bool RCMainFrameWebNew::quenby() const
{
    return isCustomer(Config::customerQuenby);
}

bool RCMainFrameWebNew::classControlInBar() const
{
    return !isRecordPlayer() && config().enableStartClassButton;
}

int RCMainFrameWebNew::sharingIndent() const
{
    return config().maxVideoChannels == 1 ? 240 : 260;
}

bool RCMainFrameWebNew::leftRuleLong() const
{
    return config().maxVideoChannels == 1 || isRecordPlayer();
}

// ---- Panels ----

// The classic builder runs after the widths are set, so the newer widths go in here, before anything reads them.
void RCMainFrameWebNew::createLeftPanel()
{
    const Config& c = config();
    if (c.maxVideoChannels == 1) {
        m_leftPanelWidth = noneSharing() ? 260 : 240;
        m_rightPanelWidth = 260;
    } else if (c.maxVideoChannels <= 0) {
        m_leftPanelWidth = m_rightPanelWidth = 260;
    } else {
        m_leftPanelWidth = 260;
        m_rightPanelWidth = 240;
    }
    RCMainFrameZivOr::createLeftPanel();
}

void RCMainFrameWebNew::setMainLayout()
{
    // Title, middle and bottom touch the window's edges: the classroom has no side inset here.
}

RCJoinClassLoading* RCMainFrameWebNew::makeJoinClassLoading()
{
    if (loading)
        loading->discard();
    loading = makeView<RCJoinClassLoading>(this);
    emit loadingChanged();
    return loading;
}

void RCMainFrameWebNew::initVideoViewBgForData()
{
    m_videoWindowSkin = "webNew/DataSharingDefaultBgSkin";
    emit arranged();
}

void RCMainFrameWebNew::initVideoViewBgForVideo()
{
    const int channels = config().maxVideoChannels;
    m_videoCenter = false;
    m_videoWindowMaxHeight = channels > 3 ? 362 : channels == 3 ? 271 : channels == 2 ? 361 : 180;
    m_videoWindowSkin = channels > 3    ? "webNew/PanelVideoBgSkin5"
                        : channels == 3 ? "webNew/PanelVideoBgSkin3"
                        : channels == 2 ? "webNew/PanelVideoBgSkin2"
                                        : "webNew/PanelVideoBgSkin";
    emit arranged();
}

void RCMainFrameWebNew::initDataSharingViewBgForData()
{
    m_workspaceSkin = "webNew/DataSharingDefaultBgSkin";
    emit arranged();
}

void RCMainFrameWebNew::initDataSharingViewBgForVideo()
{
    const int channels = config().maxVideoChannels;
    m_videoCenter = true;
    m_workspaceSkin = channels > 3    ? "webNew/DataSharingVideoBgSkin5"
                      : channels == 3 ? "webNew/DataSharingVideoBgSkin3"
                      : channels == 2 ? "webNew/DataSharingVideoBgSkin2"
                                      : "webNew/DataSharingVideoBgSkin";
    emit arranged();
}

// The classic swap first; then this frame's titles, the video window's own ground while it holds the shared view,
// and, for every role, the returning group's title bar and its kind's button.
void RCMainFrameWebNew::switchWindow()
{
    const bool wasInWorkspace = m_isVideoInWorkspaceArea;
    RCMainFrameZivOr::switchWindow();
    if (m_isVideoInWorkspaceArea == wasInWorkspace)
        return;
    if (m_isVideoInWorkspaceArea) {
        setWebNewSkin("videoTitle", "SharingTitleBgSkin");
        m_videoWindowSkin = "webNew/DataSharingDefaultBgInVideoAreaSkin";
    } else {
        setWebNewSkin("videoTitle", "VideoTitleBgSkin");
        if (auto* shown = qobject_cast<RCSharingGroupZivOr*>(property("shownGroup").value<QQuickItem*>()))
            shown->showTitleToolbar();
        if (!currentKind().isEmpty())
            select(currentKind(), true);
    }
    emit arranged();
}

void RCMainFrameWebNew::updateUserNum(int count)
{
    RCMainFrameZivOr::updateUserNum(count);
    m_userCountText = localized("User") + QString("\uFF08%1\uFF09").arg(count);
    emit memberNumChanged();
}

// ---- Roles ----

// A role change, or any change to the user's own roster row: the sync keeps its beat when the host stays host, so
// that rows changing faster than once a second never hold the count back.
void RCMainFrameWebNew::updateLayout()
{
    RCMainFrameZivOr::updateLayout();
    const Config& c = config();
    if (isRecordPlayer())
        return;
    if (c.isHost()) {
        takeKeptClassTime();
        show("clockGroup", false);
        show("timing", c.startClassButtonVisible);
        m_classTimeSilence.stop();
        // The repeats counted so far were of another host's clock: should the role go back, they start again.
        m_classPauseTime = 0;
        showPausingPrompt(false);
        if (!m_timerSync.isRunning())
            m_timerSync.start();
    } else {
        m_timerSync.stop();
        m_timingTimer.stop();
        // The count stops with the role, so the drop-down no longer offers a pause of a class that stands still.
        if (m_classControlDropButtonList)
            m_classControlDropButtonList->holdClass();
        show("clockGroup", c.startClassButtonVisible);
        show("timing", false);
        removeClassControlDropButtonList();
    }
    updateShamLiveList();
}

void RCMainFrameWebNew::online()
{
    RCMainFrameZivOr::online();
    if (m_classPausingPromptOnStage)
        m_classTimeSilence.restart();
}

void RCMainFrameWebNew::offline(const LinkFailure& failure)
{
    RCMainFrameZivOr::offline(failure);
    m_classTimeSilence.stop();
}

// A host may replay recordings to the class: the list of them is asked for again at every layout.
void RCMainFrameWebNew::updateShamLiveList()
{
    const Config& c = config();
    if (!c.isAvailableShamlive)
        return;
    if (c.isHost()) {
        if (!m_recordedFileList) {
            m_recordedFileList = createRCRecordSeekPoints();
            emit arranged();
        }
        send(RCMainFrameEvent::RECORDSEEK_NETXML_INIT);
        return;
    }
    removeRecordListView(c.maxVideoChannels <= 1 ? m_leftColumn : m_rightColumn);
    emit arranged();
    hideRecordHslider();
}

void RCMainFrameWebNew::showShamLiveList()
{
    createRecordListView(config().maxVideoChannels <= 1 ? m_leftColumn : m_rightColumn);
    emit arranged();
}

// ---- The class control ----

// The host's drop-down may still be open when the class ends for him: it would start, pause or end a class that is
// over, and set its clock going again. A pupil's notice of a pause speaks of a class that is over as well.
void RCMainFrameWebNew::prepareForQuit()
{
    RCMainFrameZivOr::prepareForQuit();
    removeClassControlDropButtonList();
    m_classTimeSilence.stop();
    showPausingPrompt(false);
}

void RCMainFrameWebNew::onTimingButtonClickEventHandler(qreal buttonX)
{
    m_log.info("onTimingButtonClickEventHandler");
    select("timing", false);
    if (m_classControlDropButtonListOnStage) {
        removeClassControlDropButtonList();
        return;
    }
    if (!config().isHost())
        return;
    if (!m_classControlDropButtonList) {
        m_classControlDropButtonList = makeView<RCDropdownBorderContainer>(this);
        m_classControlDropButtonList->setObjectName("classControl");
        m_classControlDropButtonList->listen(RCMainFrameEvent::START_CLASS, this, &RCMainFrameWebNew::startClass);
        m_classControlDropButtonList->listen(RCMainFrameEvent::PAUSE_CLASS, this, &RCMainFrameWebNew::pauseClass);
        m_classControlDropButtonList->listen(RCMainFrameEvent::CLOSE_CLASS, this, &RCMainFrameWebNew::closeClass);
    }
    m_classControlDropButtonList->open();
    m_classControlDropButtonListOnStage = true;
    placeClassControlDropButtonList(buttonX);
}

void RCMainFrameWebNew::placeClassControlDropButtonList(qreal buttonX)
{
    if (!m_classControlDropButtonListOnStage || !m_classControlDropButtonList)
        return;
    const QPointF under(buttonX - 10, m_titleGroupHeight);
    if (Stage* stage = Stage::current())
        m_classControlDropButtonList->setPosition(mapToItem(stage->popupLayer(), under));
}

void RCMainFrameWebNew::removeClassControlDropButtonList()
{
    if (!m_classControlDropButtonListOnStage)
        return;
    m_classControlDropButtonListOnStage = false;
    if (m_classControlDropButtonList)
        m_classControlDropButtonList->close();
}

// Start and continue alike: a continue opens the notice page and the host's camera again.
void RCMainFrameWebNew::startClass()
{
    m_log.info("startClass");
    removeClassControlDropButtonList();
    setWebNewSkin("timing", "FinishClassButtonSkin");
    startTiming();
    if (!config().startClassNotify.isEmpty())
        openLink(QUrl(config().startClassNotify));
    send(RCMainFrameEvent::START_CLASS);
}

void RCMainFrameWebNew::pauseClass()
{
    m_log.info("pauseClass");
    removeClassControlDropButtonList();
    m_timingTimer.stop();
    send(RCMainFrameEvent::PAUSE_CLASS);
    setTimingLabel(localized("MainFrameClassPausing"));
    stopRecord();
}

void RCMainFrameWebNew::closeClass()
{
    m_log.info("closeClass");
    removeClassControlDropButtonList();
    showFinishClassPrompt();
}

void RCMainFrameWebNew::updateTiming()
{
    RCMainFrameZivOr::updateTiming();
    keepClassTime(m_timeCount);
}

// A paused count stands still, but its host is still in the class: what is kept is as fresh as the host's presence, so
// that a long break is not taken for a lesson left behind.
void RCMainFrameWebNew::onTimerSync()
{
    RCMainFrameZivOr::onTimerSync();
    if (m_timeCount > 0 && !m_timingTimer.isRunning())
        keepClassTime(m_timeCount);
}

void RCMainFrameWebNew::showPausingPrompt(bool shown)
{
    if (shown == m_classPausingPromptOnStage)
        return;
    m_classPausingPromptOnStage = shown;
    if (shown) {
        if (!m_classPausingPrompt) {
            m_classPausingPrompt = makeView<RCClassPausingPrompt>(this);
            m_classPausingPrompt->setObjectName("classPausingPrompt");
        }
        m_classPausingPrompt->open();
        // A pupil who is being asked something, such as whether to hand in her answers, reads the question first.
        m_classPausingPrompt->lieBeneathModals();
        placePausingPrompt();
    } else if (m_classPausingPrompt) {
        m_classPausingPrompt->close();
    }
}

// The notice is centred over the frame, where the device guide stands too: while the guide is up, the notice stands
// just above it, or below it when there is no room above, so that neither hides the other. In a window too low for
// either, it stands at the edge of the larger room, over no more of the guide than its margin.
void RCMainFrameWebNew::placePausingPrompt()
{
    constexpr qreal GAP = 10;
    RCClassPausingPrompt* notice = m_classPausingPrompt;
    if (!notice || !m_classPausingPromptOnStage)
        return;
    notice->center(this);
    const RCMediaSettingGuide* guide = settingGuide();
    if (!guide || !guide->isOpen() || guide->parentItem() != notice->parentItem())
        return;
    const QRectF guideArea(guide->position(), guide->size());
    if (!guideArea.intersects({notice->position(), notice->size()}))
        return;
    const qreal above = guideArea.top() - GAP - notice->height();
    const qreal below = guideArea.bottom() + GAP;
    const qreal whole = notice->parentItem()->height();
    if (above >= 0)
        notice->setY(above);
    else if (below + notice->height() <= whole)
        notice->setY(below);
    else
        notice->setY(guideArea.top() >= whole - guideArea.bottom() ? 0 : whole - notice->height());
}

void RCMainFrameWebNew::showSettingGuideView()
{
    RCMainFrameZivOr::showSettingGuideView();
    if (QQuickItem* guide = settingGuide(); guide && guide != m_watchedGuide) {
        m_watchedGuide = guide;
        for (const auto moved : {&QQuickItem::yChanged, &QQuickItem::heightChanged})
            connect(guide, moved, this, &RCMainFrameWebNew::placePausingPrompt);
        connect(settingGuide(), &Popup::isOpenChanged, this, &RCMainFrameWebNew::placePausingPrompt);
    }
    placePausingPrompt();
}

// The bar stands on the bottom bar, whose class number it would cover.
void RCMainFrameWebNew::createRecordHsliderPanel(bool recreate)
{
    RCMainFrameZivOr::createRecordHsliderPanel(recreate);
    RCRecordProcessHslider* bar = recordHslider();
    if (!bar || recordPlayer())
        return;
    const qreal y = height() - bottomBarHeight() - bar->height();
    bar->setY(y);
    bar->setFixedY(y);
}

// The host sends its count every second, also while paused: three updates in a row that leave the shown time as it
// was mean a pause. The idle "00:00:00" before the start never counts, and a pause that nobody holds any longer ends
// with the counts.
void RCMainFrameWebNew::followClassTime(int count)
{
    m_timeCount = count;
    m_classTimeSilence.restart();
    const QString shown = changeToTime(m_timeCount);
    if (m_timingLabel != "00:00:00" && m_timingLabel == shown) {
        if (++m_classPauseTime >= 3)
            showPausingPrompt(true);
        return;
    }
    m_classPauseTime = 0;
    showPausingPrompt(false);
    setTimingLabel(shown);
}

} // namespace mirvala
