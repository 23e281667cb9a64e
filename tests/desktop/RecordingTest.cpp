// Recording a desktop class: in the cloud through the media server and the portal, and on this computer through the
// local recording plug-in.
#include "classroom/dialogs/prompts/RCStopRecordPrompt.h"
#include "classroom/frame/AppStartupCommand.h"
#include "classroom/participants/RCUserList.h"
#include "classroom/recording/RCLocalRecord.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "connectors/plugins/PluginCodes.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/shell/DesktopShell.h"
#include "desktop/shell/MainFrameFactory.h"
#include "devserver/portal/MeetingDesk.h"
#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/record/RCRecordXmlUpload.h"
#include "meeting/record/RecordReports.h"
#include "runtime/Http.h"
#include "runtime/Texts.h"
#include "streaming/MediaDevices.h"
#include "support/LocalServers.h"
#include "support/TcpRelay.h"
#include "support/ui/Client.h"
#include "support/ui/Lesson.h"
#include "support/ui/Ui.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
#include <QUuid>

#include <csignal>

namespace mirvala::test {
namespace {

class Recording : public testing::Test {
protected:
    Recording() { MediaDevices::useTestDevices(); }
    ~Recording() override
    {
        if (frame && !frame->hasLeft())
            frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        facade.clear();
        // The description's uploader outlives a class, as it must to post the recording's end. What a test leaves it
        // goes too: retried against servers that have gone, it would hold up the next test's posts behind it.
        delete &RCRecordXmlUpload::getInstance();
        delete &RecordReports::getInstance();
    }

    void enterAsHost(bool english = true)
    {
        DesktopShell::applyLaunch(
            servers.portal().launch({.role = "host", .userName = "Teacher", .customer = CLASSIC_FRAME}), false);
        config().language = english ? Config::LANGUAGE_EN : Config::LANGUAGE_CN;
        frame = &ui.show<RCMainFrameZivOr>();
        AppStartupCommand::startup(*frame);
        frame->showLoginView();
        ASSERT_EVENTUALLY(frame->screen() == "classroom");
        const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
        ASSERT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID));
        // The media connection says in the chat that it has come up, which on a busy machine can be after this.
        ASSERT_EVENTUALLY(frame->video()->clip().connected());
        ui.skipDeviceGuide();
    }
    void openCamera()
    {
        frame->toggleCamera();
        ASSERT_EVENTUALLY(frame->video()->isPublished());
    }
    /// The recording's description as the document server serves it.
    QString description() { return descriptionOf(config().streamNameOfRecord); }
    QString descriptionOf(const QString& name)
    {
        std::optional<http::Response> answer;
        const QString path = "/DocSharing/data/" + name.section('_', 0, 0) + '/' + name + ".xml";
        http::get(frame, servers.documents().http().url(path), [&](const http::Response& r) { answer = r; });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        return answer ? answer->text() : QString();
    }
    static QString headField(const QString& description, const char* name)
    {
        const QString open = QString("<%1>").arg(name);
        const qsizetype from = description.indexOf(open) + open.size();
        return description.mid(from, description.indexOf(QString("</%1>").arg(name), from) - from);
    }
    /// The teacher enters through a relay that the test can cut, opens the camera and records; the recording's
    /// description has its start once this returns.
    void recordThrough(const TcpRelay& conference)
    {
        servers.portal().find(Portal::DEMO_CLASS)->setParameter("serverPort", QString::number(conference.port()));
        enterAsHost();
        openCamera();
        ui.tap("record");
        ASSERT_EVENTUALLY(description().contains("record.start"));
    }
    /// The conference link is cut and refuses to come back; the recording's cell notes its end in the description,
    /// whose end time this gives, empty if the stop never came.
    QString cutTheLinkAndReadTheEndOf(TcpRelay& conference, const QString& name)
    {
        conference.setRefusing(true);
        conference.cut();
        EXPECT_EVENTUALLY(descriptionOf(name).contains("record.stop"));
        return headField(descriptionOf(name), "endTime");
    }
    bool selected(const char* control) const { return frame->selects()->value(control).toBool(); }
    QList<HttpRequest> reports() { return servers.portal().http().requests(MeetingDesk::RECORD_REPORT); }
    /// A teacher's own client process enters the class, opens the camera and records; the portal has heard of the
    /// start once this returns.
    void startRecordingTeacher(const DesktopLaunch& launch = {.role = "host",
                                                              .userName = "Teacher",
                                                              .customer = CLASSIC_FRAME},
                               const QStringList& options = {})
    {
        teacher = std::make_unique<Client>(servers, QStringList{"--launch", launchFile(launch)} + options);
        teacher->waitFor("record");
        teacher->advanceClock(2500ms);
        teacher->waitFor("skipButton");
        teacher->tap("skipButton");
        teacher->tap("camera");
        ASSERT_EVENTUALLY(teacher->property("camera", "selected").toBool());
        settle(1s);
        teacher->tap("record");
        ASSERT_EVENTUALLY(reports().size() == 1);
        ASSERT_EVENTUALLY(posted("record.start"));
    }
    QString launchFile(const DesktopLaunch& launch)
    {
        return writeScratchFile(QUuid::createUuid().toString(QUuid::Id128) + ".json", servers.portal().launch(launch));
    }
    /// The description of the class's one recording as the document server serves it.
    QString storedDescription()
    {
        if (servers.portal().recordings().size() != 1)
            return {};
        const QString name = servers.portal().recordings().first().configFile.section('.', 0, 0);
        std::optional<http::Response> answer;
        QObject owner;
        const QString path = "/DocSharing/data/" + name.section('_', 0, 0) + '/' + name + ".xml";
        http::get(&owner, servers.documents().http().url(path), [&](const http::Response& r) { answer = r; });
        return waitUntil([&] { return answer.has_value(); }) ? answer->text() : QString();
    }
    /// Whether the recording's description has been sent an action, answered or not.
    bool posted(const char* action)
    {
        return std::ranges::any_of(servers.documents().http().requests(POSTS),
                                   [&](const HttpRequest& post) { return post.body.contains(action); });
    }
    /// The document server takes the description's posts from now on without answering them, and the teacher sends
    /// a chat line, which the server holds.
    void holdTheTeachersNextPost()
    {
        servers.documents().http().routeDeferred(
            POSTS, [this](const HttpRequest&, const HttpServer::Respond& respond) { held.append(respond); });
        teacher->type("chatInput", "Page three, please");
        teacher->tap("send");
        ASSERT_EVENTUALLY(held.size() == 1);
    }
    /// The host leaves while the portal holds its answer to the report of the recording's end, which waits in `held`.
    void leaveWhileThePortalHoldsTheReport()
    {
        servers.portal().http().routeDeferred(
            MeetingDesk::RECORD_REPORT,
            [this](const HttpRequest&, const HttpServer::Respond& respond) { held.append(respond); });
        frame->logout();
        ASSERT_EVENTUALLY(held.size() == 1);
        ASSERT_EVENTUALLY(description().contains("record.stop"));
    }
    /// Nothing has begun a recording since the leave, and the host leaves once the portal answers the report.
    void expectNothingRecordedAnewAndLeaveOnTheAnswer()
    {
        EXPECT_FALSE(config().enableRecord);
        EXPECT_FALSE(selected("record"));
        EXPECT_EQ(held.size(), 1);
        EXPECT_EQ(description().count("record.start"), 1);
        held.first()(HttpReply{});
        EXPECT_EVENTUALLY(frame->hasLeft());
    }
    /// Answers what the server holds, and tells that it has.
    bool answerHeldPosts()
    {
        for (const HttpServer::Respond& respond : std::exchange(held, {}))
            respond({200});
        return true;
    }
    /// Once the teacher's window has left the class with a post held: it waits, and once the server answers, the
    /// recording's end goes out and the program ends.
    void expectTheEndToGoOutBeforeTheProgramEnds()
    {
        settle(1s);
        EXPECT_FALSE(teacher->askedToQuit()) << "the recording's end is still on its way";
        EXPECT_FALSE(posted("record.stop"));
        EXPECT_EVENTUALLY(answerHeldPosts() && posted("record.stop"));
        EXPECT_EVENTUALLY(answerHeldPosts() && teacher->hasEnded());
    }

    static constexpr char POSTS[] = "/DocSharing/xmlStream";
    LocalServers servers;
    Ui ui{"desktop"};
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    RCMainFrameZivOr* frame = nullptr;
    std::unique_ptr<Client> teacher;
    QList<HttpServer::Respond> held;
};

TEST_F(Recording, TheRecordButtonRecordsTheHostsStreamAndReportsStartAndStop)
{
    enterAsHost();
    Recorder<RecordRequest> starts(*frame, RCMainFrameEvent::RECORD_START);
    Recorder<RecordRequest> stops(*frame, RCMainFrameEvent::RECORD_STOP);
    Recorder<AppInfo> notices(facade, notify::CHAT_APP_INFO);

    // Nothing is published yet: the press is refused with a notice.
    ui.tap("record");
    EXPECT_FALSE(selected("record"));
    EXPECT_TRUE(starts.empty());
    ASSERT_EQ(notices.size(), 1u) << [&] {
        QStringList texts;
        for (const AppInfo& notice : notices)
            texts.append(notice.info);
        return texts.join(" | ").toStdString();
    }();
    EXPECT_EQ(notices.front().info, localized("OpenYourDeviceForRecording"));

    openCamera();
    ui.tap("record");
    EXPECT_TRUE(selected("record"));
    EXPECT_TRUE(config().enableRecord);
    EXPECT_EQ(starts.size(), 1u);
    ASSERT_EVENTUALLY(reports().size() == 1);
    EXPECT_EQ(reports().first().field("startTime"), config().recordStartTime);
    ASSERT_FALSE(config().streamNameOfRecord.isEmpty());
    const QString file = servers.media().recordingPath(config().streamNameOfRecord);
    EXPECT_EVENTUALLY(QFileInfo(file).size() > 10'000);

    // What the class does meanwhile goes into the recording's description (the chat's text compressed).
    ui.type("chatInput", "Page three, please");
    ui.tap("send");
    EXPECT_EVENTUALLY(description().contains("<type>chat.notify</type>"));
    // It is also recorded with the stream.
    EXPECT_EVENTUALLY([&] {
        QFile recorded(file);
        const QByteArray bytes = recorded.open(QIODevice::ReadOnly) ? recorded.readAll() : QByteArray();
        return bytes.contains("onAppData") && bytes.contains("chat.notify");
    }());

    // A press that means stop stops, whatever the guards of a start would say.
    config().isOpenShamLive = true;
    ui.tap("record");
    config().isOpenShamLive = false;
    EXPECT_FALSE(selected("record"));
    EXPECT_FALSE(config().enableRecord);
    EXPECT_EQ(stops.size(), 1u);
    ASSERT_EVENTUALLY(reports().size() == 2);
    EXPECT_EQ(reports().last().field("endTime"), config().recordEndTime);
    EXPECT_EQ(reports().last().field("startTime"), reports().first().field("startTime"));
    ASSERT_EQ(servers.portal().recordings().size(), 1);
    EXPECT_EQ(servers.portal().recordings().first().configFile, config().streamNameOfRecord + ".xml");
    EXPECT_EVENTUALLY(description().contains("record.stop"));
    EXPECT_TRUE(description().contains("record.start"));

    // A stop with nothing recording reports nothing.
    frame->stopRecord();
    ui.advanceClock(1s);
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_EQ(reports().size(), 2);
}

// The description is written by the host; one who hands the class over ends it first, or it would never end and
// could not be replayed.
TEST_F(Recording, AHostWhoHandsTheClassOverEndsTheRecordingsDescription)
{
    enterAsHost();
    Member pia(servers, UserType::Attendee, "Pia");
    pia.arrive();
    openCamera();
    ui.tap("record");
    ASSERT_TRUE(config().enableRecord);
    ASSERT_EVENTUALLY(description().contains("record.start"));

    auto* list = frame->findChild<RCUserList*>();
    ASSERT_TRUE(list);
    int piaNode = 0;
    ASSERT_EVENTUALLY([&] {
        for (const NodeRecord& row : list->shownRows().records())
            piaNode = row->name == "Pia" ? row->nodeId : piaNode;
        return piaNode != 0;
    }());
    list->setHostClicked(piaNode);
    ASSERT_EVENTUALLY(!config().isHost());
    EXPECT_FALSE(config().enableRecord);
    EXPECT_EVENTUALLY(description().contains("record.stop"));
}

TEST_F(Recording, AStartIsRefusedDuringShamLiveAndAutoRecordingWhileRecordingOnlySelects)
{
    enterAsHost();
    openCamera();
    Recorder<RecordRequest> starts(*frame, RCMainFrameEvent::RECORD_START);
    Recorder<AppInfo> notices(facade, notify::CHAT_APP_INFO);
    config().isOpenShamLive = true;
    ui.tap("record");
    config().isOpenShamLive = false;
    EXPECT_FALSE(selected("record"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.front().info, localized("CloseShamLive"));
    EXPECT_TRUE(starts.empty());

    frame->autoRecord();
    frame->autoRecord();
    EXPECT_TRUE(selected("record"));
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EVENTUALLY(reports().size() == 1);
}

TEST_F(Recording, ADoubleClickOnRecordStartsOneRecordingThatGoesOn)
{
    enterAsHost(false);
    openCamera();
    Recorder<RecordRequest> starts(*frame, RCMainFrameEvent::RECORD_START);
    Recorder<RecordRequest> stops(*frame, RCMainFrameEvent::RECORD_STOP);

    // The button flips in place: the second click of a double click would stop the recording it had just begun.
    ui.doubleTap("record");
    EXPECT_TRUE(selected("record"));
    EXPECT_TRUE(config().enableRecord);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(stops.empty());
    EXPECT_EVENTUALLY(reports().size() == 1);

    ui.tap("record");
    EXPECT_FALSE(config().enableRecord);
    EXPECT_EQ(stops.size(), 1u);
}

// The teacher records a part of the class, stops, and records again. Until the second recording stops, neither the
// portal nor its stored description may say that it has ended, least of all before it began: a program that dies
// meanwhile leaves them as they are.
TEST_F(Recording, ASecondRecordingHasNoEndUntilItStops)
{
    enterAsHost();
    openCamera();
    ui.tap("record");
    const QString first = config().streamNameOfRecord;
    ASSERT_EVENTUALLY(description().contains("record.start"));
    ui.advanceClock(2s);
    ui.tap("record");
    ASSERT_EVENTUALLY(descriptionOf(first).contains("record.stop"));
    ASSERT_EVENTUALLY(reports().size() == 2);
    ui.advanceClock(2s);

    ui.tap("record");
    ASSERT_TRUE(config().enableRecord);
    const QString second = config().streamNameOfRecord;
    ASSERT_NE(second, first);
    ASSERT_EVENTUALLY(reports().size() == 3);
    EXPECT_EQ(reports().last().field("streamName"), second);
    EXPECT_EQ(reports().last().field("endTime"), "");
    ASSERT_EVENTUALLY(descriptionOf(second).contains("record.start"));
    ui.type("chatInput", "Page four");
    ui.tap("send");
    ASSERT_EVENTUALLY(descriptionOf(second).contains("chat.notify"));
    const QString head = descriptionOf(second);
    EXPECT_EQ(headField(head, "endTime"), "") << head.toStdString();
    EXPECT_EQ(headField(head, "endTimestamp"), "0") << head.toStdString();

    ui.tap("record");
    ASSERT_EVENTUALLY(descriptionOf(second).contains("record.stop"));
    const QString ended = descriptionOf(second);
    EXPECT_GE(headField(ended, "endTime"), headField(ended, "startTime")) << ended.toStdString();
    EXPECT_GE(headField(ended, "endTimestamp").toDouble(), headField(ended, "startTimestamp").toDouble());
    EXPECT_EQ(headField(descriptionOf(first), "startTime"), reports().first().field("startTime"));
}

TEST_F(Recording, ThePortalFailingOrHangingStopsNeitherStartNorStop)
{
    int hanging = 0;
    enterAsHost();
    openCamera();
    servers.portal().http().failNext(MeetingDesk::RECORD_REPORT);
    ui.tap("record");
    EXPECT_EVENTUALLY(reports().size() == 1);
    EXPECT_TRUE(config().enableRecord);

    servers.portal().http().routeDeferred(MeetingDesk::RECORD_REPORT,
                                          [&](const HttpRequest&, const HttpServer::Respond&) { ++hanging; });
    ui.tap("record");
    EXPECT_EVENTUALLY(hanging == 1);
    EXPECT_FALSE(config().enableRecord);
    ui.tap("record");
    EXPECT_TRUE(config().enableRecord);
    EXPECT_EVENTUALLY(hanging == 2);
}

// The portal lists a recording only from its reports. One that the portal did not take goes again until it does; one
// that a later report of the same recording has overtaken does not.
TEST_F(Recording, AReportThatThePortalDidNotTakeGoesAgainUntilItDoes)
{
    enterAsHost();
    openCamera();
    servers.portal().http().failNext(MeetingDesk::RECORD_REPORT, 2);
    ui.tap("record");
    EXPECT_EVENTUALLY(reports().size() == 1);
    EXPECT_TRUE(config().enableRecord) << "the class does not wait for the portal";
    ui.advanceClock(5s);
    EXPECT_EVENTUALLY(reports().size() == 2);
    ui.advanceClock(10s);
    EXPECT_EVENTUALLY(servers.portal().recordings().size() == 1);
    ASSERT_EQ(reports().size(), 3);
    EXPECT_EQ(reports()[2].field("startTime"), reports()[0].field("startTime"));

    servers.portal().http().loseNextAnswers(MeetingDesk::RECORD_REPORT);
    ui.tap("record");
    EXPECT_EVENTUALLY(reports().size() == 4);
    ui.advanceClock(5s);
    EXPECT_EVENTUALLY(reports().size() == 5);
    EXPECT_EQ(reports()[4].field("endTime"), reports()[3].field("endTime"));
    EXPECT_FALSE(reports()[4].field("endTime").isEmpty());

    servers.portal().http().failNext(MeetingDesk::RECORD_REPORT);
    ui.tap("record");
    EXPECT_EVENTUALLY(reports().size() == 6);
    ui.tap("record");
    EXPECT_EVENTUALLY(reports().size() == 7);
    for (int minute = 0; minute < 20; ++minute)
        ui.advanceClock(1min);
    settle(500ms);
    EXPECT_EQ(reports().size(), 7) << "nothing goes again once the portal has taken it";
    EXPECT_EQ(servers.portal().recordings().size(), 2);
}

// What the portal has not taken when the teacher's program ends is not lost with it: the next program on this computer
// that enters a class of that portal sends it.
TEST_F(Recording, AReportThePortalHadNotTakenWhenTheProgramEndedGoesWithTheNextProgram)
{
    const DesktopLaunch launch{.role = "host", .userName = "Teacher", .customer = CLASSIC_FRAME};
    const QStringList sameComputer{"--data=" + scratchPath("teacher-data")};
    servers.portal().http().failNext(MeetingDesk::RECORD_REPORT, 1000);
    startRecordingTeacher(launch, sameComputer);
    ASSERT_FALSE(HasFailure());
    teacher->closeWindow();
    teacher->tap("conformButton");
    ASSERT_EVENTUALLY(teacher->hasEnded());
    ASSERT_TRUE(servers.portal().recordings().isEmpty());
    const QString end = reports().last().field("endTime");
    ASSERT_FALSE(end.isEmpty());

    servers.portal().http().failNext(MeetingDesk::RECORD_REPORT, 0);
    {
        SCOPED_TRACE("a record player, which enters no class");
        const qsizetype sent = reports().size();
        const QString recorded = reports().last().field("streamName");
        Client viewer(servers,
                      QStringList{"--launch", launchFile({.userName = "Viewer", .streamNameOfRecord = recorded}),
                                  "--record-player"} +
                          sameComputer);
        viewer.waitFor("recordListTitle");
        settle(1s);
        EXPECT_EQ(reports().size(), sent);
    }
    for (const bool leftUntaken : {true, false}) {
        SCOPED_TRACE(leftUntaken ? "the next program" : "the one after");
        const qsizetype sent = reports().size();
        teacher = std::make_unique<Client>(servers, QStringList{"--launch", launchFile(launch)} + sameComputer);
        teacher->waitFor("record");
        if (leftUntaken) {
            EXPECT_EVENTUALLY(servers.portal().recordings().size() == 1);
            EXPECT_EQ(reports().last().field("endTime"), end);
            EXPECT_FALSE(reports().last().field("authId").isEmpty()) << "signed by the program that sends it";
            settle(1s); // for the answer to reach the program
        } else {
            settle(1s);
            EXPECT_EQ(reports().size(), sent) << "a report that the portal has taken is not sent again";
        }
        teacher->kill();
    }
}

// Another program on this computer enters a class while the teacher's program still records, and sends the report of
// its start, which the portal has not taken. Once the teacher has reported the end, that start never goes again: it
// would take the end off the portal's record.
TEST_F(Recording, AReportLeftByAProgramStillRunningIsNotSentAgainOnceThatProgramHasToldThePortalMore)
{
    const QStringList sameComputer{"--data=" + scratchPath("shared-data")};
    servers.portal().http().failNext(MeetingDesk::RECORD_REPORT, 1000);
    startRecordingTeacher({.role = "host", .userName = "Teacher", .customer = CLASSIC_FRAME}, sameComputer);
    ASSERT_FALSE(HasFailure());
    const QString stream = reports().first().field("streamName");

    Client pupil(servers, QStringList{"--launch",
                                      launchFile({.role = "normal", .userName = "Anna", .customer = CLASSIC_FRAME})} +
                              sameComputer);
    pupil.waitFor("camera");
    settle(1s); // for the report left in the store to find the portal failing

    servers.portal().http().failNext(MeetingDesk::RECORD_REPORT, 0);
    teacher->tap("record");
    ASSERT_EVENTUALLY(servers.portal().recordings().size() == 1);
    settle(500ms); // for the teacher's program to forget what the portal has taken
    pupil.advanceClock(RecordReports::FIRST_WAIT);
    settle(1s);

    QList<HttpRequest> ofTheRecording = reports();
    ofTheRecording.removeIf([&](const HttpRequest& report) { return report.field("streamName") != stream; });
    ASSERT_FALSE(ofTheRecording.isEmpty());
    EXPECT_FALSE(ofTheRecording.last().field("endTime").isEmpty()) << "the start went again after the end";
}

TEST_F(Recording, TheLocalRecordButtonOffersThePlugInWhereThereIsNoneAndElseRecordsHere)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    settings().recordPluginPort = closed.serverPort();
    closed.close();
    enterAsHost();
    ASSERT_TRUE(frame->shows()->value("localRecord").toBool());

    ui.tap("localRecord");
    ui.waitFor("RCPlugInDownLoadWindow");
    EXPECT_EVENTUALLY(!selected("localRecord"));
    ui.tap("cancelButton");

    // The plug-in has been installed and runs on its port.
    ASSERT_TRUE(servers.recordPlugin().listen(quint16(settings().recordPluginPort)));
    ui.tap("localRecord");
    ASSERT_EVENTUALLY(servers.recordPlugin().recording());
    EXPECT_TRUE(selected("localRecord"));
    ui.tap("localRecord");
    EXPECT_FALSE(selected("localRecord"));
    EXPECT_EVENTUALLY(!servers.recordPlugin().recording());

    // A user who may no longer record stops recording here.
    ui.tap("localRecord");
    ASSERT_EVENTUALLY(servers.recordPlugin().recording());
    config().userRole = MobileValue::ROLE_NORMAL;
    frame->updateLayout();
    EXPECT_FALSE(selected("localRecord"));
    EXPECT_EVENTUALLY(!servers.recordPlugin().recording());
}

// The window stays with its notice after the class is left; the computer must not go on recording meanwhile.
TEST_F(Recording, LeavingTheClassStopsTheRecordingHere)
{
    servers.startPlugins();
    enterAsHost();
    ui.tap("localRecord");
    ASSERT_EVENTUALLY(servers.recordPlugin().recording());

    frame->logout();
    ASSERT_EVENTUALLY(frame->hasLeft());
    EXPECT_EVENTUALLY(!servers.recordPlugin().recording());
    EXPECT_EQ(servers.recordPlugin().commands().last().code, WS_CMD_REC_STOP);
}

// The class goes on while a leaving host waits for the portal to hear of the recording's end, but the recording has
// ended: nothing said meanwhile may follow its stop in the description.
TEST_F(Recording, WhatTheClassDoesWhileALeavingHostWaitsForThePortalIsNotRecorded)
{
    enterAsHost();
    openCamera();
    ui.tap("record");
    ASSERT_EVENTUALLY(description().contains("record.start"));
    int hanging = 0;
    servers.portal().http().routeDeferred(MeetingDesk::RECORD_REPORT,
                                          [&](const HttpRequest&, const HttpServer::Respond&) { ++hanging; });

    frame->logout();
    ASSERT_EVENTUALLY(hanging == 1);
    ASSERT_EVENTUALLY(description().contains("record.stop"));
    ASSERT_FALSE(frame->hasLeft());
    ui.type("chatInput", "Still here");
    ui.tap("send");
    ui.advanceClock(1s);
    EXPECT_FALSE(description().contains("chat.notify"));
}

// Meanwhile the record button no longer says that the class is kept, and a press on it starts no recording: nothing
// would stop that one or tell the portal of its end once the host has gone.
TEST_F(Recording, ALeavingHostWhoWaitsForThePortalRecordsNoMore)
{
    enterAsHost();
    openCamera();
    ui.tap("record");
    ASSERT_EVENTUALLY(description().contains("record.start"));
    leaveWhileThePortalHoldsTheReport();
    EXPECT_FALSE(selected("record"));
    for (int press = 0; press < 2; ++press)
        ui.tap("record");
    ui.advanceClock(1s);
    expectNothingRecordedAnewAndLeaveOnTheAnswer();
    EXPECT_EQ(reports().size(), 2);
}

// A class that records itself does so when the host's device opens: one opened again during the wait for the portal
// must not begin a recording that the leave would never end.
TEST_F(Recording, ALeavingHostWhoOpensHisMicrophoneIsNotRecordedAutomatically)
{
    enterAsHost();
    config().autoRecord = config().supportRecord = true;
    openCamera();
    ui.advanceClock(1s);
    ASSERT_EVENTUALLY(description().contains("record.start"));
    leaveWhileThePortalHoldsTheReport();
    frame->toggleMicrophone();
    ASSERT_EVENTUALLY(selected("micAction"));
    ui.advanceClock(2s);
    expectNothingRecordedAnewAndLeaveOnTheAnswer();
    ui.advanceClock(2s);
    EXPECT_FALSE(config().enableRecord);
    EXPECT_EQ(reports().size(), 2);
}

TEST_F(Recording, ClosingTheCameraWhileRecordingAsksAndContinuingEndsBoth)
{
    enterAsHost();
    openCamera();
    ui.tap("record");
    ASSERT_TRUE(config().enableRecord);

    ui.tap("camera");
    ui.waitFor("cancelButton");
    ui.tap("cancelButton");
    EXPECT_TRUE(config().enableRecord);
    EXPECT_TRUE(frame->video()->isPublished());

    ui.tap("camera");
    ui.waitFor("continueButton");
    ui.tap("continueButton");
    EXPECT_FALSE(config().enableRecord);
    EXPECT_FALSE(selected("record"));
    EXPECT_EVENTUALLY(reports().size() == 2);
}

// The question whether the devices may close for a replay is still open when the teacher starts recording. Going on
// closes them, and with them the recording: the button, the portal and the description say that it has ended, instead
// of a button that records on with nothing to record.
TEST_F(Recording, DevicesClosedForAReplayEndTheRecordingBegunWhileTheQuestionWasOpen)
{
    enterAsHost();
    openCamera();
    frame->showCloseCameraPrompt("close.record.on.recording", RCStopRecordPrompt::OWN_DEVICES_OPEN);
    ui.waitFor("continueButton");
    ui.tap("record");
    ASSERT_TRUE(config().enableRecord);
    ASSERT_EVENTUALLY(description().contains("record.start"));

    ui.tap("continueButton");
    EXPECT_EVENTUALLY(!frame->video()->isPublished());
    EXPECT_FALSE(config().enableRecord);
    EXPECT_FALSE(selected("record"));
    EXPECT_EVENTUALLY(reports().size() == 2);
    EXPECT_EVENTUALLY(description().contains("record.stop"));
}

// The same in a window of its own: the host's client records what the class does, the portal hears of the start and
// the stop, and closing the camera asks first, keeping both on a cancel and ending both on a continue.
TEST_F(Recording, AHostsOwnWindowRecordsReportsAndAsksBeforeItsCameraCloses)
{
    const QString file =
        writeScratchFile(QUuid::createUuid().toString(QUuid::Id128) + ".json",
                         servers.portal().launch({.role = "host", .userName = "Teacher", .customer = CLASSIC_FRAME}));
    Client host(servers, {"--launch", file});
    host.waitFor("record");
    host.advanceClock(2500ms);
    host.waitFor("skipButton");
    host.tap("skipButton");
    const auto recording = [&] { return host.property("record", "selected").toBool(); };

    host.tap("camera");
    EXPECT_EVENTUALLY(host.property("camera", "selected").toBool());
    settle(1s);
    host.tap("record");
    ASSERT_EVENTUALLY(recording());
    ASSERT_EVENTUALLY(reports().size() == 1);
    EXPECT_FALSE(reports().first().field("startTime").isEmpty());
    EXPECT_FALSE(reports().first().field("authId").isEmpty()) << "the report is signed";
    host.type("chatInput", "Page three, please");
    host.tap("send");
    EXPECT_EVENTUALLY(host.shows("Page three, please"));

    host.tap("camera");
    host.waitFor("cancelButton");
    // The prompt fades in.
    host.advanceClock(600ms);
    host.screenshot("recording-close-camera-prompt");
    host.tap("cancelButton");
    settle(1s);
    EXPECT_TRUE(recording());
    EXPECT_TRUE(host.property("camera", "selected").toBool());
    EXPECT_EQ(reports().size(), 1);

    host.tap("camera");
    host.waitFor("continueButton");
    host.tap("continueButton");
    EXPECT_EVENTUALLY(!recording() && !host.property("camera", "selected").toBool());
    ASSERT_EVENTUALLY(reports().size() == 2);
    EXPECT_FALSE(reports().last().field("endTime").isEmpty());
    ASSERT_EQ(servers.portal().recordings().size(), 1);
    const QString name = servers.portal().recordings().first().configFile.section('.', 0, 0);
    const auto described = [&] {
        std::optional<http::Response> answer;
        QObject owner;
        const QString path = "/DocSharing/data/" + name.section('_', 0, 0) + '/' + name + ".xml";
        http::get(&owner, servers.documents().http().url(path), [&](const http::Response& r) { answer = r; });
        return waitUntil([&] { return answer.has_value(); }) ? answer->text() : QString();
    };
    EXPECT_EVENTUALLY(described().contains("record.stop"));
    EXPECT_TRUE(described().contains("<type>chat.notify</type>"));
}

// A computer shut down or logged out during the class asks the program to end, and so does the terminal that started
// it when it is closed or Ctrl-C is pressed in it. A recording host's class is left as when the window is closed: the
// portal hears of the recording's end and its description is closed.
class RecordingEndedBySignal : public Recording, public testing::WithParamInterface<int> {};

TEST_P(RecordingEndedBySignal, AHostWhoseProgramTheSystemEndsReportsTheRecordingsEndAndLeaves)
{
    startRecordingTeacher();
    ASSERT_EVENTUALLY(storedDescription().contains("record.start"));

    ::kill(pid_t(teacher->pid()), GetParam());
    EXPECT_EVENTUALLY(teacher->hasEnded());
    ASSERT_EVENTUALLY(reports().size() == 2);
    EXPECT_FALSE(reports().last().field("endTime").isEmpty());
    EXPECT_EVENTUALLY(storedDescription().contains("record.stop"));
}

INSTANTIATE_TEST_SUITE_P(Signals, RecordingEndedBySignal, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// A terminal that closes hangs up its program twice within a moment: the shell passes the hang-up on, and the system
// hangs up the shell's job again as the shell ends. That is one request, so the class is still left in full.
TEST_F(Recording, AHostWhoseTerminalClosesLeavesAsWhenAskedOnce)
{
    startRecordingTeacher();
    holdTheTeachersNextPost();

    ::kill(pid_t(teacher->pid()), SIGHUP);
    ASSERT_EVENTUALLY(reports().size() == 2);
    ::kill(pid_t(teacher->pid()), SIGHUP);
    settle(1s);
    ASSERT_FALSE(teacher->hasEnded()) << "hung up again, the program would leave the recording's end behind";
    expectTheEndToGoOutBeforeTheProgramEnds();
}

// Asked a second time, as a system does that has waited long enough, the program ends at once: it neither asks its
// user nor goes on waiting for a portal and a document server that do not answer, which together could take 15 s.
TEST_F(Recording, AProgramTheSystemAsksTwiceToEndEndsAtOnce)
{
    startRecordingTeacher({.role = "host",
                           .userName = "Teacher",
                           .customer = CLASSIC_FRAME,
                           .backUrl = "https://school.example/timetable"});
    int heldReports = 0, heldPosts = 0;
    servers.portal().http().routeDeferred(MeetingDesk::RECORD_REPORT,
                                          [&](const HttpRequest&, const HttpServer::Respond&) { ++heldReports; });
    servers.documents().http().routeDeferred(POSTS,
                                             [&](const HttpRequest&, const HttpServer::Respond&) { ++heldPosts; });

    ::kill(pid_t(teacher->pid()), SIGTERM);
    ASSERT_EVENTUALLY(heldReports == 1 && heldPosts > 0);
    ::kill(pid_t(teacher->pid()), SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return teacher->hasEnded(); }, 5s));
}

// The window closes once the recording's end has reached the document server, also when that server is slow to take
// the actions before it.
TEST_F(Recording, AHostsWindowClosesOnceTheDescriptionHasItsEnd)
{
    startRecordingTeacher();
    holdTheTeachersNextPost();

    teacher->closeWindow();
    teacher->tap("conformButton");
    ASSERT_EVENTUALLY(reports().size() == 2);
    ASSERT_EVENTUALLY(servers.conferences().conference(Portal::DEMO_CLASS).memberCount() == 0);
    // The class has been left, and the server catches up only after a while.
    settle(1s);
    expectTheEndToGoOutBeforeTheProgramEnds();
}

// A teacher who has left the recorded class and closes the window from its title bar, on the notice that offers the
// way back or again while the window is already waiting, does not cut off the recording's end either.
TEST_F(Recording, AHostsWindowClosedAfterLeavingStillWaitsForTheDescriptionsEnd)
{
    startRecordingTeacher({.role = "host",
                           .userName = "Teacher",
                           .customer = CLASSIC_FRAME,
                           .backUrl = "https://school.example/timetable"});
    holdTheTeachersNextPost();

    teacher->tap("more");
    teacher->tap("moreMenu/exit");
    teacher->tap("RCLogOutAlertWindowHost/exitButton");
    ASSERT_EVENTUALLY(reports().size() == 2);
    ASSERT_EVENTUALLY(servers.conferences().conference(Portal::DEMO_CLASS).memberCount() == 0);
    teacher->waitFor("RCClassOverConfirm");
    teacher->closeWindow();
    settle(1s);
    EXPECT_FALSE(teacher->askedToQuit()) << "the recording's end is still to go out";
    teacher->closeWindow();
    expectTheEndToGoOutBeforeTheProgramEnds();
}

// A teacher who comes in from another computer is told so on the first one, which has left the class: closing that
// window over the message still lets the recording's end reach a slow document server.
TEST_F(Recording, AHostsWindowClosedOverTheLoginElsewhereNoticeStillEndsTheDescription)
{
    setTextLocale("en_US");
    const DesktopLaunch launch{
        .role = "host", .userName = "Teacher", .customer = CLASSIC_FRAME, .english = true, .userId = "7100"};
    startRecordingTeacher(launch);
    holdTheTeachersNextPost();

    Client elsewhere(servers, {"--launch", launchFile(launch)});
    ASSERT_EVENTUALLY(teacher->shows(localized("LoginOther"), "Alert"));
    teacher->closeWindow();
    expectTheEndToGoOutBeforeTheProgramEnds();
}

// The teacher's first computer ends the recording once when the same teacher comes in elsewhere: a second end would
// close the replay's picture there, before the class has ended for those who watch it.
TEST_F(Recording, AHostDisplacedByTheSameLoginEndsTheRecordingOnce)
{
    const DesktopLaunch launch{.role = "host", .userName = "Teacher", .customer = CLASSIC_FRAME, .userId = "7100"};
    startRecordingTeacher(launch);
    Client elsewhere(servers, {"--launch", launchFile(launch)});
    ASSERT_EVENTUALLY(teacher->shows(localized("LoginOther"), "Alert"));
    ASSERT_EVENTUALLY(posted("record.stop"));
    settle(2s);
    const auto stops = std::ranges::count_if(servers.documents().http().requests(POSTS), [](const HttpRequest& post) {
        return post.body.contains("<type>record.stop</type>");
    });
    EXPECT_EQ(stops, 1);
}

// A media server that cannot write the recording takes the stream live and says so. The teacher of the newer frame
// must not go on believing the class is kept: he is told, the button goes off and the portal hears of the end as
// after a stop, and a later press records once the server can.
TEST_F(Recording, AMediaServerThatCannotRecordTurnsTheButtonOffAndALaterPressRecords)
{
    setTextLocale("en_US");
    const QString folder = QFileInfo(servers.media().recordingPath("probe")).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile plain(folder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly) && plain.write("not a folder") > 0);
    plain.close();

    const QString file =
        writeScratchFile(QUuid::createUuid().toString(QUuid::Id128) + ".json",
                         servers.portal().launch({.role = "host", .userName = "Teacher", .english = true}));
    Client host(servers, {"--launch", file, "--test-devices", "--language=en_US"});
    host.waitFor("middleGroup");
    host.skipDeviceGuide();
    const auto recording = [&] { return host.property("record", "selected").toBool(); };
    host.tap("row:Teacher/camera");
    EXPECT_EVENTUALLY(host.property("row:Teacher/camera", "selected").toBool());
    settle(1s);

    host.tap("record");
    EXPECT_EVENTUALLY(host.shows(localized("RecordFailed")));
    EXPECT_FALSE(recording());
    ASSERT_EVENTUALLY(reports().size() == 2);
    EXPECT_FALSE(reports().last().field("endTime").isEmpty());
    settle(1s);
    EXPECT_FALSE(recording()) << "nothing turns it on again by itself";
    EXPECT_EQ(reports().size(), 2);
    host.screenshot("recording-refused-by-the-media-server");

    ASSERT_TRUE(QFile::remove(folder) && QDir().mkpath(folder));
    host.tap("record");
    ASSERT_EVENTUALLY(reports().size() == 3);
    const QString name = servers.portal().recordings().last().configFile.section('.', 0, 0);
    EXPECT_EVENTUALLY(QFileInfo(servers.media().recordingPath(name)).size() > 10'000);
    EXPECT_TRUE(recording());
}

// The link to the class drops while the class is recorded, and the recording goes on in a part of its own. The part
// that the drop ended says in its head when it ended, after it began.
TEST_F(Recording, APartThatTheLostLinkEndedSaysWhenItEnded)
{
    TcpRelay conference{servers.ports().conference};
    recordThrough(conference);
    const QString first = config().streamNameOfRecord;
    settle(1s);

    conference.cut();
    ASSERT_EVENTUALLY(config().streamNameOfRecord != first);
    ASSERT_EVENTUALLY(descriptionOf(first).contains("record.stop"));
    const QString head = descriptionOf(first);
    EXPECT_FALSE(headField(head, "endTime").isEmpty()) << head.toStdString();
    EXPECT_GE(headField(head, "endTime"), headField(head, "startTime")) << head.toStdString();
}

// The link drops while the class is recorded and comes back a while later; the recording goes on in a new part. The
// portal hears that the first part ended when the link dropped, as its head says, not when the link came back.
TEST_F(Recording, APartThatGoesOnAfterTheLinkCameBackReportsWhenTheOneBeforeEnded)
{
    TcpRelay conference{servers.ports().conference};
    recordThrough(conference);
    const QString first = config().streamNameOfRecord;
    settle(1s);

    const QString ended = cutTheLinkAndReadTheEndOf(conference, first);
    ASSERT_FALSE(ended.isEmpty());
    settle(2500ms);
    conference.setRefusing(false);
    ASSERT_EVENTUALLY(config().streamNameOfRecord != first);
    const QString second = config().streamNameOfRecord;
    const auto reportOf = [&](const QString& name) {
        const QList<HttpRequest> all = reports();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (it->field("streamName") == name)
                return *it;
        return HttpRequest{};
    };
    ASSERT_EVENTUALLY(!reportOf(second).field("startTime").isEmpty());
    EXPECT_EQ(reportOf(first).field("endTime"), ended);
    EXPECT_EQ(reportOf(second).field("endTime"), "");
    EXPECT_TRUE(config().enableRecord);
}

// The link drops while the class is recorded and stays down; a while later the teacher stops the recording, or leaves
// the class. The part ended with the link: its head and the portal's report go on saying so.
class RecordingWhileTheLinkIsDown : public Recording, public testing::WithParamInterface<bool> {};

TEST_P(RecordingWhileTheLinkIsDown, AStopKeepsWhenThePartEnded)
{
    TcpRelay conference{servers.ports().conference};
    recordThrough(conference);
    const QString name = config().streamNameOfRecord;
    const qsizetype reported = reports().size();

    const QString ended = cutTheLinkAndReadTheEndOf(conference, name);
    ASSERT_FALSE(ended.isEmpty());
    settle(1500ms);
    if (GetParam())
        frame->logout();
    else
        ui.tap("record");
    ASSERT_EVENTUALLY(!config().enableRecord);
    ASSERT_EVENTUALLY(reports().size() > reported);
    settle(1s);
    const QString head = descriptionOf(name);
    EXPECT_EQ(headField(head, "endTime"), ended) << head.toStdString();
    EXPECT_EQ(reports().last().field("endTime"), ended);
}

INSTANTIATE_TEST_SUITE_P(StopOrLeave, RecordingWhileTheLinkIsDown, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Leaving" : "Stopping"; });

class RecordingLook : public Recording, public testing::WithParamInterface<const char*> {};

TEST_P(RecordingLook, TheRecordButtonsInEachState)
{
    const QString locale = GetParam();
    setTextLocale(locale);
    enterAsHost(locale == "en_US");
    const auto shot = [&](const QString& what) {
        ui.advanceClock(600ms);
        ui.screenshot(QString("desktop-recording-%1-%2").arg(what, locale));
    };
    ui.tap("record");
    EXPECT_EVENTUALLY(ui.shows(localized("OpenYourDeviceForRecording")));
    shot("refused");
    openCamera();
    ui.tap("record");
    EXPECT_TRUE(selected("record"));
    shot("recording");
    ui.tap("record");

    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    settings().recordPluginPort = closed.serverPort();
    closed.close();
    ui.tap("localRecord");
    ui.waitFor("RCPlugInDownLoadWindow");
    shot("plugin-missing");
    setTextLocale("en_US");
}

INSTANTIATE_TEST_SUITE_P(Languages, RecordingLook, testing::Values("en_US", "zh_CN"));

} // namespace
} // namespace mirvala::test
