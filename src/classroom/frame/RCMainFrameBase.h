// The base of every main frame: the one view that holds a whole classroom, and that MainFrameMediator drives.
#pragma once

#include "classroom/frame/HostingPage.h"
#include "classroom/frame/MeetingParameterLoad.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/sharing/RCSharingGroupBase.h"
#include "foundation/Log.h"
#include "streaming/playback/SoundClip.h"

#include <QImage>

namespace mirvala {

class RCRecordProcessHslider;
class RCRecordSeekPoints;

class RCAbout;
class RCBackgroundMusic;
class RCBrowserBase;
class RCChat;
class RCDocSharing;
class RCMediaSetting;
class RCMediaSettingGuide;
class RCFeedback;
class RCMediaSharing;
class RCStopRecordPrompt;
class RCUserListBase;
class RCVideoGroupBase;
struct RCConferenceRecord_T;
struct RCVoteQuestionPdu;
struct RCVotingPollRecordPdu;

/// Most operations are hooks: a frame fills those that it supports, and callers never ask which. A frame serves one
/// class and is not used after quitMeeting().
class RCMainFrameBase : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QImage loginTopLogo MEMBER m_loginTopLogo NOTIFY logosChanged)
    Q_PROPERTY(QImage classLogo MEMBER m_classLogo NOTIFY logosChanged)
    Q_PROPERTY(QString contextMenuText READ contextMenuText CONSTANT)

public:
    RCMainFrameBase();

    // The names under which the drawing tools' cursors are known.
    static constexpr char HIGHLIGHTPEN_CURSOR[] = "highlightpencil";
    static constexpr char PEN_CURSOR[] = "pencil";
    static constexpr char ERASE_CURSOR[] = "erase";
    static constexpr char LINE_CURSOR[] = "line";
    static constexpr char LASER_PEN_CURSOR[] = "laserpen";

    // The parts, each of which gets a mediator if the frame has it.
    virtual RCVideoGroupBase* video() const { return nullptr; }
    /// The device settings popup, which lives as long as the frame; the phone never shows it.
    RCMediaSetting& settings();
    /// Null until the settings were first opened.
    RCMediaSetting* madeSettings() const { return m_settings; }
    /// Null until the guide was first shown.
    RCMediaSettingGuide* settingGuide() const { return m_settingGuideWindow; }
    virtual RCChat* chat() const { return nullptr; }
    virtual RCUserListBase* userlist() const { return nullptr; }
    /// Every frame has the panel, which music tabs need; only desktop frames show it.
    RCBackgroundMusic& backgroundMusicList();
    /// Its remark goes out as the frame's own RCFeedbackEvent::NAME.
    RCFeedback& feedback();
    /// The last feedback did not go, for the reason given: its popup says so, and holds the remark again.
    void feedbackNotSent(const QString& reason);
    RCAbout& about();

    // Views for the tabs that the conference announces. The frame owns them.
    virtual RCMediaSharing* createMedia();
    /// Null for a frame that shows no web pages.
    virtual RCBrowserBase* createBrowser() { return nullptr; }

    // The sharing groups; null for a kind that the frame does not show.
    virtual RCSharingGroupBase* docShare() const { return nullptr; }
    virtual RCSharingGroupBase* whiteboard() const { return nullptr; }
    virtual RCSharingGroupBase* webpage() const { return nullptr; }
    virtual RCSharingGroupBase* infopage() const { return nullptr; }
    virtual RCSharingGroupBase* mediaShare() const { return nullptr; }
    virtual RCSharingGroupBase* screenShare() const { return nullptr; }
    virtual RCSharingGroupBase* videoShare() const { return nullptr; }
    virtual RCSharingGroupBase* chatGroup() const { return nullptr; }

    // Joining
    virtual void showLoginView() {}
    virtual void showConnectingServerView() {}
    virtual void updateMeetingInfo(const RCConferenceRecord_T&) {}
    /// Follows every successful join, also those after a lost link.
    virtual void showMainframeView() {}
    virtual void joinConferenceFailed(int /*error*/) {}
    virtual void online();
    virtual void offline(const LinkFailure&);
    // Why the Zendry edition does not join.
    virtual void showClassTimePrompt() {}
    virtual void showRecordTranscodingPrompt() {}
    virtual void showRecordInexistencePrompt() {}

    // Leaving
    /// Has the classroom torn down, and then reports LOG_OUT.
    virtual void logoutClickEventHandler();
    /// The host has closed the class.
    virtual void logout(bool /*fromPage*/ = false) {}
    /// Leaves for a window that closes once the class is left, so nothing is offered that would wait for the user.
    void leaveToClose()
    {
        m_leavesToClose = true;
        logout();
    }
    bool leavesToClose() const { return m_leavesToClose; }
    /// Leaves because this account has come into the class again elsewhere, where it goes on.
    void leaveForLaterLogin()
    {
        m_leavesForLaterLogin = true;
        logoutClickEventHandler();
    }
    bool leavesForLaterLogin() const { return m_leavesForLaterLogin; }
    /// Another user, the host, has closed the class: this user leaves it.
    virtual void classClosed() { logout(); }
    virtual void kickedNotice() {}
    // The teardown calls the first once the link is closed, and the second when mediators and proxies are gone.
    virtual void prepareForQuit() {}
    virtual void quitMeeting();

    // Tabs
    /// Puts a view into the group that `page`, one of the NEW_..._PAGE names, stands for.
    virtual void addWorkspaceItem(Topic<> page, RCSharingBase* view);
    virtual void removeWorkspaceItemAt(int tabID);
    virtual int currentTabID() const { return 0; }
    virtual void setCurrentTabID(int /*tabID*/) {}
    virtual void updateDocumentTitle(const RCUpdateTitleInfo_T&) {}
    /// An empty view for a document tab, which the frame owns.
    virtual RCDocSharing* createDocshare();
    /// Asks to close a document's tab for everybody.
    void deleteDocument(int tabID);
    virtual void moveShareToVideoWindow() {}
    virtual void moveVideoToVideoWindow() {}
    /// `asker` names the attempt that found no plug-in; the frame's CANCEL_PLUG_IN_DOWNLOAD gives it back.
    virtual void showPlugInDownLoadPrompt(const QString& /*asker*/) {}
    virtual void showWaitLoading(const LoadingNotice&) {}
    virtual void hideWaitLoading(const LoadingNotice&) {}
    virtual void errorLoading() {}

    /// Whether an annotating tool is active.
    bool annotationState() const { return m_annotationState; }
    void setAnnotationState(bool active) { m_annotationState = active; }

    // The Zendry edition's document picker
    static constexpr char DOC_TYPE_MY[] = "doc.type.my";
    static constexpr char DOC_TYPE_SYSTEM[] = "doc.type.system";
    virtual void addDocument(RCSharingBase* /*document*/, const QString& /*type*/) {}
    virtual void showDocUploadProcess(const UploadProgress&) {}
    virtual void hideDocProcess() {}

    // Roles
    virtual void startSharing(bool /*start*/) {}
    virtual void disableSharing(bool /*disable*/) {}
    virtual void updateLayout() {}
    virtual void showGrabHostDialog() {}
    virtual void setBackGroundMusicButtonLayout(bool /*presenterExists*/) {}

    // Participants
    virtual void chatMessageReceived() {}
    virtual void userComeINAlert() {}
    /// The arrival sound, once a frame has asked for it.
    const SoundClip* userComeINSound() const { return m_userComeINSound.get(); }
    virtual void updateUserNum(int /*count*/) {}
    virtual void setUserNameLabel(int /*nodeID*/, const QString& /*name*/, bool /*visible*/) {}
    virtual void cleanUserNameLabel(int /*nodeID*/) {}
    virtual void showHandUp() {}
    virtual void showHandDown() {}
    virtual void updateClassTime(const QString& /*seconds*/) {}

    // The user's own devices
    virtual void selfCameraOpened() {}
    virtual void selfCameraClosed() {}
    virtual void selfMicOpened() {}
    virtual void selfMicClosed() {}

    // Recording and replay
    virtual void autoRecord() {}
    virtual void stopRecord() {}
    /// The recording goes on under a new name, given by `Config.streamNameOfRecord`; `previous` names the part that
    /// has ended.
    virtual void continueRecord(const QString& /*previous*/) {}
    /// The media server cannot record; `name` is the recording it refused.
    virtual void recordFailed(const QString& /*name*/) {}
    /// After a stop: sends the description once more only when the server does not have it as it is now.
    void uploadRecordXMLFile();
    virtual void sharegroup_sync_tabInfo() {}
    /// Asks whether to go on with something that would end a recording. `closeType` names the notification that asks.
    /// A new question replaces the one on screen, whose answers can no longer run.
    void showCloseCameraPrompt(const QString& closeType, int skinType = 0);
    /// The recorded-class panel and the record playback bar, where the frame has them.
    virtual RCRecordSeekPoints* recordSeekPoints() const { return nullptr; }
    virtual RCRecordProcessHslider* recordHslider() const { return nullptr; }
    virtual void showRecordHslider() {}
    virtual void hideRecordHslider() {}
    virtual void popUpRecordHslider() {}
    virtual void showShamLiveList() {}

    /// Registers the class's recording with the portal; uploadRecordInfoCompleteHandler() follows when the request
    /// has ended, also after a failure.
    void uploadRecordInfo();
    virtual void uploadRecordInfoCompleteHandler();
    /// Sends the portal of this class the reports of recordings that an earlier program could not get to it; a record
    /// player sends none.
    void sendRecordReportsLeft();
    /// Sends the document server of this class the recorded actions that an earlier program could not get to it; a
    /// record player sends none.
    void sendRecordActionsLeft();

    // Votes and quizzes
    virtual void showVoteNew(const RCVoteQuestionPdu&) {}
    virtual void hideVoteNew() {}
    /// One participant's answers, heard by every node and counted by the host's.
    virtual void receiveVoteSubmit(const amf::Array& /*answers*/, const QString& /*name*/,
                                   const QString& /*respondent*/)
    {
    }
    virtual void showVotingPoll(const RCVotingPollRecordPdu&) {}
    /// `respondent` tells who answered, the same through her restarts.
    virtual void receiveVotingPoll(const RCVotingPollRecordPdu&, const QString& /*name*/, const QString& /*respondent*/)
    {
    }
    virtual void hideVotingPoll() {}

signals:
    void logosChanged();

protected:
    /// The groups that the frame has, of those that hold tabs.
    QList<RCSharingGroupBase*> tabGroups() const;

    // What the desktop and browser frames share.
    /// The page that hosts the frame, if any.
    HostingPage& page() const { return HostingPage::current(); }
    /// Asks the page to hide its help on browser settings.
    void hideChromeSettingHelp() { page().callIfAvailable(m_log, "hideChromeSettingHelp"); }
    /// Fetches the class's parameters and then sends LOG_IN on the frame. Starting it again does nothing.
    MeetingParameterLoad& loadXMLConfig() { return m_loadXMLConfigTimer; }
    /// The portal knows no class by the number the frame was opened with; nothing is joined.
    virtual void meetingNotFound() {}
    // From the portal, or else the ones that come with the client.
    void loadLoginTopLogo();
    void loadClassLogo();
    /// The drawing tools' cursors are drawn, not fetched, so they are there at once.
    void loadCursorImg();
    /// In a live class: chooses camera and microphone where none is chosen, and logs what is missing; on its first
    /// run it shows the device setup guide to those who may open their devices, when their devices were never set.
    void detectDevicePrivacy();
    /// Shows the device setup guide, modal, over the frame.
    virtual void showSettingGuideView();
    /// Where the settings popup and the guide report a change: the chat takes a mode, the video group the rest.
    Reply settingsHandler();
    QString contextMenuText() const;
    /// Starts reading the arrival sound that lies beside the program; it can play once it is read.
    void loaduserComeINAlertSound();
    /// Stops the arrival sound that plays, and with `play` starts it again from its beginning. Before the sound is
    /// read nothing happens.
    void playUserComINSound(bool play);
    /// Closes the frame's own windows that are open: the device settings and guide, the music list, the feedback and
    /// the about box, and the question about the recording. They belong to the class and have nothing to act on once
    /// it is over.
    void closeClassWindows();

    Log m_log{"RCMainFrame"};

private:
    void loadLogo(const char* name, const QString& portalPath, QImage RCMainFrameBase::*logo);

    MeetingParameterLoad m_loadXMLConfigTimer{this, [this] { send(RCMainFrameEvent::LOG_IN); },
                                              [this] { meetingNotFound(); }};
    QImage m_loginTopLogo, m_classLogo;
    QPointer<RCStopRecordPrompt> m_stopRecordPrompt;
    QString m_closeType;
    int m_skinType = 0;
    int m_settingGuideWindowShowTime = 0;
    RCMediaSetting* m_settings = nullptr;
    RCMediaSettingGuide* m_settingGuideWindow = nullptr;
    RCBackgroundMusic* m_backgroundMusicList = nullptr;
    RCFeedback* m_feedback = nullptr;
    RCAbout* m_about = nullptr;
    bool m_annotationState = false;
    int m_whiteboardNum = 1;
    std::unique_ptr<SoundClip> m_userComeINSound;
    bool m_leavesToClose = false;
    bool m_leavesForLaterLogin = false;
};

} // namespace mirvala
