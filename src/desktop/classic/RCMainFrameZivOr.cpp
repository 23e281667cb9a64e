#include "desktop/classic/RCMainFrameZivOr.h"

#include "classroom/chat/RCChatEvent.h"
#include "classroom/chat/RCChatEx.h"
#include "classroom/devices/RCMediaSetting.h"
#include "classroom/dialogs/FrameDialogs.h"
#include "classroom/dialogs/windows/AboutFeedback.h"
#include "classroom/dialogs/windows/RCInviting.h"
#include "classroom/dialogs/windows/SeekHelp.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "classroom/participants/RCUserList.h"
#include "classroom/participants/RCUserListBase.h"
#include "classroom/quiz/FrameVotes.h"
#include "classroom/recording/RCRecordSeekPoints.h"
#include "classroom/sharing/groups/RCSharingGroupZivOr.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "foundation/Util.h"
#include "meeting/facade/Notifications.h"
#include "protocol/pdu/PduCodes.h"
#include "runtime/LocalStore.h"
#include "runtime/Sleep.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/Stage.h"
#include "toolkit/effects/UIEffects.h"

#include <cmath>

#include <QWindow>

namespace mirvala {
namespace {

// The class's time lives in the host's process. Kept on this computer, it outlives a process that ends in the middle
// of the class, so that the host's next start does not send everybody a clock at nought; closing the class forgets it.
// A class number serves lesson after lesson, and a host may leave one without closing the class: the time is kept
// with the lesson's scheduled beginning and the last moment that its host was in the class, and a later lesson of the
// class, or one whose time is an hour old, begins at nought.
constexpr char CLASS_CLOCKS[] = "classClocks";
constexpr char KEPT_AT[] = "/keptAt";
constexpr qint64 CLASS_CLOCK_LIFE_MS = 60 * 60 * 1000;

QString classClockKey()
{
    const Config& c = config();
    return c.confID && c.userID ? *c.confID + '/' + *c.userID : QString();
}

QString lessonKey(const QString& classClock)
{
    return classClock + "/lesson";
}

// A moment ahead of the computer's clock is as far from now as one behind it: a clock that lost years to a dead battery
// would otherwise hold on to every time kept before, and give the next lesson the last one's.
bool isOver(const LocalStore& clocks, const QString& classClock)
{
    const std::optional<double> keptAt = clocks.number(classClock + KEPT_AT);
    return keptAt && std::abs(double(Clock::epochMillis()) - *keptAt) > double(CLASS_CLOCK_LIFE_MS);
}

/// The store is written at every second of a class, and every class ever left running would stay in it: a time that
/// will never be taken again goes. One without its moment, from an earlier build, may still be taken and stays.
void forgetLessonsOver(LocalStore& clocks)
{
    for (const QString& key : clocks.keys()) {
        if (!key.endsWith(KEPT_AT))
            continue;
        const QString classClock = key.chopped(qsizetype(sizeof(KEPT_AT) - 1));
        if (!isOver(clocks, classClock))
            continue;
        clocks.remove(classClock);
        clocks.remove(lessonKey(classClock));
        clocks.remove(key);
    }
}

bool isCustomer(const char* edition)
{
    return config().customer == edition;
}

} // namespace

const QStringList RCMainFrameZivOr::CONTROLS{
    "docshare",   "whiteboard",   "screenshare",     "mediashare", "webpage",    "video",           "infopage",
    "videoshare", "localRecord",  "backgroundMusic", "classNote",  "record",     "setting",         "more",
    "fullscreen", "quiz",         "polling",         "help",       "feedback",   "about",           "exit",
    "minDesktop", "closeDesktop", "hideLeft",        "hideRight",  "speaker",    "switchWorkspace", "invite",
    "handup",     "search",       "seekHelp",        "timeLabel",  "chatMsgPop", "timing",
};

void RCMainFrameZivOr::init()
{
    // Each key that a map takes for the first time makes Qt build its meta-object anew, so keys go in together.
    QVariantHash hidden;
    for (const QString& control : CONTROLS)
        hidden.insert(control, false);
    m_shows.insert(hidden);
    m_selects.insert(hidden);
    m_placedKinds = {"docshare", "whiteboard", "screenshare", "mediashare", "video"};
    if (isCustomer(Config::customerClass))
        m_placedKinds << "webpage";
    createComponents();
    m_dialogs = new FrameDialogs(*this, [this] { logout(); });
    createVotes();
    applySkins();
    // A class that its host closes is over, in whatever edition: a time kept for it must not come back.
    listen(RCMainFrameEvent::CLOSE_CLASS, this, [this] { keepClassTime(std::nullopt); });

    // What the frame does once it exists: its cursors, the page's calls, and the record player's bar.
    loadCursorImg();
    if (page().available()) {
        page().addCallback("fullscreenState",
                           [this](const QVariantList&) { m_log.info("js call:enter full screen state"); });
        page().addCallback("normalState", [this](const QVariantList&) { select("fullscreen", false); });
        page().addCallback("logout", [this](const QVariantList& arguments) {
            logout(!arguments.isEmpty() && arguments.first().toBool());
        });
        page().callIfAvailable(m_log, "flashReady");
    } else {
        m_log.error("creationCompleteHandler, the hosting page's bridge is unavailable");
    }
    if (config().clientType == Config::CT_RECORDPLAYER)
        showRecordHslider();
}

void RCMainFrameZivOr::createComponents()
{
    const Config& c = config();
    m_userlist = createUserList();
    if (c.clientType == Config::CT_RECORDPLAYER || (c.isAvailableShamlive && c.isHost())) {
        m_recordedFileList = createRCRecordSeekPoints();
        listenForRecordData();
    }
    m_chat = createChat();
    if (m_chat) {
        m_chat->listen(RCChatEvent::RECEIVED_CHANGE_MODE_EVENT, this, &RCMainFrameZivOr::onReceivedChangeMode);
        // Qt asks no permission for a device, so the device settings take the place of a privacy panel.
        m_chat->listen(RCChatEvent::SHOW_SETTINGS, this, &RCMainFrameZivOr::settingButtonClickEventHandler);
        m_chat->listen(RCChat::SHOW_HISTORY, this, [this] {
            chatHistoryButtonClickEventHandler();
            return Reply::Consume;
        });
    }
    m_videoGroup = createVideoGroup();
    m_screenshare = createSharingGroup(SharingComType::screen);
    m_docshare = createSharingGroup(SharingComType::document);
    m_whiteboard = createSharingGroup(SharingComType::whiteboard);
    m_webpage = createSharingGroup(SharingComType::browser);
    m_infopage = createSharingGroup(SharingComType::info);
    m_mediashare = createSharingGroup(SharingComType::media);
    m_videoshare = createSharingGroup(SharingComType::video);
}

RCUserListBase* RCMainFrameZivOr::createUserList()
{
    return makeView<RCUserList>(this);
}

RCChat* RCMainFrameZivOr::createChat()
{
    return makeView<RCChatEx>(this);
}

RCVideoGroupBase* RCMainFrameZivOr::createVideoGroup()
{
    return makeView<RCVideoGroupZivOr>(this);
}

RCSharingGroupBase* RCMainFrameZivOr::createSharingGroup(const QString& type)
{
    return makeView<RCSharingGroupZivOr>(this, type);
}

RCRecordSeekPoints* RCMainFrameZivOr::createRCRecordSeekPoints()
{
    return makeView<RCRecordSeekPoints>(this);
}

bool RCMainFrameZivOr::english() const
{
    return config().language != Config::LANGUAGE_CN;
}

bool RCMainFrameZivOr::isDesktop() const
{
    return Util::isAirPlatform();
}

bool RCMainFrameZivOr::recordPlayer() const
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

int RCMainFrameZivOr::toolBarHeight() const
{
    return Config::ToolBarHeight();
}

QString RCMainFrameZivOr::copyright() const
{
    return config().copyright;
}

QString RCMainFrameZivOr::meetingIDText() const
{
    return m_meetingIDLabel.isEmpty() ? localized("MeetingID") + textOrNull(config().confID) : m_meetingIDLabel;
}

QQuickItem* RCMainFrameZivOr::videoItem() const
{
    return m_videoGroup;
}

QQuickItem* RCMainFrameZivOr::chatItem() const
{
    return m_chat;
}

QQuickItem* RCMainFrameZivOr::userListItem() const
{
    return m_userlist;
}

QQuickItem* RCMainFrameZivOr::recordListItem() const
{
    return reinterpret_cast<QQuickItem*>(m_recordedFileList);
}

void RCMainFrameZivOr::setSkin(const QString& control, const QString& chinese, const QString& english)
{
    m_skins.insert(control, classicSkin(chinese, english));
}

QString RCMainFrameZivOr::classicSkin(const QString& chinese, const QString& english) const
{
    return "classic/" + (this->english() && !english.isEmpty() ? english : chinese);
}

// The captioned skins come in a Chinese and an English set; the texts themselves always come from the bundle. They go
// into the map together, as its keys are new.
void RCMainFrameZivOr::applySkins()
{
    m_skins.insert(QVariantHash{
        {"docshare", classicSkin("DocShareActionButtonSkin", "DocShareActionEnglishButtonSkin")},
        {"whiteboard", classicSkin("WhiteboardActionButtonSkin", "WhiteboardActionEnglishButtonSkin")},
        {"screenshare", classicSkin("ScreenShareActionButtonSkin", "ScreenShareActionEnglishButtonSkin")},
        {"mediashare", classicSkin("MediaShareActionButtonSkin", "MediaShareActionEnglishButtonSkin")},
        {"video", "shared/VideoActionButtonSkin"},
        {"webpage", classicSkin("WebpageActionButtonSkin")},
        {"infopage", classicSkin("InfopageActionButtonSkin")},
        {"videoshare", classicSkin("VideoShareActionButtonSkin")},
        {"classNote", classicSkin("ClassNoteButtonSkin", "ClassNoteEnglishButtonSkin")},
        {"record", classicSkin("RecordButtonSkin", "RecordEnglishButtonSkin")},
        {"setting", classicSkin("SettingActionButtonSkin", "SettingActionEnglishButtonSkin")},
        {"more", classicSkin("MoreCalloutButtonSkin", "MoreCalloutEnglishButtonSkin")},
        {"backgroundMusic", classicSkin("BackgroundMusicButtonSkin", "BackgroundMusicEnglishButtonSkin")},
        {"localRecord", classicSkin("LocalRecordButtonSkin")},
        {"timing", classicSkin("TimingStartButtonSkin")},
        {"recordTitle", classicSkin("RecordTitleBgSkin", "RecordTitleEnglishBgSkin")},
        {"fullscreen", classicSkin("FullScreenTextActionButtonSkin")},
        {"polling", classicSkin("PollingButtonSkin", "PollingEnglishButtonSkin")},
        {"quiz", classicSkin("QuizButtonSkin", "QuizEnglishButtonSkin")},
        {"help", classicSkin("HelpButtonSkin", "HelpEnglishButtonSkin")},
        {"feedback", classicSkin("FeedbackButtonSkin", "FeedbackEnglishButtonSkin")},
        {"about", classicSkin("AboutButtonSkin", "AboutEnglishButtonSkin")},
        {"exit", classicSkin("ExitButtonSkin", "ExitEnglishButtonSkin")},
        {"minDesktop", classicSkin("MiniDesktopButtonSkin")},
        {"closeDesktop", classicSkin("QuitDesktopButtonSkin")},
        {"hideLeft", classicSkin("HideLeftToggleButtonSkin")},
        {"hideRight", classicSkin("HideRightToggleButtonSkin")},
        {"speaker", classicSkin("SpeakerToggleButtonSkin")},
        {"switchWorkspace", classicSkin("SwitchWorkspaceButtonSkin")},
        {"handup", classicSkin("HandUpToggleButtonSkin")},
        {"search", classicSkin("SearchToggleButtonSkin")},
        {"userListTitle", classicSkin("UserListTitleBgSkin", "UserListTitleEnglishBgSkin")},
        {"chatTitle", classicSkin("ChatTitleBgSkin", "ChatTitleEnglishBgSkin")},
        {"videoTitle", classicSkin("VideoTitleBgSkin", "VideoTitleEnglishBgSkin")},
        // Over the video once it fills the middle; the video window then names the content that it holds.
        {"workspaceTitle", classicSkin("VideoTitleBgSkin", "VideoTitleEnglishBgSkin")},
        {"panelLeft", classicSkin("PanelLeftBgSkin")},
        {"application", "shared/ApplicationBgSkin"},
        {"invite", "shared/InviteButtonSkin"},
        {"qr", "shared/QRCodeCalloutButtonSkin"},
        {"seekHelp", "shared/SeekHelpButtonSkin"},
        {"chatMsgPopupBg", "shared/ChatMsgPopupBg"},
        {"chatMsgPopupLabel", "shared/ChatMsgPopupLabel"},
    });
}

// ---- Joining ----

void RCMainFrameZivOr::showScreen(const QString& screen)
{
    m_screen = screen;
    emit screenChanged();
}

void RCMainFrameZivOr::setStatusText(const QString& key)
{
    m_statusText = localized(key);
    emit statusChanged();
}

void RCMainFrameZivOr::showLoginView()
{
    m_log.info("showLoginView");
    clearView();
    loadLoginTopLogo();
    const Config& c = config();
    m_loginView = makeView<ClassicLoginView>(this, !c.passwordVerified);
    m_loginView->listen(ClassicLoginView::CONFIRM, this, &RCMainFrameZivOr::confirm);
    connect(this, &RCMainFrameBase::logosChanged, m_loginView,
            [this, view = m_loginView.data()] { view->setLogo(property("loginTopLogo").value<QImage>()); });
    // A name of blanks would hide the field's prompt and be refused anyway.
    if (!c.userName.trimmed().isEmpty())
        m_loginView->setName(c.userName);
    showScreen("login");
    // A verified launch with a name goes straight on; one whose name is too long waits for another.
    if (c.passwordVerified && !c.userName.isEmpty())
        m_loginView->confirm();
}

void RCMainFrameZivOr::confirm(const LoginEntry& entry)
{
    if (!verifyPassword(entry.password)) {
        m_loginView->refuse(localized(config().isHost() ? "EnterHostPasswordAgain" : "EnterAttendeePasswordAgain"));
        return;
    }
    config().userName = entry.name;
    config().userPasswordEnter = entry.password;
    showConnectingServerView();
}

bool RCMainFrameZivOr::verifyPassword(const QString& text) const
{
    const Config& c = config();
    if (c.passwordVerified)
        return true;
    const auto matches = [&](const QString& key) { return key.isEmpty() || key == text; };
    return (c.isHost() && matches(c.hostKey.value_or(""))) || (c.isPresenter() && matches(c.presenterKey)) ||
           (c.isAssistant() && matches(c.assistantKey)) || (c.isNormal() && matches(c.userKey));
}

void RCMainFrameZivOr::clearView()
{
    if (m_loginView)
        std::exchange(m_loginView, nullptr)->discard();
    showScreen("");
}

void RCMainFrameZivOr::showConnectingServerView()
{
    m_log.info("showConnectingServerView");
    clearView();
    setStatusText("StatusConnectting");
    showScreen("connecting");
    if (!verifyPassword(config().userPasswordEnter))
        return setStatusText("EnterHostPasswordAgain");
    if (config().getParamFromPortal)
        loadXMLConfig().start();
    else
        send(RCMainFrameEvent::LOG_IN);
}

void RCMainFrameZivOr::meetingNotFound()
{
    setStatusText("mobileMeetingNotExit");
}

void RCMainFrameZivOr::joinConferenceFailed(int error)
{
    setStatusText(error == RET_FULL_CAPACITY ? "StatusFullCapacity" : "StatusJoinFailed");
}

void RCMainFrameZivOr::showMainframeView()
{
    if (m_isAssembled) {
        m_log.info("showMainframeView, return");
        return;
    }
    m_isAssembled = true;
    if (hasClassLogo())
        loadClassLogo();
    clearView();
    createAllPanels();
    setMainStyle();
    setMainLayout();
    showScreen("classroom");
    startClassWatch();
    sendRecordReportsLeft();
    sendRecordActionsLeft();
}

void RCMainFrameZivOr::startClassWatch()
{
    const Config& c = config();
    if (c.classPrompt && !isCustomer(Config::customerZendry))
        createTimecontrol();
    if (c.clientType == Config::CT_LIVEEDUCATION)
        m_deviceCheck.start();
}

void RCMainFrameZivOr::showWaitLoading(const LoadingNotice& notice)
{
    if (!m_dynamicLoading) {
        m_dynamicLoading = makeView<DynamicLoading>(this, notice.size, notice.width, 2000);
        m_dynamicLoading->setObjectName("dynamicLoading");
        m_dynamicLoading->popUp(this);
        m_dynamicLoading->styleText(20, QColor(0x4D5D69), true);
    }
    m_dynamicLoading->setText(notice.text);
}

// A close that is due keeps its time when the text changes meanwhile.
void RCMainFrameZivOr::hideWaitLoading(const LoadingNotice& notice)
{
    if (!m_dynamicLoading)
        return;
    if (!notice.text.isEmpty())
        m_dynamicLoading->setText(notice.text);
    if (!m_loadingClose.isRunning())
        m_loadingClose.restart(notice.delay);
}

void RCMainFrameZivOr::errorLoading()
{
    if (m_dynamicLoading)
        m_dynamicLoading->setText(localized("mobileLoadError"));
}

void RCMainFrameZivOr::online()
{
    RCMainFrameBase::online();
    m_tips.insert("onlineStatus", localized("Online"));
}

void RCMainFrameZivOr::offline(const LinkFailure& failure)
{
    RCMainFrameBase::offline(failure);
    m_log.info("offline, " + failure.error);
    // What was asked for before the link went may never come.
    m_tabsAskedFor.clear();
    m_tips.insert("onlineStatus", localized("Offline"));
    setStatusText("StatusConnecting");
}

// ---- Assembly ----

bool RCMainFrameZivOr::noneSharing() const
{
    const Config& c = config();
    return !c.whiteboardModule && !c.docModule && !c.screenModule && !c.mediaModule;
}

void RCMainFrameZivOr::createAllPanels()
{
    Config& c = config();
    if (m_chat)
        m_chat->setMode(RCChatEvent::HOST_MODE);
    if (c.isHost() || c.isPresenter() || c.isAssistant())
        c.authority = 255;

    if (c.maxVideoChannels == 1) {
        m_leftPanelWidth = noneSharing() ? 260 : 255;
        m_rightPanelWidth = 260;
    } else if (c.maxVideoChannels <= 0) {
        m_leftPanelWidth = m_rightPanelWidth = 260;
    } else {
        m_leftPanelWidth = 260;
        m_rightPanelWidth = 250;
    }
    m_log.info(QString("createAllPanels, host:%1").arg(c.isHost() ? "true" : "false"));
    showControls();
    createLeftPanel();
    createDataSharingViews();
    createRightPanel();
    emit arranged();
    updateLayout();
}

void RCMainFrameZivOr::showControls()
{
    const Config& c = config();
    const bool isQuenby = isCustomer(Config::customerQuenby);
    const bool isTiblo = isCustomer(Config::customerTiblo);
    const bool isRecordPlayer = c.clientType == Config::CT_RECORDPLAYER;
    // The title bar: sharing buttons, class buttons, the more menu and the window's own buttons.
    for (const char* kind : {"docshare", "whiteboard", "screenshare", "mediashare"})
        show(kind, true);
    show("webpage", isCustomer(Config::customerClass));
    show("localRecord", c.supportLocalRecord && !isRecordPlayer && !isTiblo && !isQuenby);
    show("classNote", !isQuenby || !c.isHost());
    show("record", !isRecordPlayer && !isTiblo && c.isHost());
    show("setting", !isRecordPlayer);
    show("more", true);
    for (const char* entry : {"quiz", "help", "feedback", "about", "exit"})
        show(entry, true);
    show("polling", c.isHost());
    show("minDesktop", isDesktop());
    show("closeDesktop", isDesktop());
    show("hideLeft", true);
    show("speaker", true);
    show("switchWorkspace", !noneSharing());
    show("invite",
         !isCustomer(Config::customerTiblo) && !isCustomer(Config::customerDalmek) && (c.isHost() || c.isPresenter()));
    show("handup", !c.isHost() && !c.isPresenter() && !c.isInvisible());
    select("handup", true);
    show("search", true);
    show("seekHelp", (!c.qqNumber.isEmpty() && ContactLinks::messengerOpens()) || !c.phoneNumber.isEmpty());
    // The phone's way into this class, for a pupil who holds a phone to the screen.
    m_qrCodeImg = createQRCode(c.portalUrl("/mobile/").toString() + "?id=" + textOrNull(c.confID));
    show("qr", true);
}

void RCMainFrameZivOr::createLeftPanel()
{
    const Config& c = config();
    m_leftColumn.clear();
    if (c.maxVideoChannels == 1 && c.enableVideo && !noneSharing())
        m_leftColumn << "video";
    if (c.clientType == Config::CT_RECORDPLAYER)
        createRecordListView(m_leftColumn);
    else
        m_leftColumn << "userList";
    if (c.maxVideoChannels >= 2)
        m_leftColumn << "chat";
    m_userListMaxHeight = c.maxVideoChannels >= 2 ? 240 : 0;
    initVideoViewBgForVideo();
}

void RCMainFrameZivOr::createRightPanel()
{
    const Config& c = config();
    m_rightColumn.clear();
    if (c.maxVideoChannels <= 1)
        m_rightColumn << "chat";
    else if (c.enableVideo && !noneSharing())
        m_rightColumn << "video";
    show("hideRight", !m_rightColumn.isEmpty());
}

void RCMainFrameZivOr::createDataSharingViews()
{
    auto* videos = qobject_cast<RCVideoGroupZivOr*>(m_videoGroup);
    if (noneSharing()) {
        initDataSharingViewBgForVideo();
        if (videos)
            videos->maxLayout(enlargedVideoHeight());
        return;
    }
    if (videos)
        videos->normalLayout();
    initDataSharingViewBgForData();
    listenToGroups();
}

// While the video fills the middle, the content in the video window goes without its title bar. A kind that the class
// turns to meanwhile goes the same way, and the one it replaces gets its bar back, or that kind would come back later
// with neither its list of tabs nor its tools.
void RCMainFrameZivOr::showGroup(RCSharingGroupBase* group)
{
    if (m_shownGroup == group)
        return;
    if (m_isVideoInWorkspaceArea) {
        if (auto* left = qobject_cast<RCSharingGroupZivOr*>(m_shownGroup.data()))
            left->showTitleToolbar();
        if (auto* coming = qobject_cast<RCSharingGroupZivOr*>(group))
            coming->hideTitleToolbar();
    }
    m_shownGroup = group;
    emit shownGroupChanged();
}

void RCMainFrameZivOr::initVideoViewBgForData()
{
    m_videoWindowSkin = "classic/DataSharingDefaultBgSkin";
    emit arranged();
}

void RCMainFrameZivOr::initVideoViewBgForVideo()
{
    const int channels = config().maxVideoChannels;
    m_videoCenter = false;
    const bool en = english();
    if (channels > 3) {
        m_videoWindowMaxHeight = 410;
        m_videoWindowSkin = en ? "classic/PanelVideoEnglishBgSkin5" : "classic/PanelVideoBgSkin5";
    } else if (channels == 3) {
        m_videoWindowMaxHeight = 320;
        m_videoWindowSkin = en ? "classic/PanelVideoEnglishBgSkin3" : "classic/PanelVideoBgSkin3";
    } else if (channels == 2) {
        m_videoWindowMaxHeight = 410;
        m_videoWindowSkin = en ? "classic/PanelVideoEnglishBgSkin2" : "classic/PanelVideoBgSkin2";
    } else {
        m_videoWindowMaxHeight = 190;
        m_videoWindowSkin = "classic/PanelVideoBgSkin";
    }
    emit arranged();
}

void RCMainFrameZivOr::initDataSharingViewBgForData()
{
    m_workspaceSkin = "classic/DataSharingDefaultBgSkin";
    emit arranged();
}

void RCMainFrameZivOr::initDataSharingViewBgForVideo()
{
    const int channels = config().maxVideoChannels;
    m_videoCenter = true;
    m_workspaceSkin = channels > 3    ? "classic/DataSharingVideoBgSkin5"
                      : channels == 3 ? "classic/DataSharingVideoBgSkin3"
                      : channels == 2 ? "classic/DataSharingVideoBgSkin2"
                                      : "classic/DataSharingVideoBgSkin";
    emit arranged();
}

void RCMainFrameZivOr::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    RCMainFrameBase::geometryChange(geometry, previous);
    if (geometry.size() == previous.size() || !m_isAssembled)
        return;
    m_log.info(QString("mainFrameReSizeEventHandler, old(%1:%2), new(%3:%4)")
                   .arg(previous.width())
                   .arg(previous.height())
                   .arg(geometry.width())
                   .arg(geometry.height()));
    if (geometry.height() > previous.height())
        hideChromeSettingHelp();
    if (recordHslider())
        createRecordHsliderPanel(false);
    placeBackgroundMusicList();
}

// ---- Roles ----

void RCMainFrameZivOr::updateLayout()
{
    m_log.debug("updateLayout");
    const Config& c = config();
    m_dialogs->followRole();
    if (m_userlist)
        m_userlist->followRole();
    // Also in the edition that leaves its controls as they were built: a vote or quiz that ran before is hers to end.
    if (c.isHost())
        m_votes->hostRoleGained();
    if (isCustomer(Config::customerZendry) && !c.isInvisible())
        return;
    closeUploadStyleChooser();

    if (c.isHost() || c.isPresenter()) {
        presenterViewPort();
        show("localRecord", c.supportLocalRecord && !isCustomer(Config::customerTiblo));
    } else {
        normalViewPort();
        show("localRecord", false);
        stopLocalRecord();
    }

    if (c.isHost()) {
        show("record", c.recordVisible && !isCustomer(Config::customerTiblo));
        show("invite", !isCustomer(Config::customerDalmek) && !isCustomer(Config::customerTiblo));
        show("handup", false);
        show("polling", true);
        show("quiz", true);
    } else {
        show("record", false);
        show("invite", false);
        // Nobody sees an observer's row, so a hand raised there would be up for nobody but the observer.
        show("handup", !c.isInvisible());
        show("polling", false);
        show("quiz", false);
        m_votes->hostRoleLost();
    }
}

void RCMainFrameZivOr::presenterViewPort()
{
    m_log.debug("presenterViewPort");
    for (RCSharingGroupBase* group : {m_screenshare, m_docshare, m_whiteboard, m_webpage, m_infopage, m_mediashare}) {
        if (group)
            group->presenterViewPort();
    }
    if (!m_isVideoInWorkspaceArea) {
        const Config& c = config();
        show("whiteboard", c.whiteboardModule);
        show("docshare", c.docModule);
        show("screenshare", c.screenModule);
        show("mediashare", c.mediaModule);
        show("webpage", isCustomer(Config::customerClass));
    }
    if (m_chat)
        m_chat->presenterViewPort();
    showClassModeButton(true);
}

void RCMainFrameZivOr::normalViewPort()
{
    m_log.debug("normalViewPort");
    show("record", false);
    show("invite", false);
    for (RCSharingGroupBase* group : {m_screenshare, m_docshare, m_whiteboard, m_webpage, m_infopage, m_mediashare}) {
        if (group)
            group->normalViewPort();
    }
    // The class edition's web-page button goes with the others: a pupil shares no page, and his press only showed him
    // an empty one.
    for (const char* kind : {"whiteboard", "docshare", "screenshare", "mediashare", "webpage"})
        show(kind, false);
    if (m_chat)
        m_chat->normalViewPort();
    showClassModeButton(false);
}

// Settings already made follow the role even while they are open; those made later take it when they open.
void RCMainFrameZivOr::showClassModeButton(bool shown)
{
    if (RCMediaSetting* made = madeSettings())
        made->setClassModeButtonVisible(shown);
}

void RCMainFrameZivOr::setBackGroundMusicButtonLayout(bool presenterExists)
{
    const Config& c = config();
    const bool shown = c.isPresenter() || (c.isHost() && !presenterExists);
    show("backgroundMusic", shown);
    if (!shown && m_backMusicOnStage) {
        m_backMusicOnStage = false;
        backgroundMusicList().close();
    }
}

void RCMainFrameZivOr::bgMusicButtonClickEventHandler()
{
    RCBackgroundMusic& list = backgroundMusicList();
    m_backMusicOnStage = !m_backMusicOnStage;
    if (!m_backMusicOnStage)
        return list.close();
    list.open();
    placeBackgroundMusicList();
}

// An open list keeps to the frame's right side when the window changes size.
void RCMainFrameZivOr::placeBackgroundMusicList()
{
    if (m_backMusicOnStage)
        backgroundMusicList().setPosition({width() - 415, 35});
}

void RCMainFrameZivOr::helpButtonClickEventHandler()
{
    openLink(QUrl(config().helpsite), this);
}

void RCMainFrameZivOr::updateUserNum(int count)
{
    m_memberNum = QString("\uFF08%1\uFF09").arg(count);
    emit memberNumChanged();
    if (m_userlist)
        m_userlist->updateUserNum(count);
}

// The badge stands in for a chat that a folded right column hides: in a class of one camera or none, and in a frame
// whose column holds the chat whatever the cameras.
void RCMainFrameZivOr::chatMessageReceived()
{
    ++m_messageNum;
    show("chatMsgPop", m_rightFolding && m_rightColumn.contains("chat"));
    emit unreadChanged();
}

void RCMainFrameZivOr::openUnreadChat()
{
    show("chatMsgPop", false);
    m_messageNum = 0;
    emit unreadChanged();
    if (m_rightFolding)
        foldColumn(false, false);
}

void RCMainFrameZivOr::showHandDown()
{
    select("handup", true);
}

void RCMainFrameZivOr::toggleHand()
{
    const bool raising = isSelected("handup");
    if (send(raising ? RCMainFrameEvent::HAND_UP : RCMainFrameEvent::HAND_DOWN).vetoed)
        return;
    select("handup", !raising);
    if (raising)
        detectDevicePrivacy();
}

void RCMainFrameZivOr::setDeviceToggle(const QString& control, bool open)
{
    select(control, open);
    const bool isCamera = control == "camera";
    m_tips.insert(control, localized(QString(open ? "Close" : "Open") + (isCamera ? "SelfCamera" : "SelfMic")));
}

// The toggle shows the wish at once; what the class confirms sets it again.
void RCMainFrameZivOr::toggleCamera()
{
    const bool opening = !isSelected("camera");
    setDeviceToggle("camera", opening);
    send(opening ? RCMainFrameEvent::OPEN_CAMERA : RCMainFrameEvent::CLOSE_CAMERA);
}

void RCMainFrameZivOr::toggleMicrophone()
{
    const bool opening = !isSelected("micAction");
    setDeviceToggle("micAction", opening);
    send(opening ? RCMainFrameEvent::OPEN_MIC : RCMainFrameEvent::CLOSE_MIC);
}

void RCMainFrameZivOr::applyMediaSetting(const char* action)
{
    mediaSettings().action = action;
    if (m_videoGroup)
        m_videoGroup->updateSettings();
    // Settings left open beside the frame show the level in force.
    if (RCMediaSetting* made = madeSettings())
        made->showLevelsInForce();
}

// The volume that comes back is the one the user had, from the settings or wherever else it was chosen.
void RCMainFrameZivOr::toggleSpeaker()
{
    endMutesAChoiceEnded();
    RCMediaSettings& media = mediaSettings();
    const bool muting = !isSelected("speaker");
    select("speaker", muting);
    if (muting) {
        m_lastSpeakerVolume = media.speakerVolume;
        media.speakerVolume = 0;
        media.mutedSpeakerVolume = m_lastSpeakerVolume;
    } else {
        media.speakerVolume = m_lastSpeakerVolume;
        media.mutedSpeakerVolume.reset();
    }
    applyMediaSetting(RCMediaSettings::SET_SPEAKER_VOLUME);
}

void RCMainFrameZivOr::toggleMicrophoneMute()
{
    endMutesAChoiceEnded();
    RCMediaSettings& media = mediaSettings();
    const bool muting = !isSelected("mic");
    select("mic", muting);
    m_tips.insert("mic", localized(muting ? "UnmuteSelfMic" : "MuteSelfMic"));
    if (muting) {
        m_lastMicVolume = media.micGain;
        media.micGain = 0;
        media.mutedMicGain = m_lastMicVolume;
    } else {
        media.micGain = m_lastMicVolume;
        media.mutedMicGain.reset();
    }
    applyMediaSetting(RCMediaSettings::SET_MICROPHONE_GAIN);
}

// A volume or gain chosen in the settings during a mute ends it: the sound plays and is sent again, so the toggles
// say so, and a later click mutes rather than bringing back the volume from before.
void RCMainFrameZivOr::followChosenVolumes()
{
    if (!settings().isOpen())
        endMutesAChoiceEnded();
}

// Also on a press of a toggle while the settings are still open: the press mutes what was chosen there, and the
// volume from before the mute does not come back over it.
void RCMainFrameZivOr::endMutesAChoiceEnded()
{
    const RCMediaSettings& media = mediaSettings();
    if (isSelected("speaker") && media.speakerVolume > 0)
        select("speaker", false);
    if (isSelected("mic") && !media.mutedMicGain) {
        select("mic", false);
        m_tips.insert("mic", localized("MuteSelfMic"));
    }
}

void RCMainFrameZivOr::chatHistoryButtonClickEventHandler()
{
    if (!m_chat)
        return;
    const bool onTheRight = config().maxVideoChannels == 1;
    RCChatHistory* history = RCChatHistory::openFor(
        *m_chat, m_chatHistory, onTheRight ? std::nullopt : std::optional<qreal>(m_rightPanelWidth));
    // Beside the chat, 65 below the top of its title bar, sliding in from the frame's edge. On the right it comes to
    // rest against that edge, whole: what stood beyond it would be cut off by the window.
    QQuickItem* layer = history->parentItem();
    if (!layer)
        return;
    const auto place = [this, layer, onTheRight, shown = QPointer(history)] {
        const QPointF chatTop = m_chat ? m_chat->mapToItem(layer, QPointF(0, 0)) : QPointF();
        const qreal frameLeft = mapToItem(layer, QPointF(0, 0)).x();
        const qreal frameRight = mapToItem(layer, QPointF(width(), 0)).x();
        const qreal wide = shown ? shown->width() : 0;
        return QPointF(onTheRight ? frameRight - wide : frameLeft, chatTop.y() - toolBarHeight() + 65);
    };
    constexpr qreal SLIDE = 257;
    const QPointF to = place();
    const qreal from = onTheRight ? to.x() + history->width() : to.x() - SLIDE;
    history->setPosition({from, to.y()});
    UIEffects::moveEffect(history, from, to.x(), to.y(), to.y(), 1000ms, [history = QPointer(history), place] {
        if (history)
            history->keepPlaced(place);
    });
}

void RCMainFrameZivOr::settingButtonClickEventHandler()
{
    connect(&settings(), &Popup::isOpenChanged, this, &RCMainFrameZivOr::followChosenVolumes, Qt::UniqueConnection);
    settings().setClassModeButtonVisible(config().isHost() || config().isPresenter());
    settings().setDefault();
    settings().open();
    settings().center(this);
    settings().takeKeysOnChosenTab();
}

void RCMainFrameZivOr::toggleSearch()
{
    const bool searching = !isSelected("search");
    select("search", searching);
    if (m_userlist)
        m_userlist->showSearch(searching);
}

void RCMainFrameZivOr::toggleColumn(bool left)
{
    foldColumn(left, !isSelected(left ? "hideLeft" : "hideRight"));
}

// The column slides out while the workspace keeps its size, and the workspace takes the room once, at the end: a
// document or a picture is not laid out again for every step of the slide.
void RCMainFrameZivOr::foldColumn(bool left, bool folded)
{
    const bool holdsContent = !(left ? m_leftColumn : m_rightColumn).isEmpty();
    if (!holdsContent)
        return;
    select(left ? "hideLeft" : "hideRight", folded);
    // The history stands beside the chat: left behind a folded column it would hang over the content.
    if (folded && m_chatHistory && (left ? m_leftColumn : m_rightColumn).contains("chat"))
        m_chatHistory->close();
    Timer& fold = left ? m_leftFold : m_rightFold;
    (left ? m_leftFolding : m_rightFolding) = folded;
    if (folded) {
        fold.restart();
    } else {
        fold.stop();
        (left ? m_leftFolded : m_rightFolded) = false;
        if (!left)
            show("chatMsgPop", false);
    }
    if (recordHslider())
        createRecordHsliderPanel(false);
    emit arranged();
}

void RCMainFrameZivOr::finishFold(bool left)
{
    (left ? m_leftFolded : m_rightFolded) = true;
    // The badge counts from here what the folded column hides, also in a class without cameras, whose chat stands there
    // too and shows the badge at its next line.
    if (!left) {
        m_messageNum = 0;
        if (config().maxVideoChannels == 1)
            show("chatMsgPop", true);
        emit unreadChanged();
    }
    emit arranged();
}

void RCMainFrameZivOr::toggleDataShareGroupMax()
{
    if (m_clickTimer.isRunning()) {
        m_clickTimer.stop();
        dataShareGroupMax();
    } else {
        m_clickTimer.start();
    }
}

void RCMainFrameZivOr::dataShareGroupMax()
{
    if (m_videoCenter || config().isFitMode)
        return;
    const bool anyShown = (!m_leftFolding && !m_leftColumn.isEmpty()) || (!m_rightFolding && !m_rightColumn.isEmpty());
    foldColumn(true, anyShown);
    foldColumn(false, anyShown);
}

// ---- The video and the content change places ----

bool RCMainFrameZivOr::canSwap() const
{
    return m_isAssembled && !noneSharing() && (m_leftColumn.contains("video") || m_rightColumn.contains("video"));
}

// With two channels each picture takes half the free width, at 4:3.
qreal RCMainFrameZivOr::enlargedVideoHeight() const
{
    if (config().maxVideoChannels != 2)
        return 720;
    return (width() - m_leftPanelWidth - m_rightPanelWidth - 20 - 60) / 2 / 4 * 3;
}

void RCMainFrameZivOr::switchWindow()
{
    if (!canSwap())
        return;
    const Config& c = config();
    auto* videos = qobject_cast<RCVideoGroupZivOr*>(m_videoGroup);
    auto* shown = qobject_cast<RCSharingGroupZivOr*>(m_shownGroup.data());
    m_isVideoInWorkspaceArea = !m_isVideoInWorkspaceArea;
    if (m_isVideoInWorkspaceArea) {
        setSkin("videoTitle", "SharingTitleBgSkin", "SharingTitleEnglishBgSkin");
        initVideoViewBgForData();
        initDataSharingViewBgForVideo();
        if (shown)
            shown->hideTitleToolbar();
        if (videos)
            videos->maxLayout(enlargedVideoHeight());
        for (const char* button : {"video", "docshare", "whiteboard", "screenshare", "mediashare", "videoshare"})
            show(button, false);
        show("video", true);
        select("video", true);
    } else {
        setSkin("videoTitle", "VideoTitleBgSkin", "VideoTitleEnglishBgSkin");
        initVideoViewBgForVideo();
        initDataSharingViewBgForData();
        select("video", false);
        show("video", false);
        // The group's title bar went for every role, and a pupil's page, zoom and save buttons with it: it comes back
        // for every role too, with the tools that each may use.
        if (shown)
            shown->showTitleToolbar();
        if (c.isHost() || c.isPresenter()) {
            show("videoshare", true);
            show("docshare", c.docModule);
            show("whiteboard", c.whiteboardModule);
            show("screenshare", c.screenModule);
            show("mediashare", c.mediaModule);
            if (!m_currentKind.isEmpty())
                select(m_currentKind, true);
        }
        if (videos)
            videos->normalLayout();
    }
    emit arranged();
}

void RCMainFrameZivOr::switchWorkspaceButtonClickEventHandler()
{
    switchWindow();
    if (config().isHost())
        send(RCMainFrameEvent::SWITCH_VIDEO_SHARE,
             nameOf(m_isVideoInWorkspaceArea ? RCMainFrameEvent::MOVE_SHARE_TO_VIDEOWINDOW
                                             : RCMainFrameEvent::MOVE_VIDEO_TO_VIDEOWINDOW));
}

// A swap that this frame cannot show does nothing; one that comes before the classroom is built waits for it.
void RCMainFrameZivOr::moveShareToVideoWindow()
{
    if (m_isVideoInWorkspaceArea || noneSharing())
        return;
    if (!m_isAssembled)
        return m_swapRetry.restart();
    if (!canSwap())
        return;
    m_log.info("moveShareToVideoWindow");
    switchWindow();
}

void RCMainFrameZivOr::moveVideoToVideoWindow()
{
    // A swap still waiting for the classroom is taken back: the host's swaps hold in the order they came.
    m_swapRetry.stop();
    if (!m_isVideoInWorkspaceArea)
        return;
    m_log.info("moveVideoToVideoWindow");
    switchWindow();
}

// ---- The window ----

void RCMainFrameZivOr::minimiseWindow()
{
    bubble(RCMainFrameEvent::MIN_DESKTOP);
}

void RCMainFrameZivOr::oncloseDesktopButtonClickEventHandler()
{
    m_log.info("oncloseDesktopButtonClickEventHandler");
    m_dialogs->confirmClose();
}

void RCMainFrameZivOr::closeWindow()
{
    oncloseDesktopButtonClickEventHandler();
}

// ---- Leaving ----

void RCMainFrameZivOr::onLogOutHandle()
{
    m_log.info("onLogOutHandle");
    m_dialogs->askToLeave();
}

void RCMainFrameZivOr::showFinishClassPrompt()
{
    m_dialogs->finishClass();
}

// ---- The class's time ----

// A recording played back is in no class: its viewer is not to be told that a class ends, nor its teacher asked to
// end one that the player cannot reach, by a prompt that would stand over the playback bar's end for good.
void RCMainFrameZivOr::createTimecontrol()
{
    const Config& c = config();
    if (c.clientType == Config::CT_RECORDPLAYER || !c.serverTime || c.endTime.isEmpty())
        return;
    const QDateTime end = DateUtil::ParseDate(c.endTime);
    if (!end.isValid())
        return;
    m_classTime = DateUtil::wallClockSpan(*c.serverTime, end);
    if (m_classTime <= 0)
        return;
    // The server told its time when the class's parameters came; reaching the class may have taken a while since, even
    // past the end, which the first tick then announces. A computer shut on the way in counts its sleep too.
    if (c.serverTimeReadAt)
        m_classTime -= (Sleep::sinceStart() - *c.serverTimeReadAt).count();
    m_asleepAtCountdown = Sleep::total();
    m_classControlTimer.start();
}

// The ticks stand still while the computer sleeps, but the end of the class comes all the same: the time asleep
// counts as well.
void RCMainFrameZivOr::onClassControlTick()
{
    m_continueTime += m_classControlTimer.periods();
    const qint64 slept = (Sleep::total() - m_asleepAtCountdown).count();
    const qint64 remaining = m_classTime - qint64(m_continueTime) * 1000 - slept;
    if (remaining <= 0) {
        if (m_classPromptType.isEmpty() || m_classPromptType == "TEN")
            showClassPrompt("OVER");
    } else if (remaining <= 10 * 60 * 1000 && m_classPromptType.isEmpty()) {
        showClassPrompt("TEN");
    }
}

void RCMainFrameZivOr::showClassPrompt(const QString& type)
{
    m_classPromptType = type;
    m_dialogs->showClassPrompt(type == "OVER", config().maxVideoChannels == 1);
}

QString RCMainFrameZivOr::changeToTime(int seconds)
{
    const auto twoDigits = [](int value) { return QString::number(value).rightJustified(2, '0'); };
    return twoDigits(seconds / 3600) + ':' + twoDigits(seconds % 3600 / 60) + ':' + twoDigits(seconds % 60);
}

// A peer's text that is no whole number counts as 0, and a fraction is cut to its whole part.
void RCMainFrameZivOr::updateClassTime(const QString& seconds)
{
    bool isNumber = false;
    const double value = seconds.trimmed().toDouble(&isNumber);
    const int count = isNumber && std::isfinite(value) ? int(std::clamp(value, 0.0, double(INT_MAX))) : 0;
    if (!config().isHost())
        followClassTime(count);
    m_classTimeText = changeToTime(count);
    emit classTimeChanged();
}

void RCMainFrameZivOr::followClassTime(int count)
{
    m_timeCount = count;
    setTimingLabel(changeToTime(count));
}

void RCMainFrameZivOr::setTimingLabel(const QString& text)
{
    if (m_timingLabel == text)
        return;
    m_timingLabel = text;
    emit timingChanged();
}

// A busy machine may hold the program up past several ticks: the seconds count all the same. The ticks stand still
// while the computer sleeps, as at a break with the laptop shut, but the class goes on: the time asleep counts too.
void RCMainFrameZivOr::updateTiming()
{
    const auto slept = std::chrono::floor<std::chrono::seconds>(Sleep::total() - m_asleepAtTiming);
    m_asleepAtTiming += slept;
    m_timeCount = int(std::min<qint64>(qint64(m_timeCount) + m_timingTimer.periods() + slept.count(), INT_MAX));
    setTimingLabel(changeToTime(m_timeCount));
}

// A sleep while the count stood still is no time of the class.
void RCMainFrameZivOr::startTiming()
{
    m_asleepAtTiming = Sleep::total();
    m_timingTimer.start();
}

// A host who handed the role on kept the time of a class that its new host has now closed: it is over here too.
void RCMainFrameZivOr::classClosed()
{
    keepClassTime(std::nullopt);
    logout();
}

// Once leaving has begun the clock may still tick, while a recording host waits for the portal: the time kept is the
// one that the class was left at, and a class closed on the way out keeps none.
void RCMainFrameZivOr::keepClassTime(std::optional<int> count)
{
    const QString key = classClockKey();
    if (key.isEmpty() || (count && m_logOutFlag))
        return;
    LocalStore clocks(CLASS_CLOCKS);
    forgetLessonsOver(clocks);
    if (count) {
        clocks.set(key, *count);
        clocks.set(lessonKey(key), config().beginTime);
        clocks.set(key + KEPT_AT, double(Clock::epochMillis()));
    } else {
        // A closed class is over for every host: a teacher who left it running on this computer, before another closed
        // it here, does not come back to her old count.
        const QString ofTheClass = *config().confID + '/';
        for (const QString& kept : clocks.keys()) {
            if (kept.startsWith(ofTheClass))
                clocks.remove(kept);
        }
    }
    // Written at every second of a class: the window does not wait for a disk that is slow or busy.
    clocks.saveLater();
}

void RCMainFrameZivOr::takeKeptClassTime()
{
    const QString key = classClockKey();
    if (m_timeCount != 0 || key.isEmpty())
        return;
    const LocalStore clocks(CLASS_CLOCKS);
    const std::optional<double> kept = clocks.number(key);
    if (!kept || *kept < 1 || *kept > std::numeric_limits<int>::max())
        return;
    // A count from a build that kept neither the lesson nor the moment is taken as before.
    if (const OptionalText lesson = clocks.text(lessonKey(key)); lesson && *lesson != config().beginTime) {
        m_log.info("takeKeptClassTime, the time kept is of the lesson that began " + *lesson);
        return;
    }
    if (isOver(clocks, key)) {
        m_log.info(QString("takeKeptClassTime, %1 of a lesson that is over").arg(*kept));
        return;
    }
    m_log.info(QString("takeKeptClassTime, %1").arg(*kept));
    m_timeCount = int(*kept);
    setTimingLabel(changeToTime(m_timeCount));
}

// The first press starts the class and opens the school's notice of it; a press while the class runs keeps the clock
// going and asks whether to finish the class.
void RCMainFrameZivOr::timingButtonClickEventHandler()
{
    setSkin("timing", "FinishClassButtonSkin");
    if (isSelected("timing")) {
        showFinishClassPrompt();
        return;
    }
    select("timing", true);
    startTiming();
    if (!config().startClassNotify.isEmpty())
        openLink(QUrl(config().startClassNotify));
}

void RCMainFrameZivOr::onTimerSync()
{
    send(RCMainFrameEvent::UPDATE_CLASS_TIME, QString::number(m_timeCount));
}

void RCMainFrameZivOr::prepareForQuit()
{
    m_timingTimer.stop();
    m_timerSync.stop();
    // The window may stay with its notice for a long time; nothing of the class is to be recorded here meanwhile.
    stopLocalRecord();
}

// Whatever asks first, the class is left once: a second request would report the recording again.
void RCMainFrameZivOr::logout(bool fromPage)
{
    if (m_logOutFlag)
        return;
    m_log.info(QString("logout, fromPage:%1").arg(fromPage ? "true" : "false"));
    m_isFromWeb = fromPage;
    m_logOutFlag = true;
    m_classControlTimer.stop();

    Config& c = config();
    if (c.isHost())
        m_votes->endAtLogout();
    if (c.isHost() && c.enableRecord) {
        noteRecordEnd(DateUtil::getTime());
        m_awaitsRecordReport = true;
        m_recordReportLimit.start();
        uploadRecordInfo();
        // The recording ends here, though the class goes on until the portal has heard of it.
        c.enableRecord = false;
        select("record", false);
        send(RCMainFrameEvent::RECORD_STOP, {});
        return;
    }
    outClassAndClosePage();
}

void RCMainFrameZivOr::uploadRecordInfoCompleteHandler()
{
    RCMainFrameBase::uploadRecordInfoCompleteHandler();
    if (!m_awaitsRecordReport)
        return;
    m_awaitsRecordReport = false;
    m_recordReportLimit.stop();
    outClassAndClosePage();
}

void RCMainFrameZivOr::outClassAndClosePage()
{
    if (m_classEnded)
        return;
    m_classEnded = true;
    send(RCMainFrameEvent::PRE_LOG_OUT);
    send(RCMainFrameEvent::LOG_OUT, {});
    m_deviceCheck.stop();
    m_votes->closeAtLeaving();
    m_dialogs->closeAtLeaving();
    // The music list outlives the class, emptied: left open it would offer music to a class that is over.
    m_backMusicOnStage = false;
    closeClassWindows();
    closeUploadStyleChooser();
    if (m_chatHistory)
        m_chatHistory->close();
    // A wait for a recording that never came would otherwise turn on over the way back.
    m_loadingClose.stop();
    if (m_dynamicLoading)
        std::exchange(m_dynamicLoading, nullptr)->close();
    showScreen("ended");
    if (!config().backUrl.isEmpty()) {
        // The way back is offered to those who stay with the window, not to those who are closing it.
        if (!leavesToClose())
            m_dialogs->showClassOver(leavesForLaterLogin());
    } else if (!m_isFromWeb) {
        m_log.info("CloseWebPage");
        page().callIfAvailable(m_log, "closeme");
        page().callIfAvailable(m_log, "CloseWebPage");
    }
}

// ---- Dialogs ----

void RCMainFrameZivOr::showGrabHostDialog()
{
    m_dialogs->showGrabHost();
}

void RCMainFrameZivOr::showPlugInDownLoadPrompt(const QString& asker)
{
    m_dialogs->offerPlugIn(asker);
}

void RCMainFrameZivOr::feedbackButtonClickEventHandler()
{
    feedback().open();
    feedback().center(this);
    // Keys left with the chat input beneath would send the remarks to the class with Enter.
    feedback().takeKeysInto("inputArea");
}

void RCMainFrameZivOr::aboutButtonClickEventHandler()
{
    about().open();
    about().center(this);
    about().takeKeys();
}

void RCMainFrameZivOr::classNoteButtonClickEventHandler()
{
    m_dialogs->showClassNote();
}

void RCMainFrameZivOr::inviteButtonClickEventHandler()
{
    m_dialogs->showInviting();
}

void RCMainFrameZivOr::seekHelpButtonClickEventHandler()
{
    m_dialogs->showSeekHelp();
}

} // namespace mirvala
