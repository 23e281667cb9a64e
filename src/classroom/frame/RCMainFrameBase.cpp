/*
 * Implements what all main frames share: popups made on first use, the tables that place tabs into
 * sharing groups, device checks, logos, the arrival sound and the reports about recordings.
 * Concrete frames supply their parts through virtual getters that may return null, so the code
 * here tests each part before using it. Most values come from the shared config(), which must hold
 * the class's parameters before logos or reports are requested. User actions leave as events sent
 * on the frame, for its listeners to carry out.
 */
#include "classroom/frame/RCMainFrameBase.h"

#include "classroom/chat/RCChat.h"
#include "classroom/devices/RCMediaSetting.h"
#include "classroom/devices/RCMediaSettingGuide.h"
#include "classroom/dialogs/prompts/RCStopRecordPrompt.h"
#include "classroom/dialogs/windows/AboutFeedback.h"
#include "classroom/documents/RCDocSharing.h"
#include "classroom/media/RCMediaSharing.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "meeting/facade/Notifications.h"
#include "meeting/record/RCRecordXmlUpload.h"
#include "meeting/record/RecordReports.h"
#include "runtime/Http.h"
#include "runtime/Texts.h"
#include "streaming/MediaDevices.h"
#include "streaming/playback/SoundFile.h"
#include "toolkit/PictureData.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace mirvala {
namespace {

constexpr char RECORD_REPORT_PATH[] = "/qz/recordingMeeting/insertRecordingMeeting.do";

// Ties a kind of page to the group that takes it and to the text key of its title. The getter is a
// pointer to a virtual member, so calling it reaches the concrete frame's override and gives null
// for a group that the frame lacks.
struct Placement {
    Topic<> page;
    RCSharingGroupBase* (RCMainFrameBase::*group)() const;
    const char* titleKey;
};

// The order here is also the order in which tabGroups() lists the groups and
// removeWorkspaceItemAt() searches them.
constexpr Placement PLACEMENTS[] = {
    {RCMainFrameEvent::NEW_DOCSHARING_PAGE, &RCMainFrameBase::docShare, QT_TRID_NOOP("WaitingUpload")},
    {RCMainFrameEvent::NEW_WHITEBOARD_PAGE, &RCMainFrameBase::whiteboard, QT_TRID_NOOP("Whiteboard")},
    {RCMainFrameEvent::NEW_BROWSER_PAGE, &RCMainFrameBase::webpage, QT_TRID_NOOP("WebSharing")},
    {RCMainFrameEvent::NEW_MEDIASHARING_PAGE, &RCMainFrameBase::mediaShare, QT_TRID_NOOP("WaitingUpload")},
    {RCMainFrameEvent::NEW_SCREENSHARING_PAGE, &RCMainFrameBase::screenShare, QT_TRID_NOOP("ScreenSharing")},
    {RCMainFrameEvent::NEW_INFO_PAGE, &RCMainFrameBase::infopage, QT_TRID_NOOP("INFOPAGE")},
};

} // namespace

RCMainFrameBase::RCMainFrameBase() = default;

// Decoding takes a worker; the sound is handed back to the frame on the application's thread, if it is still there.
void RCMainFrameBase::loaduserComeINAlertSound()
{
    if (m_userComeINSound)
        return;
    m_log.info("loaduserComeINAlertSound");
    // The clip is made before anything is read, so that its mere existence marks the loading as
    // begun and a second call starts no second worker.
    m_userComeINSound = std::make_unique<SoundClip>();
    const QString path = QCoreApplication::applicationDirPath() + "/userComeIN.mp3";
    // The worker only carries the QPointer along and never looks through it; the frame may be
    // destroyed on its own thread meanwhile, so the test has to wait for the queued call.
    QThreadPool::globalInstance()->start([path, frame = QPointer(this)] {
        std::optional<Samples> sound = readSoundFile(path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [frame, path, sound = std::move(sound)]() mutable {
                if (!frame || !frame->m_userComeINSound)
                    return;
                // The empty clip stays after a failed read, so a later call returns at its first
                // test and does not try the file again.
                if (!sound)
                    return frame->m_log.info("userComeINSoundIOErrorHandler: cannot read " + path);
                frame->m_userComeINSound->setSamples(std::move(*sound));
                frame->m_log.info("userComeINSoundCompleteHandler: " + path);
            },
            Qt::QueuedConnection);
    });
}

// A new arrival cuts the sound that plays short and starts it again; false only silences it.
void RCMainFrameBase::playUserComINSound(bool play)
{
    m_log.info(QString("playUserComINSound, play:") + (play ? "true" : "false"));
    if (!m_userComeINSound || !m_userComeINSound->loaded())
        return;
    m_userComeINSound->stop();
    if (play)
        m_userComeINSound->play();
}

// Windows that were never made are null and are skipped. The others are closed but not destroyed,
// so their pointers stay good for the next opening. The prompt differs: its pointer is cleared
// before discard() runs, so nothing called from there can find the old question.
void RCMainFrameBase::closeClassWindows()
{
    for (Popup* window :
         std::initializer_list<Popup*>{m_settings, m_settingGuideWindow, m_backgroundMusicList, m_feedback, m_about}) {
        if (window && window->isOpen())
            window->close();
    }
    // Its question, whether a device may close and end the recording, was about the class that is over.
    if (m_stopRecordPrompt)
        std::exchange(m_stopRecordPrompt, nullptr)->discard();
}

// Made when it is first wanted: its pages and their controls cost the start of every frame, which the phone never
// shows and a desktop shows only on request.
RCMediaSetting& RCMainFrameBase::settings()
{
    if (!m_settings) {
        m_settings = makeView<RCMediaSetting>(this);
        m_settings->listen(RCSettingEvent::NAME, this, &RCMainFrameBase::settingsHandler);
    }
    return *m_settings;
}

RCBackgroundMusic& RCMainFrameBase::backgroundMusicList()
{
    if (!m_backgroundMusicList)
        m_backgroundMusicList = makeView<RCBackgroundMusic>(this);
    return *m_backgroundMusicList;
}

RCFeedback& RCMainFrameBase::feedback()
{
    if (!m_feedback) {
        m_feedback = makeView<RCFeedback>(this);
        m_feedback->listen(RCFeedbackEvent::NAME, this,
                           [this](const QString& message) { send(RCFeedbackEvent::NAME, message); });
    }
    return *m_feedback;
}

void RCMainFrameBase::feedbackNotSent(const QString& reason)
{
    // Without a feedback popup no remark was entered here, so there is nothing to give back.
    if (m_feedback)
        m_feedback->notSent(reason);
}

RCAbout& RCMainFrameBase::about()
{
    if (!m_about)
        m_about = makeView<RCAbout>(this);
    return *m_about;
}

RCMediaSharing* RCMainFrameBase::createMedia()
{
    return makeView<RCMediaSharing>(this, backgroundMusicList());
}

void RCMainFrameBase::online()
{
    config().offline = false;
}

void RCMainFrameBase::offline(const LinkFailure&)
{
    config().offline = true;
}

// PRE_LOG_OUT makes MainFrameMediator run its whole teardown, quitMeeting() included, so whoever
// hears LOG_OUT must not count on the class's mediators or proxies.
void RCMainFrameBase::logoutClickEventHandler()
{
    send(RCMainFrameEvent::PRE_LOG_OUT);
    send(RCMainFrameEvent::LOG_OUT, {});
}

void RCMainFrameBase::quitMeeting()
{
    // Ends the parameter request for good, so that no late reply can send LOG_IN on a frame that
    // has left.
    m_loadXMLConfigTimer.stop();
    m_log.release();
}

void RCMainFrameBase::addWorkspaceItem(Topic<> page, RCSharingBase* view)
{
    for (const Placement& placement : PLACEMENTS) {
        RCSharingGroupBase* group = (this->*placement.group)();
        // A page whose group the frame lacks is passed over silently, and the view is then put
        // into no group.
        if (placement.page.name != page.name || !group)
            continue;

        QString title = localized(placement.titleKey);
        // Whiteboards are told apart by a number after the title: the first gets 1, the second 2.
        // The counter never goes back, so after closing number 2 the next one is 3.
        if (group == whiteboard())
            title += QString::number(m_whiteboardNum++);
        group->addItem(view, title);
    }
}

void RCMainFrameBase::removeWorkspaceItemAt(int tabID)
{
    // The caller knows only the tab's ID and not its group, so each group is asked until one
    // reports that it removed the tab.
    for (RCSharingGroupBase* group : tabGroups()) {
        if (group->removeItemAt(tabID))
            return;
    }
}

RCDocSharing* RCMainFrameBase::createDocshare()
{
    return makeView<RCDocSharing>(this);
}

void RCMainFrameBase::deleteDocument(int tabID)
{
    // Only sends the request; the tab stays in its group until removeWorkspaceItemAt() is called
    // for it.
    send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {tabID, SharingComType::document});
}

void RCMainFrameBase::uploadRecordXMLFile()
{
    RCRecordXmlUpload::getInstance().uploadRecordXMLFileUnlessSent();
}

void RCMainFrameBase::uploadRecordInfo()
{
    const Config& c = config();
    // The values are taken from the configuration at this moment, so the recording's times, play
    // address and stream name must be set before the call. The description file is named after the
    // stream: "abc" gives "abc.xml".
    const http::Form report{
        {"siteID", c.siteID},
        {"meetingID", textOrNull(c.confID)},
        {"userID", textOrNull(c.userID)},
        {"userName", c.userName},
        {"meetingName", c.confName},
        {"startTime", c.recordStartTime},
        {"endTime", c.recordEndTime},
        {"playUrl", c.recordPlayURL},
        {"streamName", c.streamNameOfRecord},
        {"downloadUrl", ""},
        {"configFile", c.streamNameOfRecord + ".xml"},
    };
    m_log.info("uploadRecordInfo, meetingID:" + textOrNull(c.confID));
    RecordReports::getInstance().send(c.portalUrl(RECORD_REPORT_PATH), report, c.streamNameOfRecord, this,
                                      [this] { uploadRecordInfoCompleteHandler(); });
}

// A record player enters no class and records nothing: it tells the portal of nobody's recordings.
void RCMainFrameBase::sendRecordReportsLeft()
{
    if (config().clientType == Config::CT_RECORDPLAYER)
        return;
    RecordReports::getInstance().sendThoseLeft(config().portalUrl(RECORD_REPORT_PATH));
}

void RCMainFrameBase::sendRecordActionsLeft()
{
    if (config().clientType == Config::CT_RECORDPLAYER)
        return;
    RCRecordXmlUpload::getInstance().sendThoseLeft();
}

void RCMainFrameBase::uploadRecordInfoCompleteHandler()
{
    m_log.info("sendRecordPlayURLToWeb_completeHandler, ");
}

void RCMainFrameBase::loadLoginTopLogo()
{
    m_log.info("loadLoginTopLogo");
    loadLogo("loginTopLogo", config().loginImgURL, &RCMainFrameBase::m_loginTopLogo);
}

void RCMainFrameBase::loadClassLogo()
{
    m_log.info("loadClassLogo");
    loadLogo("classLogo", config().logoURL, &RCMainFrameBase::m_classLogo);
}

// Without a portal picture the frame shows the logo that comes with the client, which needs no loading.
void RCMainFrameBase::loadLogo(const char* name, const QString& portalPath, QImage RCMainFrameBase::*logo)
{
    if (portalPath.isEmpty())
        return;
    http::get(this, config().portalUrl("/qz" + portalPath), [this, name, logo](const http::Response& response) {
        QImage picture = response.ok() ? decodePicture(response.body) : QImage();
        // A reply may succeed and still hold no decodable picture; both cases end here, and the
        // log tells them apart.
        if (picture.isNull())
            return m_log.error(QString("%1IOErrorHandler %2").arg(name, response.ok() ? "no picture" : response.error));
        this->*logo = std::move(picture);
        emit logosChanged();
    });
}

void RCMainFrameBase::loadCursorImg()
{
    for (const char* handler :
         {"highlightPenCursorCompleteHandler", "penCursorCompleteHandler", "eraseCursorCompleteHandler",
          "lineCursorCompleteHandler", "laserPenCursorCompleteHandler"})
        m_log.info(handler);
    config().laserCursorLoaded = true;
}

// Qt asks no permission for a device, so none is ever denied here and no privacy panel is needed.
void RCMainFrameBase::detectDevicePrivacy()
{
    const Config& c = config();
    if (c.clientType != Config::CT_LIVEEDUCATION)
        return;
    m_log.info("detectDevicePrivacy");
    RCMediaSettings& media = mediaSettings();
    // One missing device is enough to ask for a choice. The tests below then look again, because
    // the choice may have found nothing.
    if (!media.camera || !media.microphone)
        media.getOptimizedDevices();
    // If cameras are listed but none could be chosen, the log calls the camera occupied; an empty
    // list means that there is none.
    if (!media.camera)
        m_log.error(MediaDevices::cameraNames().isEmpty() ? "detectDevicePrivacy, no camera"
                                                          : "detectDevicePrivacy, camera occupied");
    if (!media.microphone)
        m_log.error(Util::removeMicDefault(MediaDevices::microphoneNames()).isEmpty()
                        ? "detectDevicePrivacy, no mic"
                        : "detectDevicePrivacy, mic occupied");
    // The count rises on every run that gets this far, whether or not the guide is shown. Someone
    // who may not open devices on the first run therefore does not get the guide from here later,
    // even after becoming presenter.
    if (m_settingGuideWindowShowTime++ == 0) {
        m_log.info("detectDevicePrivacy,getGuideViewData,url='userID:" + textOrNull(c.userID) + "'");
        const bool mayOpenDevices = c.isHost() || c.isPresenter() || c.interaction;
        if (mayOpenDevices && media.showSetGuide && c.customer != Config::customerZendry)
            showSettingGuideView();
    }
}

void RCMainFrameBase::showSettingGuideView()
{
    if (!m_settingGuideWindow) {
        m_settingGuideWindow = makeView<RCMediaSettingGuide>(this);
        m_settingGuideWindow->listen(RCSettingEvent::NAME, this, &RCMainFrameBase::settingsHandler);
    }
    m_settingGuideWindow->open(Popup::Modal);
    m_settingGuideWindow->center(this);
}

// The action set in the shared media settings decides who takes the change. Only the chat can
// refuse: when its updateSettings() returns false the sender gets a veto. A frame without the part
// concerned lets the change pass.
Reply RCMainFrameBase::settingsHandler()
{
    if (mediaSettings().action == RCMediaSettings::SET_CHAT_MODE) {
        if (RCChat* panel = chat(); panel && !panel->updateSettings())
            return Reply::Veto;
    } else if (RCVideoGroupBase* group = video()) {
        group->updateSettings();
    }
    return Reply::Pass;
}

void RCMainFrameBase::showCloseCameraPrompt(const QString& closeType, int skinType)
{
    // Kept in members because the buttons are answered later, when the handlers below read them to
    // decide what to send.
    m_closeType = closeType;
    m_skinType = skinType;
    if (m_stopRecordPrompt)
        std::exchange(m_stopRecordPrompt, nullptr)->discard();
    auto* prompt = makeView<RCStopRecordPrompt>(this, skinType);
    m_stopRecordPrompt = prompt;
    // Each handler calls this first, so the question is gone before any event goes out, and a new
    // question raised by such an event is not discarded by mistake. The comparison keeps a prompt
    // that was already replaced from removing its successor.
    const auto answered = [this, prompt] {
        if (m_stopRecordPrompt == prompt)
            std::exchange(m_stopRecordPrompt, nullptr)->discard();
    };
    // A prompt may come without this button, and then it can only be cancelled.
    if (PromptButton* go = prompt->continueButton()) {
        go->listen(PromptButton::CLICK, this, [this, answered] {
            answered();
            const bool forRecord = m_closeType == nameOf(notify::CLOSE_RECORD_ONRECORDING);
            // The question came before any recording, but one begun while it stood open ends with the devices, as at
            // every other close of a recorded device.
            if (forRecord && m_skinType == RCStopRecordPrompt::OWN_DEVICES_OPEN) {
                send(RCMainFrameEvent::CLOSE_CAMERAMIC_RECORD);
                return stopRecord();
            }
            // For a camera question this sends CLOSE_CAMERA_RECORD and then stops the recording;
            // for a microphone question, CLOSE_MIC_RECORD and the same stop. A question about the
            // recording itself matches neither and only stops it.
            if (m_closeType == nameOf(notify::CLOSE_CAMERA_ONRECORDING))
                send(RCMainFrameEvent::CLOSE_CAMERA_RECORD);
            else if (m_closeType == nameOf(notify::CLOSE_MIC_ONRECORDING))
                send(RCMainFrameEvent::CLOSE_MIC_RECORD);
            stopRecord();
        });
    }
    // Cancelling leaves the recording running. The reset events let the camera or microphone go
    // back to its state before the question; a question about the recording needs no reset.
    prompt->cancelButton().listen(PromptButton::CLICK, this, [this, answered] {
        answered();
        if (m_closeType == nameOf(notify::CLOSE_CAMERA_ONRECORDING))
            send(RCMainFrameEvent::RESET_CAMERA);
        else if (m_closeType == nameOf(notify::CLOSE_MIC_ONRECORDING))
            send(RCMainFrameEvent::RESET_MIC);
    });
    prompt->open();
    prompt->center(this);
}

QString RCMainFrameBase::contextMenuText() const
{
    return localized("svnLastChangeDate") + config().svnLastChangeDate;
}

// Asks the getters anew on every call, so a group that a frame makes later is included from then
// on. videoShare() and chatGroup() are not in the table and never appear here.
QList<RCSharingGroupBase*> RCMainFrameBase::tabGroups() const
{
    QList<RCSharingGroupBase*> groups;
    for (const Placement& placement : PLACEMENTS) {
        if (RCSharingGroupBase* group = (this->*placement.group)())
            groups << group;
    }
    return groups;
}

} // namespace mirvala
