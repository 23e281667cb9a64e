// The classic desktop classroom, and the behaviour that every desktop edition inherits from it.
#pragma once

#include "classroom/chat/RCChatHistory.h"
#include "classroom/dialogs/prompts/ClassPrompts.h"
#include "classroom/dialogs/prompts/LeavePrompts.h"
#include "classroom/frame/RCMainFrameBase.h"
#include "classroom/frame/loading/Loading.h"
#include "desktop/classic/ClassicLogin.h"
#include "protocol/RCMeetingInfo.h"
#include "runtime/Clock.h"

#include <QQmlPropertyMap>

namespace mirvala {

class FrameDialogs;
class FrameVotes;
class QuizMaker;
class RCLocalRecord;
class RCRecordSeekPoints;

/// Three screens in one frame: login, connecting, classroom. The classroom is a title bar with the sharing and class
/// buttons, a middle row of two side columns around the workspace, and a bottom bar. What goes into which column is
/// fixed once, at assembly, by the channel count and the sharing modules; which controls show follows the role.
///
/// The components (participant list, chat, video group, seven sharing groups) are made at construction through
/// factories that the editions replace, and live until the class ends; the layout only places them.
class RCMainFrameZivOr : public RCMainFrameBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(QQuickItem* loginView READ loginItem NOTIFY screenChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(QString copyright READ copyright CONSTANT)
    Q_PROPERTY(bool english READ english CONSTANT)
    Q_PROPERTY(bool isDesktop READ isDesktop CONSTANT)
    Q_PROPERTY(bool recordPlayer READ recordPlayer CONSTANT)

    // The classroom's arrangement, fixed at assembly.
    Q_PROPERTY(int titleGroupHeight MEMBER m_titleGroupHeight CONSTANT)
    Q_PROPERTY(int toolBarHeight READ toolBarHeight CONSTANT)
    Q_PROPERTY(int leftPanelWidth MEMBER m_leftPanelWidth NOTIFY arranged)
    Q_PROPERTY(int rightPanelWidth MEMBER m_rightPanelWidth NOTIFY arranged)
    Q_PROPERTY(QStringList leftColumn MEMBER m_leftColumn NOTIFY arranged)
    Q_PROPERTY(QStringList rightColumn MEMBER m_rightColumn NOTIFY arranged)
    Q_PROPERTY(bool noneSharing READ noneSharing NOTIFY arranged)
    Q_PROPERTY(int videoWindowMaxHeight MEMBER m_videoWindowMaxHeight NOTIFY arranged)
    Q_PROPERTY(int userListMaxHeight MEMBER m_userListMaxHeight NOTIFY arranged)
    Q_PROPERTY(QString videoWindowSkin MEMBER m_videoWindowSkin NOTIFY arranged)
    Q_PROPERTY(QString workspaceSkin MEMBER m_workspaceSkin NOTIFY arranged)
    Q_PROPERTY(bool leftFolded MEMBER m_leftFolded NOTIFY arranged)
    Q_PROPERTY(bool rightFolded MEMBER m_rightFolded NOTIFY arranged)
    Q_PROPERTY(bool leftFolding MEMBER m_leftFolding NOTIFY arranged)
    Q_PROPERTY(bool rightFolding MEMBER m_rightFolding NOTIFY arranged)
    Q_PROPERTY(bool swapped MEMBER m_isVideoInWorkspaceArea NOTIFY arranged)

    // The components, wherever the arrangement puts them.
    Q_PROPERTY(QQuickItem* videoGroup READ videoItem CONSTANT)
    Q_PROPERTY(QQuickItem* chatPanel READ chatItem CONSTANT)
    Q_PROPERTY(QQuickItem* userListPanel READ userListItem CONSTANT)
    Q_PROPERTY(QQuickItem* recordList READ recordListItem NOTIFY arranged)
    Q_PROPERTY(QQuickItem* shownGroup READ shownGroup NOTIFY shownGroupChanged)

    // Controls: what shows, what is selected, and each one's skin in this language.
    Q_PROPERTY(QQmlPropertyMap* shows READ shows CONSTANT)
    Q_PROPERTY(QQmlPropertyMap* selects READ selects CONSTANT)
    Q_PROPERTY(QQmlPropertyMap* skins READ skins CONSTANT)
    Q_PROPERTY(QQmlPropertyMap* tips READ tips CONSTANT)
    Q_PROPERTY(QString memberNum MEMBER m_memberNum NOTIFY memberNumChanged)
    Q_PROPERTY(QString meetingIDText READ meetingIDText NOTIFY arranged)
    Q_PROPERTY(int unreadMessages MEMBER m_messageNum NOTIFY unreadChanged)
    Q_PROPERTY(QStringList placedKinds MEMBER m_placedKinds CONSTANT)
    Q_PROPERTY(QString classTimeText MEMBER m_classTimeText NOTIFY classTimeChanged)
    Q_PROPERTY(QString timingLabel READ timingLabel NOTIFY timingChanged)
    Q_PROPERTY(QImage qrCodeImg MEMBER m_qrCodeImg NOTIFY arranged)

public:
    // The controls that shows, selects and skins know, by the names that the layout gives their buttons.
    static const QStringList CONTROLS;

    RCVideoGroupBase* video() const override { return m_videoGroup; }
    RCChat* chat() const override { return m_chat; }
    RCUserListBase* userlist() const override { return m_userlist; }
    RCRecordSeekPoints* recordedFileList() const { return m_recordedFileList; }
    RCRecordSeekPoints* recordSeekPoints() const override { return m_recordedFileList; }
    RCRecordProcessHslider* recordHslider() const override { return _rCRecordProcessHslider; }
    RCSharingGroupBase* screenShare() const override { return m_screenshare; }
    RCSharingGroupBase* docShare() const override { return m_docshare; }
    RCSharingGroupBase* whiteboard() const override { return m_whiteboard; }
    RCSharingGroupBase* webpage() const override { return m_webpage; }
    RCSharingGroupBase* infopage() const override { return m_infopage; }
    RCSharingGroupBase* mediaShare() const override { return m_mediashare; }
    RCSharingGroupBase* videoShare() const override { return m_videoshare; }

    RCBrowserBase* createBrowser() override;

    // The workspace: one kind of sharing at a time, chosen by its button or by the class.
    int currentTabID() const override;
    void setCurrentTabID(int tabID) override;
    void removeWorkspaceItemAt(int tabID) override;
    void updateDocumentTitle(const RCUpdateTitleInfo_T& info) override;
    void disableSharing(bool disable) override;
    void sharegroup_sync_tabInfo() override { sharegroup_sync_tabID(); }
    void updateMeetingInfo(const RCConferenceRecord_T& info) override;
    /// A click on a kind's button. The kind becomes the current one, even where its button is not placed.
    Q_INVOKABLE void chooseKind(const QString& kind) { sharingButtonHandler(kind, true); }
    QString currentKind() const { return m_currentKind; }

    QString screen() const { return m_screen; }
    QString statusText() const { return m_statusText; }

    // Joining
    void showLoginView() override;
    /// The room password check by role; no key or a verified launch accepts anything.
    bool verifyPassword(const QString& text) const;
    void showConnectingServerView() override;
    void joinConferenceFailed(int error) override;
    void showMainframeView() override;
    void showWaitLoading(const LoadingNotice& notice) override;
    void hideWaitLoading(const LoadingNotice& notice) override;
    void errorLoading() override;
    void online() override;
    void offline(const LinkFailure& failure) override;

    // Roles
    void updateLayout() override;
    void setBackGroundMusicButtonLayout(bool presenterExists) override;
    void updateUserNum(int count) override;
    void updateClassTime(const QString& seconds) override;
    /// The host's timing button: starts the class, and once it runs asks whether to finish it.
    Q_INVOKABLE virtual void timingButtonClickEventHandler();
    /// "hh:mm:ss", with as many hour digits as it takes.
    static QString changeToTime(int seconds);
    /// What the timing button says: the host's running count, or what the frame shows in its place.
    QString timingLabel() const { return m_timingLabel; }
    int timeCount() const { return m_timeCount; }
    bool timingRuns() const { return m_timingTimer.isRunning(); }
    bool sendsClassTime() const { return m_timerSync.isRunning(); }
    void chatMessageReceived() override;
    void showHandDown() override;
    void showGrabHostDialog() override;
    void showPlugInDownLoadPrompt(const QString& asker) override;

    // The user's own devices and the speaker
    void selfCameraOpened() override { setDeviceToggle("camera", true); }
    void selfCameraClosed() override { setDeviceToggle("camera", false); }
    void selfMicOpened() override { setDeviceToggle("micAction", true); }
    void selfMicClosed() override { setDeviceToggle("micAction", false); }
    Q_INVOKABLE void toggleCamera();
    Q_INVOKABLE void toggleMicrophone();
    /// Mutes, or gives back the volume that there was before the mute.
    Q_INVOKABLE void toggleSpeaker();
    Q_INVOKABLE void toggleMicrophoneMute();
    /// Once the settings close, the mute toggles follow what was chosen there.
    virtual void followChosenVolumes();

    // Recording, in the cloud and on this computer
    /// After the record button's toggle has flipped: starts or stops the cloud recording.
    Q_INVOKABLE void recordButtonClickEvetHandler();
    void startRecord();
    void stopRecord() override;
    void autoRecord() override;
    void continueRecord(const QString& previous) override;
    void recordFailed(const QString& name) override;

    // The record playback bar, and the key points of a recording
    /// Waits for the playback data, then shows the bar; the bar also comes as soon as the data is ready.
    void showRecordHslider() override;
    void hideRecordHslider() override;
    void popUpRecordHslider() override;
    void removeRecordHslider();
    /// Moves the recorded host's video to a key point.
    void onPlayRecordSeek(double timestamp);
    /// After the local record button's toggle has flipped.
    Q_INVOKABLE void localRecordButtonEventHandler();
    void onLocalRecordStartFailed();
    RCLocalRecord* localRecord() const { return _rcLocalRecord; }

    // Leaving
    void logout(bool fromPage = false) override;
    void logoutClickEventHandler() override { logout(); }
    void classClosed() override;
    /// Nothing of the class clock ticks once the class is being left.
    void prepareForQuit() override;
    void uploadRecordInfoCompleteHandler() override;
    /// The window is being closed: asks first where the frame has a close button, else leaves.
    virtual void closeWindow();
    bool hasLeft() const { return m_classEnded; }

    // The layout's controls
    Q_INVOKABLE void minimiseWindow();
    Q_INVOKABLE void oncloseDesktopButtonClickEventHandler();
    Q_INVOKABLE void onLogOutHandle();
    Q_INVOKABLE void toggleHand();
    Q_INVOKABLE void settingButtonClickEventHandler();
    Q_INVOKABLE void toggleSearch();
    Q_INVOKABLE void openUnreadChat();
    /// A new history of the chat, sliding in beside it; one opened before goes.
    virtual void chatHistoryButtonClickEventHandler();
    RCChatHistory* chatHistory() const { return m_chatHistory; }
    Q_INVOKABLE void toggleColumn(bool left);
    /// The switch button: the video and the content change places, for the whole class when the host does it.
    Q_INVOKABLE void switchWorkspaceButtonClickEventHandler();
    /// Every click on the workspace; two within 250 ms fold or unfold both side columns.
    Q_INVOKABLE void toggleDataShareGroupMax();
    /// The page's full screen where it offers one, else the window's.
    Q_INVOKABLE void fullscreenButtonClickEventHandler();
    void browserEnterFullscreen();
    void browserLeaveFullscreen();
    void moveShareToVideoWindow() override;
    void moveVideoToVideoWindow() override;
    Q_INVOKABLE void feedbackButtonClickEventHandler();
    Q_INVOKABLE void aboutButtonClickEventHandler();
    Q_INVOKABLE void classNoteButtonClickEventHandler();
    Q_INVOKABLE void inviteButtonClickEventHandler();
    Q_INVOKABLE void seekHelpButtonClickEventHandler();
    Q_INVOKABLE void helpButtonClickEventHandler();
    /// Opens the background music list beside the class buttons, or closes it.
    Q_INVOKABLE void bgMusicButtonClickEventHandler();
    FrameDialogs& dialogs() const { return *m_dialogs; }

    // Votes and quizzes
    void showVoteNew(const RCVoteQuestionPdu& question) override;
    void hideVoteNew() override;
    void receiveVoteSubmit(const amf::Array& answers, const QString& nodeName, const QString& respondent) override;
    void showVotingPoll(const RCVotingPollRecordPdu& record) override;
    void receiveVotingPoll(const RCVotingPollRecordPdu& record, const QString& nodeName,
                           const QString& respondent) override;
    void hideVotingPoll() override;
    /// The more menu's vote entry, for the host.
    Q_INVOKABLE void startVote();
    /// The more menu's quiz entry, for the host.
    Q_INVOKABLE void pollingButtonClickEventHandler();
    QuizMaker* quiz() const;
    FrameVotes& votes() const { return *m_votes; }

    QQmlPropertyMap* shows() { return &m_shows; }
    QQmlPropertyMap* tips() { return &m_tips; }
    QQmlPropertyMap* selects() { return &m_selects; }
    QQmlPropertyMap* skins() { return &m_skins; }

signals:
    void screenChanged();
    void statusChanged();
    void arranged();
    void shownGroupChanged();
    void memberNumChanged();
    void unreadChanged();
    void classTimeChanged();
    void timingChanged();

protected:
    /// Puts an open background-music list where the frame keeps it, at opening and at every resize.
    virtual void placeBackgroundMusicList();
    void init() override;
    QString layoutFile() const override { return "Desktop/RCMainFrameZivOrLayout.qml"; }
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

    // The editions replace these.
    virtual RCUserListBase* createUserList();
    virtual RCChat* createChat();
    virtual RCVideoGroupBase* createVideoGroup();
    virtual RCSharingGroupBase* createSharingGroup(const QString& type);
    virtual RCRecordSeekPoints* createRCRecordSeekPoints();
    /// Whether a host finds the recordings to replay as live here: a playback bar in a live class plays only those.
    virtual bool listsRecordings() const { return false; }
    /// Makes the bar when there is none (always, with `recreate`) and places it for this frame's use.
    virtual void createRecordHsliderPanel(bool recreate);
    /// Puts the key points under their title into a column, or takes them out.
    virtual void createRecordListView(QStringList& column);
    virtual void removeRecordListView(QStringList& column);
    /// Fixes the columns and what they hold.
    virtual void createAllPanels();
    virtual void createLeftPanel();
    virtual void createRightPanel();
    virtual void createDataSharingViews();
    virtual void setMainLayout() {}
    /// The frame's own background in class, set once the panels are built.
    virtual void setMainStyle() {}
    virtual bool hasClassLogo() const { return true; }
    /// What the classroom starts once it is built: the countdown to the class's end and the device check.
    virtual void startClassWatch();
    /// The controls that the title and bottom bars may show, for this user at assembly.
    void showControls();
    /// Makes the votes' holder, which places the participants' answering bars.
    virtual void createVotes();
    virtual void initVideoViewBgForData();
    virtual void initVideoViewBgForVideo();
    virtual void initDataSharingViewBgForData();
    virtual void initDataSharingViewBgForVideo();
    /// No sharing module is on.
    bool noneSharing() const;
    /// A volume or gain that the frame's own controls changed reaches the sent streams and the open settings.
    void applyMediaSetting(const char* action);
    /// The toggles stop saying muted where a volume or gain chosen since has ended the mute.
    void endMutesAChoiceEnded();
    /// Drops the login or connecting screen.
    void clearView();
    void showScreen(const QString& screen);
    void setStatusText(const QString& key);
    void meetingNotFound() override;
    /// After the frame's own steps, the class is left: the mediators go, and the back address or the window's end.
    void outClassAndClosePage();
    /// Counts down to the class's end, from the portal's time; with no end or server time it does nothing.
    void createTimecontrol();
    void showClassPrompt(const QString& type);
    /// The finish-class confirmation of the frames that have a class control.
    void showFinishClassPrompt();

    void show(const QString& control, bool visible) { m_shows.insert(control, visible); }
    void select(const QString& control, bool selected) { m_selects.insert(control, selected); }
    bool isSelected(const QString& control) const { return m_selects.value(control).toBool(); }
    void setSkin(const QString& control, const QString& chinese, const QString& english = {});
    void showGroup(RCSharingGroupBase* group);
    /// Swaps the video group and the shown sharing group, on this node alone.
    virtual void switchWindow();
    bool canSwap() const;
    virtual void dataShareGroupMax();
    /// Folds or unfolds a side column: it slides away first and gives up its width once, at the end.
    void foldColumn(bool left, bool folded);
    qreal enlargedVideoHeight() const;
    /// Runs for a click, or for a tab that the class made current, which is never announced back.
    virtual void sharingButtonHandler(const QString& kind, bool byClick);
    /// Whether the document button asks for a document while its group is empty; a group may offer its own way.
    virtual bool asksForFirstDocument() const { return true; }
    void sharegroup_sync_tabID(std::optional<int> tabID = {});
    void onReceivedChangeMode(const QString& mode);
    void listenToGroups();
    /// The buttons of a user who may not share, once a kind is shown.
    void setAttendeeButtons(const QString& kind);

    int m_titleGroupHeight = 35;
    int m_leftPanelWidth = 260;
    int m_rightPanelWidth = 330;
    bool m_isVideoInWorkspaceArea = false;
    bool m_videoCenter = false;
    bool m_backMusicOnStage = false;
    bool m_logOutFlag = false;
    bool m_isFromWeb = false;
    int m_messageNum = 0;

    RCUserListBase* m_userlist = nullptr;
    RCRecordSeekPoints* m_recordedFileList = nullptr;
    RCChat* m_chat = nullptr;
    RCVideoGroupBase* m_videoGroup = nullptr;
    RCSharingGroupBase* m_screenshare = nullptr;
    RCSharingGroupBase* m_docshare = nullptr;
    RCSharingGroupBase* m_whiteboard = nullptr;
    RCSharingGroupBase* m_webpage = nullptr;
    RCSharingGroupBase* m_infopage = nullptr;
    RCSharingGroupBase* m_mediashare = nullptr;
    RCSharingGroupBase* m_videoshare = nullptr;
    FrameDialogs* m_dialogs = nullptr;
    FrameVotes* m_votes = nullptr;

    // The arrangement that the editions' panel builders and backgrounds set.
    QStringList m_leftColumn, m_rightColumn;
    int m_videoWindowMaxHeight = 190;
    int m_userListMaxHeight = 0;
    QString m_videoWindowSkin, m_workspaceSkin;
    /// The class clock in seconds: the host's own count, or the last one received from the host.
    int m_timeCount = 0;
    QString m_timingLabel;

    // The class clock. The frames that place a timing button start the count for the host, and those whose host
    // tells the class its time run the send; both stay still until a frame starts them.
    /// One second more on the host's count, shown on the timing button.
    virtual void updateTiming();
    /// The host's count to everybody.
    virtual void onTimerSync();
    /// A count received from the host, for a user who is not the host: it is taken over and shown.
    virtual void followClassTime(int count);
    void setTimingLabel(const QString& text);
    /// Keeps the host's count for this class and user on this computer, or forgets it.
    void keepClassTime(std::optional<int> count);
    /// A host who comes back to a class that is under way goes on from the time kept, paused until he resumes.
    void takeKeptClassTime();
    /// Starts or goes on with the host's count.
    void startTiming();
    Timer m_timingTimer{1000ms, Timer::Repeating, [this] { updateTiming(); }};
    Millis m_asleepAtTiming{0}; ///< the time asleep that the host's count has taken in
    Timer m_timerSync{1000ms, Timer::Repeating, [this] { onTimerSync(); }};

    QPointer<RCChatHistory> m_chatHistory;

    /// Whether the frame plays a recording back rather than a class that runs.
    bool recordPlayer() const;

private:
    /// Notes when the recording ended, unless the part that the own cell recorded has ended and noted it already.
    void noteRecordEnd(const QString& now);
    /// Whether a host in the class replaces the last board himself: not when there is none, or he is on a phone.
    bool hostReplacesBoards() const;
    bool english() const;
    bool isDesktop() const;
    int toolBarHeight() const;
    QString copyright() const;
    QString meetingIDText() const;
    QQuickItem* loginItem() const { return m_loginView; }
    QQuickItem* videoItem() const;
    QQuickItem* chatItem() const;
    QQuickItem* userListItem() const;
    QQuickItem* recordListItem() const;
    QQuickItem* shownGroup() const { return m_shownGroup; }

    void createComponents();
    void applySkins();
    QString classicSkin(const QString& chinese, const QString& english = {}) const;
    void presenterViewPort();
    void normalViewPort();
    void showClassModeButton(bool shown);
    void confirm(const LoginEntry& entry);
    void updateWebTabTitle();
    void onClassControlTick();
    void finishFold(bool left);
    bool pageHasFullScreen();
    void onWindowStateChanged(Qt::WindowState state);
    /// Asks a host or presenter whether a media file goes through the server or the local plug-in.
    void showUploadStyleChooser();
    void closeUploadStyleChooser();
    void setDeviceToggle(const QString& control, bool open);
    void selectKind(const QString& kind);
    /// Ends a local recording once the user may no longer record.
    void stopLocalRecord();

    QString m_screen;
    QString m_statusText;
    QPointer<ClassicLoginView> m_loginView;
    bool m_leftFolded = false, m_rightFolded = false;
    bool m_leftFolding = false, m_rightFolding = false;
    Timer m_clickTimer{250ms, Timer::Once, [] {}};
    Timer m_swapRetry{500ms, Timer::Once, [this] { moveShareToVideoWindow(); }};
    Timer m_leftFold{300ms, Timer::Once, [this] { finishFold(true); }};
    Timer m_rightFold{300ms, Timer::Once, [this] { finishFold(false); }};
    QPointer<RCSharingGroupBase> m_shownGroup;
    QString m_memberNum;
    QString m_currentKind;
    /// Kinds whose new tab has been asked for and not come yet.
    QSet<QString> m_tabsAskedFor;
    QString m_meetingIDLabel;
    QStringList m_placedKinds;
    RCConferenceRecord_T m_confInfo;
    QPointer<DynamicLoading> m_dynamicLoading;
    Timer m_loadingClose{0ms, Timer::Once, [this] {
                             if (m_dynamicLoading)
                                 std::exchange(m_dynamicLoading, nullptr)->close();
                         }};
    Timer m_titleTimer{1000ms, Timer::Once, [this] { updateWebTabTitle(); }};
    bool m_isAssembled = false;
    bool m_classEnded = false;
    bool m_awaitsRecordReport = false;
    bool m_isWorkspaceFullscreenNow = false;
    QMetaObject::Connection m_windowWatch;
    /// A recording host leaves once the portal has the record report, or after this long without an answer.
    Timer m_recordReportLimit{5000ms, Timer::Once, [this] {
                                  m_log.info("uploadRecordInfo, no answer in time");
                                  uploadRecordInfoCompleteHandler();
                              }};
    Timer m_deviceCheck{2000ms, Timer::Once, [this] { detectDevicePrivacy(); }};

    QQmlPropertyMap m_shows, m_selects, m_skins, m_tips;
    RCLocalRecord* _rcLocalRecord = nullptr;

    RCRecordProcessHslider* _rCRecordProcessHslider = nullptr;
    void onRecordHsliderTimer();
    void listenForRecordData();
    void onMouseIdleCheck();
    void watchPointer(bool on);
    Timer _recordHsliderTimer{1000ms, Timer::Repeating, [this] { onRecordHsliderTimer(); }};
    int _recordHsliderTimerCount = 0;
    bool m_wantsRecordHslider = false;
    Timer _timerMouse{1000ms, Timer::Repeating, [this] { onMouseIdleCheck(); }};
    std::optional<Millis> _liveStartTime;
    static constexpr Millis _liveStallTolerance = 3000ms;
    std::unique_ptr<QObject> m_pointerWatch;

    // The class's time.
    QPointer<RCChoseUploadStyle> m_rcChoseUploadStyle;
    QString m_classPromptType;
    qint64 m_classTime = 0;
    int m_continueTime = 0;
    Millis m_asleepAtCountdown{0};
    QString m_classTimeText;
    QImage m_qrCodeImg;
    Timer m_classControlTimer{1000ms, Timer::Repeating, [this] { onClassControlTick(); }};
    double m_lastSpeakerVolume = 85;
    double m_lastMicVolume = 85;
};

} // namespace mirvala
