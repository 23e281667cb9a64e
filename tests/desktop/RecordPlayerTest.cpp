// A class recorded in the cloud and played back later: the record player's key points, its playback bar and the
// video, through the stand-in media, document and portal servers.
#include "classroom/documents/SampleFiles.h"
#include "classroom/frame/AppStartupCommand.h"
#include "classroom/media/playback/VideoPlayer.h"
#include "classroom/recording/RCRecordProcessHslider.h"
#include "classroom/recording/RCRecordSeekPoints.h"
#include "classroom/recording/RecordDescription.h"
#include "classroom/sharing/RCIMediator.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/whiteboard/RCWhiteBoard.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "desktop/live/RCMainFrameLive.h"
#include "desktop/oskarel/RCMainFrameWebClass.h"
#include "desktop/quobel/RCMainFrameWebQuobel.h"
#include "desktop/quobel/RCMainFrameWebQuobelStd.h"
#include "desktop/ramsoo/RCMainFrameWebP2P.h"
#include "desktop/shell/DesktopShell.h"
#include "desktop/shell/MainFrameFactory.h"
#include "desktop/webnew/RCMainFrameWebNew.h"
#include "desktop/zendry/RCMainFrameWebZendry.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/record/RCXMLConfigLoader.h"
#include "runtime/Http.h"
#include "runtime/Texts.h"
#include "streaming/MediaDevices.h"
#include "support/LibreOffice.h"
#include "support/LocalServers.h"
#include "support/MediaPeers.h"
#include "support/TcpRelay.h"
#include "support/ui/Lesson.h"
#include "support/ui/LessonText.h"
#include "support/ui/Ui.h"

#include <QUuid>

namespace mirvala::test {
namespace {

class RecordPlayer : public testing::Test {
protected:
    RecordPlayer()
    {
        MediaDevices::useTestDevices();
        // One camera: the record player may seek.
        servers.portal().find(Portal::DEMO_CLASS)->setParameter("maxVideoChannels", "1");
    }
    ~RecordPlayer() override
    {
        for (RCMainFrameZivOr* frame : {host, player}) {
            if (frame && !frame->hasLeft())
                frame->send(RCMainFrameEvent::PRE_LOG_OUT);
        }
        facade.clear();
    }

    /// The host enters the classic frame in English, opens his camera, does what `before` does and starts recording.
    void startRecording(const std::function<void()>& before = {})
    {
        DesktopShell::applyLaunch(
            servers.portal().launch({.role = "host", .userName = "Teacher", .customer = CLASSIC_FRAME}), false);
        config().language = Config::LANGUAGE_EN;
        // The document server turns the document into pages here, not on a server of its own.
        config().docServLinux = false;
        host = &ui.show<RCMainFrameZivOr>();
        AppStartupCommand::startup(*host);
        host->showLoginView();
        [&] { ASSERT_EVENTUALLY(host->screen() == "classroom"); }();
        const QPointer meeting = facade.retrieveProxy<MeetingProxy>();
        [&] { ASSERT_EVENTUALLY(meeting && meeting->is_node_exit(config().nodeID)); }();
        // The device guide of a first start comes over everything.
        ui.advanceClock(2500ms);
        ui.waitFor("skipButton");
        ui.tap("skipButton");
        host->toggleCamera();
        [&] { ASSERT_EVENTUALLY(host->video()->isPublished()); }();
        if (before)
            before();
        ui.tap("record");
        [&] { ASSERT_TRUE(config().enableRecord); }();
    }

    /// The host opens the board and draws one brush stroke across it, which the recording takes in.
    void drawABrushStrokeOnTheBoard()
    {
        ui.tap("whiteboard");
        ui.waitFor("shareContentArea/RCWhiteBoard");
        settle(500ms);
        ui.hover("brush_collection");
        ui.tap("brush_button");
        ui.drag("shareContentArea/RCWhiteBoard", {{0.3, 0.4}, {0.5, 0.5}, {0.7, 0.6}});
        settle(1500ms);
    }

    /// The host stops the recording, which the media server has written whole, and leaves; the recording's name.
    QString stopRecordingAndLeave()
    {
        ui.tap("record");
        const QString name = config().streamNameOfRecord;
        [&] { ASSERT_EVENTUALLY(description(name).contains("record.stop")); }();
        host->send(RCMainFrameEvent::PRE_LOG_OUT);
        return name;
    }

    /// The host records a class with a document whose page he turns, a whiteboard pointed at with the laser pen and
    /// drawn on with the pen, and a chat message, then goes on for `tail`; returns the recording's stream name.
    QString recordAClass(Millis tail = 0ms)
    {
        startRecording();

        ui.willChooseFile(writeScratchFile("Triangles.pdf", LibreOffice().convert("t.fodt", lessonText(3), "pdf")));
        host->send(RCMainFrameEvent::OPEN_DOCUMENT, {});
        [&] { ASSERT_EVENTUALLY(pageOf(ui) == 1); }();
        settle(1500ms);
        ui.tap("nextPage");
        [&] { ASSERT_EVENTUALLY(pageOf(ui) == 2); }();
        settle(1500ms);
        ui.tap("whiteboard");
        ui.waitFor("shareContentArea/RCWhiteBoard");
        settle(500ms);
        ui.drag("shareContentArea/RCWhiteBoard", {{0.3, 0.4}, {0.5, 0.5}, {0.7, 0.6}});
        settle(1000ms);
        ui.hover("brush_collection");
        ui.tap("brush_button");
        ui.drag("shareContentArea/RCWhiteBoard", {{0.3, 0.7}, {0.5, 0.75}, {0.7, 0.7}});
        [&] { ASSERT_TRUE(drawingOf(ui).contains("brush_")) << drawingOf(ui).toStdString(); }();
        settle(1000ms);
        ui.type("chatInput", "Remember the angles");
        ui.tap("send");
        settle(1500ms + tail);
        ui.tap("record");
        const QString name = config().streamNameOfRecord;
        [&] { ASSERT_EVENTUALLY(description(name).contains("record.stop")); }();
        EXPECT_TRUE(description(name).contains("whiteboard.laser.pen"));
        EXPECT_TRUE(description(name).contains("whiteboard.change"));
        host->send(RCMainFrameEvent::PRE_LOG_OUT);
        return name;
    }

    /// The host records a class in which he shows one picture, opened before the recording began or while it ran;
    /// returns the recording's stream name.
    QString recordAPicture(bool openedBefore)
    {
        const auto showPicture = [&] {
            ui.willChooseFile(writeScratchFile("leaf.png", pictureFile(0x00C000, {400, 300})));
            host->send(RCMainFrameEvent::OPEN_DOCUMENT, {});
            [&] { ASSERT_EVENTUALLY(pageOf(ui) == 1); }();
        };
        startRecording(openedBefore ? std::function<void()>(showPicture) : nullptr);
        if (!openedBefore)
            showPicture();
        settle(3000ms);
        return stopRecordingAndLeave();
    }

    /// Whether the document panel shows a picture's wait for its upload.
    bool waitsForUpload() { return ui.shows(localized("DocSharingWaiting")); }

    /// Plays a recording of a picture, opened before the recording or while it ran, which must be in sight while
    /// the recording plays, at its end, after a stop and when it plays again.
    void playsThePictureThroughTheEndAndAStop(bool openedBefore)
    {
        const QString name = recordAPicture(openedBefore);
        ASSERT_FALSE(name.isEmpty());
        play(name);
        ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
        const RCRecordProcessHslider& bar = *player->recordHslider();
        ASSERT_EVENTUALLY(hostCell() && hostCell()->isPlayed());
        EXPECT_EVENTUALLY(pageOf(ui) == 1 && !waitsForUpload());
        EXPECT_FALSE(bar.isEnd());
        ASSERT_EVENTUALLY(bar.isEnd());
        settle(500ms);
        EXPECT_FALSE(waitsForUpload());
        EXPECT_EQ(pageOf(ui), 1);
        ui.screenshot("record-player-picture-end");

        ui.hover("RCRecordProcessHslider");
        ui.advanceClock(RCRecordProcessHslider::EFFECT);
        ui.tap("RCRecordProcessHslider/resetBut");
        settle(1500ms);
        EXPECT_FALSE(waitsForUpload());
        EXPECT_EQ(pageOf(ui), 1);

        // Played again, the recording opens the picture's tab anew, and the picture waits for its page once more.
        ui.tap("RCRecordProcessHslider/playBut");
        ASSERT_TRUE(config().tickValues && !config().tickValues->isEmpty());
        EXPECT_EVENTUALLY(bar.value() > config().tickValues->last() + 0.5);
        EXPECT_EVENTUALLY(pageOf(ui) == 1 && !waitsForUpload());
    }

    /// The whiteboard in sight, if any.
    static RCWhiteBoard* boardInSight(Ui& ui)
    {
        const std::function<RCWhiteBoard*(QQuickItem*)> boardIn = [&](QQuickItem* item) -> RCWhiteBoard* {
            if (auto* board = qobject_cast<RCWhiteBoard*>(item); board && board->isVisible())
                return board;
            for (QQuickItem* child : item->childItems()) {
                if (RCWhiteBoard* board = boardIn(child))
                    return board;
            }
            return nullptr;
        };
        return boardIn(ui.stage().contentItem());
    }
    /// The drawing on the whiteboard in sight, empty when there is none.
    static QString drawingOf(Ui& ui)
    {
        const RCWhiteBoard* board = boardInSight(ui);
        return board ? board->drawingArea()->getWhiteBoardData() : QString();
    }
    /// Drags the playback bar's slider from its start to `target` seconds.
    void dragTo(double target)
    {
        const RCRecordProcessHslider& bar = *player->recordHslider();
        ui.hover("RCRecordProcessHslider");
        const QRectF track = ui.bounds("RCRecordProcessHslider/hslider");
        const double at = (8 + (track.width() - 16) * target / bar.maximum()) / track.width();
        ui.drag("RCRecordProcessHslider/hslider", {{0.05, 0.5}, {at / 2, 0.5}, {at, 0.5}});
    }

    /// The time of the last key point on the recording's bar: the last tab or page that the class showed.
    double lastTickOf(const QString& name)
    {
        const std::optional<XmlElement> document = XmlElement::parse(description(name));
        if (!document)
            return 0;
        const QList<double> ticks = RecordDescription::read(*document, 0, [](int) { return QString(); }).tickValues;
        return ticks.isEmpty() ? 0 : ticks.last();
    }

    QString description(const QString& name)
    {
        std::optional<http::Response> answer;
        const QString path = "/DocSharing/data/" + name.section('_', 0, 0) + '/' + name + ".xml";
        http::get(&owner, servers.documents().http().url(path), [&](const http::Response& r) { answer = r; });
        if (!waitUntil([&] { return answer.has_value(); }))
            return {};
        return answer->text();
    }

    template <class Frame = RCMainFrameZivOr>
    void play(const QString& name, const QString& role = "normal", const QString& customer = {},
              bool passwordVerified = true)
    {
        DesktopShell::applyLaunch(servers.portal().launch({.role = role,
                                                           .userName = "Viewer",
                                                           .customer = customer,
                                                           .english = true,
                                                           .passwordVerified = passwordVerified,
                                                           .streamNameOfRecord = name}),
                                  true);
        if (!customer.isEmpty())
            ColorConfig::setColorStyle();
        player = &ui.show<Frame>();
        AppStartupCommand::startup(*player);
        player->showLoginView();
    }
    /// A short recording played in `Frame`, whose viewer stays at the login for longer than the bar waits.
    template <class Frame>
    void lingersAtTheLoginOf(const QString& customer, const std::function<void()>& beforePlay = {})
    {
        startRecording();
        settle(3000ms);
        const QString name = stopRecordingAndLeave();
        ASSERT_FALSE(name.isEmpty());
        if (beforePlay)
            beforePlay();
        play<Frame>(name, "normal", customer, false);
        ASSERT_EQ(player->screen(), "login");
        ui.advanceClock(15s);
        ui.tap("conformButton");
        ASSERT_EVENTUALLY(player->screen() == "classroom");
        ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
        ASSERT_EVENTUALLY(hostCell() && hostCell()->isPlayed());
        EXPECT_EVENTUALLY(player->recordHslider()->value() > 1);
    }
    /// A classic pupil, Dora, in this process, in English; she is the player whom the fixture takes out at the end.
    template <class Frame = RCMainFrameZivOr>
    RCMainFrameZivOr* enterPupil(const QString& customer = CLASSIC_FRAME)
    {
        DesktopShell::applyLaunch(servers.portal().launch({.role = "normal", .userName = "Dora", .customer = customer}),
                                  false);
        config().language = Config::LANGUAGE_EN;
        player = &ui.show<Frame>();
        AppStartupCommand::startup(*player);
        player->showLoginView();
        return player;
    }
    /// Sends the class's media, live and recorded, through a relay that can cut the link and restore it.
    void routeMediaThrough(const TcpRelay& relay)
    {
        for (const char* server : {"mediaServerPort", "recordServerPort"})
            servers.portal().find(Portal::DEMO_CLASS)->setParameter(server, QString::number(relay.port()));
    }
    QString hostLaunchFile()
    {
        return writeScratchFile(QUuid::createUuid().toString(QUuid::Id128) + ".json",
                                servers.portal().launch({.role = "host", .userName = "Teacher"}));
    }
    /// The host's program in a process of its own, launched into the class and past the device guide.
    std::unique_ptr<Client> enterHostProcess(const QString& file)
    {
        auto host = std::make_unique<Client>(servers, QStringList{"--launch", file});
        host->waitFor("middleGroup");
        host->advanceClock(2500ms);
        host->waitFor("skipButton");
        host->tap("skipButton");
        return host;
    }
    /// Plays the host's first recording to the class from its row, once the bar has slid in under the pointer.
    static void replayFirstRecording(Client& host)
    {
        host.tap("recordList/row0");
        host.advanceClock(2500ms);
        host.hover("recordList/row0", {0.5, 0.2});
        host.waitFor("RCRecordProcessHslider/playBut");
        host.hover("RCRecordProcessHslider/playBut");
        host.advanceClock(RCRecordProcessHslider::EFFECT);
        host.tap("RCRecordProcessHslider/playBut");
    }
    /// The host's program in a process of its own, replaying its first recording to the class as live.
    std::unique_ptr<Client> hostReplayingTheFirstRecording()
    {
        std::unique_ptr<Client> host = enterHostProcess(hostLaunchFile());
        host->waitFor("recordList/row0");
        replayFirstRecording(*host);
        return host;
    }
    /// The cell of a pupil's video group that plays the host's replay as live; none while none does.
    static RCVideoWndCell* shamLiveCell(RCMainFrameZivOr& pupil)
    {
        for (const auto& [channel, cell] : pupil.video()->streams()) {
            if (cell->showsShamLive() && cell->isPlayed())
                return cell;
        }
        return nullptr;
    }
    RCVideoWndCell* hostCell() const
    {
        return player->video()->cell(Util::getChannelIDFromStreamName(config().streamNameOfRecord));
    }

    LocalServers servers;
    QObject owner;
    ApplicationFacade& facade = ApplicationFacade::getInstance();
    Ui ui{"desktop"};
    RCMainFrameZivOr* host = nullptr;
    RCMainFrameZivOr* player = nullptr;
};

TEST_F(RecordPlayer, PlaysARecordedClassWhoseKeyPointsRestoreTabPageAndPointer)
{
    const QString name = recordAClass();
    ASSERT_FALSE(name.isEmpty());

    Recorder<LaserPenMove> pointers(facade, notify::WBD_LASER_PEN);
    play(name);
    RCRecordSeekPoints* panel = player->recordedFileList();
    ASSERT_TRUE(panel);
    // The document's pages are the list's rows; the bar comes with the data.
    ASSERT_EVENTUALLY(!panel->documentPoints().isEmpty());
    EXPECT_EQ(panel->documentPoints()[0].document, "Triangles.pdf");
    EXPECT_EQ(panel->documentPoints()[0].title, localized("RecordTitlePage1") + "1" + localized("RecordTitlePage2"));
    ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
    RCRecordProcessHslider& bar = *player->recordHslider();
    EXPECT_EQ(config().recordPlayType, 0);
    EXPECT_EQ(config().recordMultiPlay, 0);
    EXPECT_GT(config().totalTime.value_or(0), 4);
    ASSERT_EVENTUALLY(hostCell() && hostCell()->isPlayed());
    EXPECT_EVENTUALLY(bar.value() > 0.5);
    // A recording names no class: the window carries the program's name alone, as it did before the live class.
    EXPECT_EQ(ui.stage().title(), localized("app.name"));
    ui.screenshot("record-player");

    // Forward goes from tick to tick up to the whiteboard's tab, and the laser pen shows where it was then.
    const size_t pointed = pointers.size();
    // The bar slides away while the mouse rests, and comes back when it moves.
    ui.hover("RCRecordProcessHslider");
    ui.advanceClock(RCRecordProcessHslider::EFFECT);
    while (bar.value() < config().tickValues->last() - 0.5 && !ui.has("shareContentArea/RCWhiteBoard")) {
        ui.tap("RCRecordProcessHslider/forwardBut");
        ui.advanceClock(RCRecordProcessHslider::SEEK_DELAY);
        settle(300ms);
    }
    EXPECT_EVENTUALLY(ui.has("shareContentArea/RCWhiteBoard"));
    EXPECT_EVENTUALLY(pointers.size() > pointed);
    ui.screenshot("record-player-seek");

    // A key-point row brings back the document at its page, and the video to that time.
    // Opening the board while recording has the document send its page once more, which is a third row.
    ASSERT_EQ(panel->documentPoints().size(), 3);
    EXPECT_EQ(panel->documentPoints()[1].title, localized("RecordTitlePage1") + "2" + localized("RecordTitlePage2"));
    for (const int row : {1, 0}) {
        SCOPED_TRACE(row);
        ui.tap(QString("recordDocList/row%1").arg(row));
        EXPECT_EVENTUALLY(pageOf(ui) == row + 1);
        EXPECT_EVENTUALLY(std::abs(bar.value() - panel->documentPoints()[row].timestamp.toDouble()) < 2);
        EXPECT_FALSE(ui.has("shareContentArea/RCWhiteBoard"));
    }

    // Dragging the slider past the pen's stroke brings the board back with the stroke on it, which the video that
    // plays on from there no longer carries.
    ASSERT_FALSE(config().wbdChangeAnnotations.isEmpty());
    const double stroked = config().wbdChangeAnnotations.last()["timestamp"].toString().toDouble();
    const double target = std::min(stroked + 0.5, bar.maximum() - 0.5);
    ASSERT_GT(target, stroked);
    ui.hover("RCRecordProcessHslider");
    const QRectF track = ui.bounds("RCRecordProcessHslider/hslider");
    const double at = (8 + (track.width() - 16) * target / bar.maximum()) / track.width();
    ui.drag("RCRecordProcessHslider/hslider", {{0.05, 0.5}, {at / 2, 0.5}, {at, 0.5}});
    EXPECT_EVENTUALLY(std::abs(bar.value() - target) < 1.5);
    EXPECT_EVENTUALLY(drawingOf(ui).contains("brush_")) << drawingOf(ui).toStdString();
    ui.screenshot("record-player-stroke");

    // The chat names its sender as the class saw him.
    EXPECT_EVENTUALLY(ui.shows("Remember the angles"));
    const QStringList chat = ui.texts("chatContainer");
    EXPECT_TRUE(chat.filter("Teacher").size() > 0) << chat.join(" | ").toStdString();
    ui.screenshot("record-player-chat");

    // Played again from its start, the recording shows its message once, when its time comes again.
    ui.hover("RCRecordProcessHslider");
    ui.advanceClock(RCRecordProcessHslider::EFFECT);
    ui.tap("RCRecordProcessHslider/resetBut");
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EVENTUALLY(!ui.shows("Remember the angles"));
    ui.tap("RCRecordProcessHslider/playBut");
    EXPECT_EVENTUALLY(ui.shows("Remember the angles"));
    EXPECT_EVENTUALLY(bar.value() > stroked + 1);
    EXPECT_EQ(ui.texts("chatContainer").filter("Remember the angles").size(), 1)
        << ui.texts("chatContainer").join(" | ").toStdString();
}

// A long lesson's description takes a while over a slow school network. The player waits for it, as long as the
// document server is still sending it, and then plays with its pages, as if it had come at once.
TEST_F(RecordPlayer, ADescriptionThatComesSlowlyIsWaitedFor)
{
    const QString name = recordAClass();
    ASSERT_FALSE(name.isEmpty());
    const QString held = description(name);
    ASSERT_TRUE(held.contains("record.stop"));
    HttpServer::Respond respond;
    servers.documents().http().routeDeferred(
        RecordDescription::descriptionPath(name + ".xml"),
        [&](const HttpRequest&, HttpServer::Respond given) { respond = std::move(given); });

    play(name);
    ASSERT_EVENTUALLY(ui.shows(localized("RecordSourceLoading")));
    ui.advanceClock(RCXMLConfigLoader::ATTEMPT_DELAY);
    ASSERT_EVENTUALLY(respond);
    // Longer than the looks at what has come: it is still on its way.
    ui.advanceClock(6s);
    settle(100ms);
    EXPECT_FALSE(ui.shows(localized("RecordSourceLoadingError")));
    EXPECT_TRUE(ui.shows(localized("RecordSourceLoading")));

    respond(HttpReply::xml(held));
    RCRecordSeekPoints* panel = player->recordedFileList();
    ASSERT_TRUE(panel);
    EXPECT_EVENTUALLY(panel->documentPoints().size() == 3);
    EXPECT_EQ(config().recordPlayType, 0);
    EXPECT_FALSE(ui.shows(localized("RecordSourceLoadingError")));
    ASSERT_EVENTUALLY(hostCell() && hostCell()->isPlayed());
    ui.tap("recordDocList/row1");
    EXPECT_EVENTUALLY(pageOf(ui) == 2);
}

// A description that the document server does not hold is looked for a few times, and the recording then plays
// without its pages.
TEST_F(RecordPlayer, ADescriptionThatTheDocumentServerLacksIsSaidToBeMissingAndTheRecordingPlays)
{
    startRecording();
    settle(3000ms);
    const QString name = stopRecordingAndLeave();
    ASSERT_FALSE(name.isEmpty());
    servers.documents().http().route(RecordDescription::descriptionPath(name + ".xml"),
                                     [](const HttpRequest&) { return HttpReply{404}; });

    play(name);
    ASSERT_EVENTUALLY(ui.shows(localized("RecordSourceLoading")));
    bool saidMissing = false;
    for (int step = 0; step < 30 && !saidMissing; ++step) {
        ui.advanceClock(500ms);
        settle(100ms);
        saidMissing = ui.shows(localized("RecordSourceLoadingError"));
    }
    EXPECT_TRUE(saidMissing);
    EXPECT_EQ(config().recordPlayType, 1);
    EXPECT_EVENTUALLY(hostCell() && hostCell()->isPlayed());
}

// In the Quobel student's frame the key points lie under the chat, under their title: a row chosen there takes the
// video along with the page.
TEST_F(RecordPlayer, TheQuobelStudentsKeyPointsTakeTheVideoAlong)
{
    const QString name = recordAClass(6000ms);
    ASSERT_FALSE(name.isEmpty());
    play<RCMainFrameWebQuobelStd>(name, "normal", Config::customerQuobel);
    RCRecordSeekPoints* panel = player->recordedFileList();
    ASSERT_TRUE(panel);
    ASSERT_EVENTUALLY(panel->documentPoints().size() == 3);
    EXPECT_TRUE(ui.has("panelRight/recordListView/recordListTitle"));
    ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
    const RCRecordProcessHslider& bar = *player->recordHslider();
    ASSERT_EVENTUALLY(hostCell() && hostCell()->isPlayed());
    // Well past the pages, so that a row that left the video where it was would show.
    ASSERT_EVENTUALLY(bar.value() > panel->documentPoints()[2].timestamp.toDouble() + 4);
    ui.screenshot("quobel-student-record-player-points");

    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        ASSERT_EVENTUALLY(bar.value() - panel->documentPoints()[row].timestamp.toDouble() > 3);
        ui.tap(QString("recordDocList/row%1").arg(row));
        EXPECT_EVENTUALLY(pageOf(ui) == row + 1);
        // Playing on from there: an ended recording stands at 0 as well.
        EXPECT_EVENTUALLY(!bar.paused() &&
                          std::abs(bar.value() - panel->documentPoints()[row].timestamp.toDouble()) < 2);
    }
}

// The playback bar waits for the recording's data from the moment the player opens; a viewer who takes his time over
// the login still gets it once the data is read, in the frames that list no key points as well.
TEST_F(RecordPlayer, AViewerWhoLingersAtTheLoginStillGetsThePlaybackBar)
{
    lingersAtTheLoginOf<RCMainFrameWebClass>(Config::customerClass);
}

TEST_F(RecordPlayer, AViewerWhoLingersAtTheZendryLoginStillGetsThePlaybackBar)
{
    // Played as a class that ended hours ago, whose recording is no longer being converted.
    lingersAtTheLoginOf<RCMainFrameWebZendry>(Config::customerZendry, [&] {
        const QDateTime now = Clock::now();
        PortalClass& demo = *servers.portal().find(Portal::DEMO_CLASS);
        demo.beginTime = now.addSecs(-3 * 3600).toString("yyyy-MM-dd HH:mm:ss");
        demo.setParameter("endTime", now.addSecs(-2 * 3600).toString("yyyy-MM-dd HH:mm:ss"));
    });
}

// A recording played back is no class to record: a teacher who opens one finds in the player's bar only what it holds
// for everybody, and no recording button, in any frame.
TEST_F(RecordPlayer, ATeacherPlayingARecordingIsOfferedNoRecordingOfIt)
{
    const QString name = QString(Portal::DEMO_CLASS) + "_983041";
    const auto playsFor = [&]<class Frame>(const char* customer, const QStringList& bar) {
        SCOPED_TRACE(customer);
        play<Frame>(name, "host", customer);
        ASSERT_EVENTUALLY(player->screen() == "classroom");
        ASSERT_TRUE(config().isHost() && config().supportLocalRecord);
        for (const QString& control : bar)
            EXPECT_TRUE(ui.has(control)) << control.toStdString();
        EXPECT_FALSE(ui.has("record"));
        EXPECT_FALSE(ui.has("localRecord"));
        player->send(RCMainFrameEvent::PRE_LOG_OUT);
        player->discard();
        player = nullptr;
        facade.clear();
    };
    playsFor.operator()<RCMainFrameZivOr>(CLASSIC_FRAME, {"meetingControlBar/classNote", "meetingControlBar/more"});
    playsFor.operator()<RCMainFrameWebNew>("", {"polling", "exit"});
    playsFor.operator()<RCMainFrameWebQuobel>(Config::customerQuobel, {"polling", "exit"});
    // The quenby bar gives its host the record button wherever the role allows; a replay still has nothing to record.
    playsFor.operator()<RCMainFrameWebNew>(Config::customerQuenby, {"polling"});
    // So do the class edition's and the one-to-one edition's bars.
    playsFor.operator()<RCMainFrameWebClass>(Config::customerClass, {});
    playsFor.operator()<RCMainFrameWebP2P>(Config::customerRAMSOO, {});
}

// A recording watched while its class is still within its time is no class that ends: neither its teacher nor a
// pupil is told of the end, before it or after. (The Zendry edition plays no recording of a class within its time.)
TEST_F(RecordPlayer, ARecordingWatchedWithinTheClassTimeAnnouncesNoClassEnd)
{
    const QString name = QString(Portal::DEMO_CLASS) + "_983041";
    const QDateTime now = QDateTime::currentDateTime();
    PortalClass& demo = *servers.portal().find(Portal::DEMO_CLASS);
    demo.setParameter("serverTime", now.toString("yyyy-MM-dd HH:mm:ss"));
    demo.setParameter("endTime", now.addSecs(5 * 60).toString("yyyy-MM-dd HH:mm:ss"));
    const auto watches = [&]<class Frame>(const char* customer, const char* role) {
        SCOPED_TRACE(std::string(customer) + " " + role);
        play<Frame>(name, role, customer);
        ASSERT_EVENTUALLY(player->screen() == "classroom");
        ui.advanceClock(1s);
        settle(200ms);
        EXPECT_FALSE(ui.has("RCClassPrompt"));
        ui.advanceClock(6min);
        settle(200ms);
        EXPECT_FALSE(ui.has("RCClassPrompt"));
        player->send(RCMainFrameEvent::PRE_LOG_OUT);
        player->discard();
        player = nullptr;
        facade.clear();
    };
    watches.operator()<RCMainFrameZivOr>(CLASSIC_FRAME, "host");
    watches.operator()<RCMainFrameZivOr>(CLASSIC_FRAME, "normal");
    watches.operator()<RCMainFrameWebNew>("", "normal");
}

// A picture in sight when the recording ends stays in sight when the viewer stops the ended recording and plays it
// again.
TEST_F(RecordPlayer, APictureInSightAtTheEndStaysWhenTheEndedRecordingIsStoppedAndPlayedAgain)
{
    playsThePictureThroughTheEndAndAStop(false);
}

// The bar slides away while the mouse rests. A mouse that comes back to play the ended recording again may press
// before the bar has slid all the way in: the press is for the play button that stands there at rest.
TEST_F(RecordPlayer, APressOnPlayWhileTheBarSlidesBackInPlaysTheEndedRecordingAgain)
{
    const QString name = recordAPicture(false);
    ASSERT_FALSE(name.isEmpty());
    play(name);
    ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
    const RCRecordProcessHslider& bar = *player->recordHslider();
    ASSERT_EVENTUALLY(hostCell() && hostCell()->isPlayed());
    ASSERT_EVENTUALLY(bar.isEnd());
    const QRectF rest = ui.bounds("RCRecordProcessHslider");
    const QRectF button = ui.bounds("RCRecordProcessHslider/playBut");
    const QPointF playAtRest{(button.center().x() - rest.x()) / rest.width(),
                             (button.center().y() - rest.y()) / rest.height()};

    ui.hover("shareContentArea", {0.5, 0.3});
    ui.advanceClock(5s);
    ASSERT_FALSE(bar.isVisible());
    ui.hover("shareContentArea", {0.5, 0.4});
    ASSERT_TRUE(bar.isVisible());
    ui.tap("RCRecordProcessHslider", playAtRest);
    EXPECT_FALSE(bar.isEnd());
    EXPECT_EVENTUALLY(bar.value() > 0.5);
}

// The computer's clock is set back or forward while the mouse rests, as a time service does on a school computer
// whose clock ran wrong: the bar still slides away after three seconds of rest, neither at once nor never.
TEST_F(RecordPlayer, TheBarSlidesAwayAfterItsRestWhenTheComputersClockIsSetDuringIt)
{
    const QString name = recordAPicture(false);
    ASSERT_FALSE(name.isEmpty());
    play(name);
    ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
    const RCRecordProcessHslider& bar = *player->recordHslider();
    ASSERT_EVENTUALLY(bar.isEnd());

    for (const Millis step : {Millis(-1h), Millis(1h), Millis(-24h * 365 * 3)}) {
        SCOPED_TRACE(step.count());
        ui.hover("shareContentArea", {0.5, 0.3});
        ui.hover("shareContentArea", {0.5, 0.4});
        ASSERT_TRUE(bar.isVisible());
        Clock::stepCalendar(step);
        ui.advanceClock(1s + RCRecordProcessHslider::EFFECT * 2);
        const bool stayed = bar.isVisible();
        ui.advanceClock(4s);
        const bool left = !bar.isVisible();
        Clock::stepCalendar(-step);
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(left);
    }
}

// A viewer who works the bar from the keyboard, with Tab and the keys, uses it as one who moves the mouse over it:
// a key on one of its controls brings the bar back in sight and keeps it there for its three seconds.
TEST_F(RecordPlayer, AKeyOnTheBarsControlsBringsItBackAsTheMouseDoes)
{
    const QString name = recordAPicture(false);
    ASSERT_FALSE(name.isEmpty());
    play(name);
    ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
    const RCRecordProcessHslider& bar = *player->recordHslider();
    ASSERT_EVENTUALLY(bar.isEnd());
    const auto focusInBar = [&] {
        const QQuickItem* focused = bar.window() ? bar.window()->activeFocusItem() : nullptr;
        return focused && bar.isAncestorOf(focused);
    };

    ui.hover("shareContentArea", {0.5, 0.3});
    for (int tabs = 0; tabs < 40 && !focusInBar(); ++tabs)
        ui.press(Qt::Key_Tab);
    ASSERT_TRUE(focusInBar());
    ui.advanceClock(5s);
    ASSERT_FALSE(bar.isVisible());
    ui.press(Qt::Key_Tab);
    EXPECT_TRUE(bar.isVisible());
    ui.advanceClock(2s);
    EXPECT_TRUE(bar.isVisible());
    ui.advanceClock(3s);
    EXPECT_FALSE(bar.isVisible());
}

// A picture that the class already showed when the recording began is there from the start of the play.
TEST_F(RecordPlayer, APictureShownBeforeTheRecordingBeganIsThereFromTheStart)
{
    playsThePictureThroughTheEndAndAStop(true);
}

// The teacher turns from the picture to a board and back: the picture comes back in sight, not the wait for an upload.
TEST_F(RecordPlayer, APictureShownAgainAfterABoardComesBackInSight)
{
    startRecording([&] {
        ui.willChooseFile(writeScratchFile("leaf.png", pictureFile(0x00C000, {400, 300})));
        host->send(RCMainFrameEvent::OPEN_DOCUMENT, {});
        ASSERT_EVENTUALLY(pageOf(ui) == 1);
    });
    settle(1500ms);
    ui.tap("whiteboard");
    ui.waitFor("shareContentArea/RCWhiteBoard");
    settle(1500ms);
    ui.tap("docshare");
    [&] { ASSERT_EVENTUALLY(pageOf(ui) == 1); }();
    settle(2000ms);
    const QString name = stopRecordingAndLeave();

    play(name);
    ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
    const RCRecordProcessHslider& bar = *player->recordHslider();
    EXPECT_EVENTUALLY(pageOf(ui) == 1 && !waitsForUpload());
    ASSERT_EVENTUALLY(bar.isEnd());
    settle(500ms);
    EXPECT_FALSE(waitsForUpload());
    EXPECT_EQ(pageOf(ui), 1);
    ui.screenshot("record-player-picture-again");
}

// The teacher records before anything is shared, then opens a board and later a picture. The play opens on what the
// class showed, nothing, not on the picture's wait for an upload, and shows each tab when the class did.
TEST_F(RecordPlayer, APlayOfAClassThatSharedNothingYetShowsNoLaterTabAtItsStart)
{
    startRecording();
    settle(4000ms);
    drawABrushStrokeOnTheBoard();
    ui.willChooseFile(writeScratchFile("leaf.png", pictureFile(0x00C000, {400, 300})));
    host->send(RCMainFrameEvent::OPEN_DOCUMENT, {});
    [&] { ASSERT_EVENTUALLY(pageOf(ui) == 1); }();
    settle(2000ms);
    const QString name = stopRecordingAndLeave();
    ASSERT_FALSE(name.isEmpty());

    play(name);
    ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
    const RCRecordProcessHslider& bar = *player->recordHslider();
    ASSERT_EVENTUALLY(hostCell() && hostCell()->isPlayed());
    ASSERT_FALSE(config().visibleTabbarValues.isEmpty());
    const double boardShown = config().visibleTabbarValues.first()["timestamp"].toString().toDouble();
    ASSERT_GT(boardShown, 3);
    ASSERT_LT(bar.value(), boardShown - 1);
    EXPECT_FALSE(waitsForUpload());
    EXPECT_EQ(pageOf(ui), 0);
    EXPECT_FALSE(boardInSight(ui));
    EXPECT_EQ(player->currentTabID(), 0);
    ui.screenshot("record-player-nothing-shared-yet");

    EXPECT_EVENTUALLY(boardInSight(ui) && drawingOf(ui).contains("brush_")) << drawingOf(ui).toStdString();
    EXPECT_FALSE(waitsForUpload());
    EXPECT_EVENTUALLY(pageOf(ui) == 1 && !waitsForUpload());
    EXPECT_FALSE(boardInSight(ui));
}

// The teacher draws on a board and closes it, which brings a new one. A jump back to the stroke shows the closed board
// again with the stroke, and a jump past the closing takes it away once more, as the class saw it then.
TEST_F(RecordPlayer, AJumpBringsBackABoardClosedLaterAndAJumpPastItsClosingTakesItAway)
{
    startRecording();
    drawABrushStrokeOnTheBoard();
    const RCWhiteBoard* drawn = boardInSight(ui);
    ASSERT_TRUE(drawn);
    const int first = drawn->tabID();
    host->send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {first, SharingComType::whiteboard});
    ASSERT_EVENTUALLY(!facade.hasMediator(RCIMediator::nameFor(first)));
    ASSERT_EVENTUALLY(boardInSight(ui) && boardInSight(ui)->tabID() != first);
    settle(6000ms);
    const QString name = stopRecordingAndLeave();

    play(name);
    ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
    const RCRecordProcessHslider& bar = *player->recordHslider();
    ASSERT_EVENTUALLY(hostCell() && hostCell()->isPlayed());
    const QList<amf::Object>& points = config().recordedKeyPoints;
    const auto closing = std::ranges::find_if(points, [](const amf::Object& point) {
        return point["payload"]["type"].toString() == nameOf(RCApeEvent::E_TABBAR_DELETE);
    });
    ASSERT_NE(closing, points.end());
    const double closed = (*closing)["timestamp"].toString().toDouble();
    ASSERT_FALSE(config().wbdChangeAnnotations.isEmpty());
    const double stroked = config().wbdChangeAnnotations.first()["timestamp"].toString().toDouble();
    ASSERT_LT(stroked, closed);
    ASSERT_EVENTUALLY(bar.value() > closed + 0.5);
    ASSERT_FALSE(facade.hasMediator(RCIMediator::nameFor(first)));

    dragTo(stroked + 0.3);
    EXPECT_EVENTUALLY(facade.hasMediator(RCIMediator::nameFor(first)));
    EXPECT_EVENTUALLY(boardInSight(ui) && boardInSight(ui)->tabID() == first);
    EXPECT_EVENTUALLY(drawingOf(ui).contains("brush_")) << drawingOf(ui).toStdString();
    ui.screenshot("record-player-closed-board-back");

    dragTo(closed + 1.5);
    EXPECT_EVENTUALLY(!facade.hasMediator(RCIMediator::nameFor(first)));
    EXPECT_EVENTUALLY(boardInSight(ui) && boardInSight(ui)->tabID() != first);
    ASSERT_LT(bar.value(), bar.maximum());
}

// A class in which the teacher played a video is played back: the video stands while the playback is paused, and
// goes on with it, rather than running ahead of the recording for good.
TEST_F(RecordPlayer, ASharedVideoStandsWhileThePlaybackIsPausedAndGoesOnWithIt)
{
    startRecording();
    ui.willChooseFile(makeMediaFile("clip.mp4", 60));
    ui.tap("mediashare");
    ui.waitFor("normalUpload");
    ui.tap("normalUpload");
    ASSERT_EVENTUALLY(ui.shows("01:00", "durationDisplay"));
    ui.tap("playPauseButton");
    ASSERT_EVENTUALLY(ui.property("VideoPlayer", "playing").toBool());
    settle(8000ms);
    const QString name = stopRecordingAndLeave();

    play(name);
    ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
    const RCRecordProcessHslider& bar = *player->recordHslider();
    const auto video = [&] { return player->findChild<VideoPlayer*>(); };
    ASSERT_EVENTUALLY(video() && video()->isPlaying() && video()->time() > 1);

    ui.hover("RCRecordProcessHslider");
    ui.advanceClock(RCRecordProcessHslider::EFFECT);
    ui.tap("RCRecordProcessHslider/playBut");
    ASSERT_TRUE(bar.paused());
    EXPECT_EVENTUALLY(!video()->isPlaying());
    const double stood = video()->time();
    settle(2500ms);
    EXPECT_NEAR(video()->time(), stood, 0.2);
    EXPECT_FALSE(video()->isPlaying()) << "a record of the class must not start it while the playback stands";

    ui.tap("RCRecordProcessHslider/playBut");
    ASSERT_FALSE(bar.paused());
    EXPECT_TRUE(video()->isPlaying()) << "it goes on with the playback, not a second later with the next record";
    EXPECT_EVENTUALLY(video()->isPlaying() && video()->time() > stood + 0.5);

    // A jump while the playback plays stands the playback for a moment only: the video plays on from the new place.
    // The jump goes to a fifth of the recording, so the video must first have run well past what that brings back.
    ASSERT_EVENTUALLY(video()->time() > stood + 2.5);
    const double before = video()->time();
    ui.tap("RCRecordProcessHslider/hslider", {0.2, 0.5});
    ui.advanceClock(RCRecordProcessHslider::FRAME);
    ASSERT_FALSE(bar.paused());
    EXPECT_TRUE(video()->isPlaying()) << "the jump must not leave the video standing until the next record";
    EXPECT_LT(video()->time(), before - 1);
}

// A seek backwards leaves the chat as it stands, and the stream that plays on through the message's time again, after
// the seek or after the end, does not show it twice.
TEST_F(RecordPlayer, ASeekBackwardsShowsTheMessagesOnceWhenThePlayGoesOnPastThem)
{
    const QString name = recordAClass(3s);
    ASSERT_FALSE(name.isEmpty());
    play(name);
    RCRecordSeekPoints* panel = player->recordedFileList();
    ASSERT_TRUE(panel);
    ASSERT_EVENTUALLY(panel->documentPoints().size() == 3);
    ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
    const RCRecordProcessHslider& bar = *player->recordHslider();
    double said = -1;
    for (const amf::Object& point : config().recordedKeyPoints) {
        if (point["payload"].toObject()["type"].toString() == "chat.notify")
            said = point["timestamp"].toString().toDouble();
    }
    ASSERT_GT(said, 0);
    ASSERT_LT(said + 1, bar.maximum());
    const auto lines = [&] { return ui.texts("chatContainer").filter("Remember the angles").size(); };
    ASSERT_EVENTUALLY(lines() == 1);
    ASSERT_EVENTUALLY(bar.value() > said);

    ui.tap("recordDocList/row1");
    EXPECT_EVENTUALLY(pageOf(ui) == 2);
    EXPECT_EVENTUALLY(bar.value() < said - 1);
    EXPECT_FALSE(ui.has("shareContentArea/RCWhiteBoard"));
    EXPECT_EQ(lines(), 1);
    EXPECT_EVENTUALLY(bar.value() > said + 0.5);
    EXPECT_EVENTUALLY(drawingOf(ui).contains("brush_"));
    settle(300ms);
    EXPECT_EQ(lines(), 1) << ui.texts("chatContainer").join(" | ").toStdString();
    ui.screenshot("record-player-seek-back");

    // The stream's end leaves the chat as it stands, and the play that starts again from there adds nothing to it.
    ASSERT_EVENTUALLY(bar.isEnd());
    EXPECT_EQ(lines(), 1);
    ui.hover("RCRecordProcessHslider");
    ui.advanceClock(RCRecordProcessHslider::EFFECT);
    ui.tap("RCRecordProcessHslider/playBut");
    EXPECT_EVENTUALLY(bar.value() > said + 0.5);
    settle(300ms);
    EXPECT_EQ(lines(), 1) << ui.texts("chatContainer").join(" | ").toStdString();
}

// A recording whose description was kept but whose stream the media server no longer has: the viewer is told so, in
// the chat where the class's own notices go, where the bar would stand at its start with no word.
TEST_F(RecordPlayer, ARecordingThatTheMediaServerLacksIsSaidToBeMissing)
{
    const QString name = recordAPicture(false);
    ASSERT_FALSE(name.isEmpty());
    ASSERT_TRUE(QFile::remove(servers.media().recordingPath(name)));

    play(name);
    const auto notices = [&] { return ui.texts("chatContainer").filter(localized("StreamNoExist")).size(); };
    EXPECT_EVENTUALLY(notices() == 1) << ui.texts("chatContainer").join(" | ").toStdString();
    ui.screenshot("record-player-missing-recording");
}

// A pupil who watches the class later reads each message under the time at which the class saw it, not the time of
// watching.
TEST_F(RecordPlayer, AMessageWatchedHoursLaterShowsTheTimeTheClassSawIt)
{
    startRecording();
    settle(2500ms);
    ui.type("chatInput", "Homework is on page 12");
    ui.tap("send");
    const QDateTime sent = Clock::now();
    settle(1500ms);
    const QString name = stopRecordingAndLeave();

    Clock::stepCalendar(5h);
    play(name);
    const auto lines = [&] { return ui.texts("chatContainer"); };
    ASSERT_EVENTUALLY(lines().filter("Homework is on page 12").size() == 1);
    // The start that the host writes is to the second, the message's time to the thousandth.
    const auto showsTheClassTime = [&] {
        for (int second = -1; second <= 2; ++second) {
            if (lines().join(" | ").contains(sent.addSecs(second).toString("HH:mm:ss")))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(showsTheClassTime()) << sent.toString("HH:mm:ss").toStdString() << ": "
                                     << lines().join(" | ").toStdString();
    Clock::stepCalendar(-5h);
}

// The portal keeps the chat of the class from the class itself: the teacher who watches his recording again does not
// hand it the messages once more.
TEST_F(RecordPlayer, TheTeacherWatchingHisRecordingLeavesTheClassesChatAsItWas)
{
    startRecording();
    ui.type("chatInput", "Homework is on page 12");
    ui.tap("send");
    settle(1500ms);
    const QString name = stopRecordingAndLeave();
    const auto archived = [&] { return servers.portal().chats().messages(); };
    ASSERT_EVENTUALLY(archived() == QStringList{"Homework is on page 12"});

    play(name, "host");
    ASSERT_EVENTUALLY(ui.texts("chatContainer").filter("Homework is on page 12").size() == 1);
    player->send(RCMainFrameEvent::PRE_LOG_OUT);
    settle(1500ms);
    EXPECT_EQ(archived(), QStringList{"Homework is on page 12"});
}

// A viewer whose link to the media server breaks goes on from where the recording was, playing or paused, and not
// from its start.
TEST_F(RecordPlayer, ALostMediaLinkComesBackWhereTheRecordingWas)
{
    const QString name = recordAClass(8s);
    ASSERT_FALSE(name.isEmpty());
    TcpRelay mediaLine{servers.media().port()};
    routeMediaThrough(mediaLine);
    play(name);
    ASSERT_EVENTUALLY(player->recordHslider() && player->recordHslider()->isVisible());
    const RCRecordProcessHslider& bar = *player->recordHslider();
    ASSERT_GT(bar.maximum(), 12);
    ASSERT_EVENTUALLY(bar.value() > 5);

    const auto breakTheLink = [&] {
        const int links = mediaLine.acceptedCount();
        mediaLine.setRefusing(true);
        mediaLine.cut();
        settle(1500ms);
        mediaLine.setRefusing(false);
        ASSERT_EVENTUALLY(mediaLine.acceptedCount() > links || (ui.advanceClock(3s), false));
        ASSERT_EVENTUALLY(hostCell() && hostCell()->isPlayed() && !hostCell()->player().stream()->isDead());
    };
    double before = bar.value();
    breakTheLink();
    // The stream the viewer gets again starts at its beginning until the seek is answered.
    settle(2500ms);
    EXPECT_GT(bar.value(), before - 1) << "was at " << before;

    // Paused, it stays paused where it was.
    ui.hover("RCRecordProcessHslider");
    ui.advanceClock(RCRecordProcessHslider::EFFECT);
    ui.tap("RCRecordProcessHslider/playBut");
    ASSERT_EVENTUALLY(hostCell()->player().paused());
    settle(500ms);
    before = bar.value();
    breakTheLink();
    settle(2500ms);
    EXPECT_NEAR(bar.value(), before, 1);
    EXPECT_TRUE(hostCell()->player().paused());
    const double held = hostCell()->player().time();
    settle(1500ms);
    EXPECT_NEAR(hostCell()->player().time(), held, 0.2);

    // A place the viewer drags to while the link is down is where the recording goes on.
    const double target = std::min(before + 5, bar.maximum() - 2);
    const int links = mediaLine.acceptedCount();
    mediaLine.setRefusing(true);
    mediaLine.cut();
    ASSERT_EVENTUALLY(hostCell()->player().stream()->isDead());
    ui.hover("RCRecordProcessHslider");
    ui.advanceClock(RCRecordProcessHslider::EFFECT);
    const QRectF track = ui.bounds("RCRecordProcessHslider/hslider");
    const double at = (8 + (track.width() - 16) * target / bar.maximum()) / track.width();
    const double from = (8 + (track.width() - 16) * bar.value() / bar.maximum()) / track.width();
    ui.drag("RCRecordProcessHslider/hslider", {{from, 0.5}, {(from + at) / 2, 0.5}, {at, 0.5}});
    settle(500ms);
    mediaLine.setRefusing(false);
    ASSERT_EVENTUALLY(mediaLine.acceptedCount() > links || (ui.advanceClock(3s), false));
    ASSERT_EVENTUALLY(!hostCell()->player().stream()->isDead());
    settle(2500ms);
    EXPECT_NEAR(bar.value(), target, 1.5);
    EXPECT_TRUE(hostCell()->player().paused());
}

// So does a host's replay as live, which the class follows: its bar is where the class is sent.
TEST_F(RecordPlayer, AReplayAsLiveGoesOnWhereItWasWhenTheHostsMediaLinkComesBack)
{
    const QString name = recordAClass(10s);
    ASSERT_FALSE(name.isEmpty());
    TcpRelay mediaLine{servers.media().port()};
    routeMediaThrough(mediaLine);
    const std::unique_ptr<Client> hostProcess = enterHostProcess(hostLaunchFile());
    Client& host = *hostProcess;
    host.waitFor("recordList/row0");
    replayFirstRecording(host);
    const auto hostAt = [&] { return host.property("RCRecordProcessHslider", "sliderValue").toDouble(); };
    ASSERT_EVENTUALLY(hostAt() > 6);

    const double before = hostAt();
    const int links = mediaLine.acceptedCount();
    mediaLine.setRefusing(true);
    mediaLine.cut();
    const auto replayed = [&] { return host.call("shamLivePlayback").toArray().first().toObject(); };
    // The host holds the replay once it learns of the loss, though what the stream had taken in may still play out.
    ASSERT_EVENTUALLY(replayed()["paused"].toBool());
    settle(1500ms);
    mediaLine.setRefusing(false);
    ASSERT_EVENTUALLY(mediaLine.acceptedCount() > links + 1 || (host.advanceClock(3s), false));
    // The replay plays on, on a new stream, once both links are back on the host's own clock.
    const double stale = replayed()["time"].toDouble();
    ASSERT_EVENTUALLY([&] {
        const QJsonObject now = replayed();
        const double time = now["time"].toDouble();
        return (!now["paused"].toBool() && time > 0.5 && std::abs(time - stale) > 0.01) ||
               (host.advanceClock(2s), false);
    }()) << "the replay stands at "
         << replayed()["time"].toDouble() << " s";
    settle(1500ms);
    EXPECT_GT(replayed()["time"].toDouble(), before - 1) << "was at " << before;
    EXPECT_FALSE(replayed()["paused"].toBool());
    host.hover("recordList/row0", {0.5, 0.2});
    host.hover("RCRecordProcessHslider/playBut");
    host.advanceClock(RCRecordProcessHslider::EFFECT);
    EXPECT_GT(hostAt(), before - 1) << "was at " << before;
    EXPECT_TRUE(host.property("RCRecordProcessHslider/playBut", "selected").toBool());
}

// The record player in a process of its own, in Chinese: the recording's pages are its key points, a row brings its
// page back, forward goes on to the board, and the chat is the class's.
TEST_F(RecordPlayer, ARecordPlayerOfItsOwnListsThePagesAndBringsThemBack)
{
    const QString name = recordAClass();
    ASSERT_FALSE(name.isEmpty());
    const QString file =
        writeScratchFile(QUuid::createUuid().toString(QUuid::Id128) + ".json",
                         servers.portal().launch({.userName = "Viewer", .english = false, .streamNameOfRecord = name}));
    Client viewer(servers, {"--launch", file, "--record-player", "--language", "zh_CN"});

    viewer.waitFor("recordDocList/row2");
    // The list's title names what is played, not the replays a live class offers.
    EXPECT_TRUE(viewer.shows("课堂录像", "recordListTitle"))
        << viewer.texts("recordListTitle").join(" | ").toStdString();
    EXPECT_TRUE(viewer.shows("Triangles.pdf", "recordDocList/row0"));
    EXPECT_TRUE(viewer.shows("第2页", "recordDocList/row1")) << viewer.texts("recordDocList").join(" | ").toStdString();
    viewer.waitFor("RCRecordProcessHslider/playBut");
    for (const int row : {1, 0}) {
        SCOPED_TRACE(row);
        viewer.tap(QString("recordDocList/row%1").arg(row));
        EXPECT_EVENTUALLY(pageOf(viewer) == row + 1);
    }
    viewer.screenshot("record-player-zh");

    while (!viewer.has("shareContentArea/RCWhiteBoard") &&
           viewer.property("RCRecordProcessHslider", "sliderValue").toDouble() < config().totalTime.value_or(30) - 1) {
        viewer.hover("RCRecordProcessHslider/playBut");
        viewer.advanceClock(RCRecordProcessHslider::EFFECT);
        viewer.tap("RCRecordProcessHslider/forwardBut");
        viewer.advanceClock(RCRecordProcessHslider::SEEK_DELAY);
        // The board opens just after the last point that forward stops at, so the recording must play on a little
        // before the next forward, which would end it: two seconds of the recording's time, however slow the machine.
        // A pause for the seek does not count as the end of that wait.
        (void)waitUntil([&] { return viewer.property("RCRecordProcessHslider", "playing").toBool(); });
        const double sought = viewer.property("RCRecordProcessHslider", "sliderValue").toDouble();
        (void)waitUntil([&] {
            return viewer.has("shareContentArea/RCWhiteBoard") ||
                   viewer.property("RCRecordProcessHslider", "sliderValue").toDouble() >= sought + 2;
        });
    }
    EXPECT_EVENTUALLY(viewer.has("shareContentArea/RCWhiteBoard"));
    EXPECT_EVENTUALLY(viewer.shows("Remember the angles"));
    EXPECT_TRUE(viewer.shows("Teacher", "chatContainer")) << viewer.texts("chatContainer").join(" | ").toStdString();
    viewer.screenshot("record-player-zh-board");
}

// A pupil's line to the teacher alone keeps its addressee in the recording: whoever plays the class back as a pupil
// reads the teacher's line to everybody, and not the one that the class showed to the teacher only.
TEST_F(RecordPlayer, AnotherPupilPlayingTheClassBackDoesNotReadALineToTheTeacherAlone)
{
    DesktopShell::applyLaunch(
        servers.portal().launch({.role = "host", .userName = "Teacher", .customer = CLASSIC_FRAME}), false);
    config().language = Config::LANGUAGE_EN;
    host = &ui.show<RCMainFrameZivOr>();
    AppStartupCommand::startup(*host);
    host->showLoginView();
    ASSERT_EVENTUALLY(host->screen() == "classroom");
    ui.advanceClock(2500ms);
    ui.waitFor("skipButton");
    ui.tap("skipButton");
    host->toggleCamera();
    ASSERT_EVENTUALLY(host->video()->isPublished());
    Member pupil(servers, UserType::Attendee, "Dora");
    pupil.arrive();
    ui.tap("record");
    ASSERT_TRUE(config().enableRecord);

    // The class is in host chat: the phone's line goes to the teacher.
    pupil.tap("chatTab");
    pupil.type("chatInput", "Only for the teacher");
    pupil.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(ui.shows("Only for the teacher", "chatContainer"));
    settle(1000ms);
    ui.type("chatInput", "Open your books");
    ui.tap("send");
    settle(1500ms);
    const QString name = stopRecordingAndLeave();

    const QString file =
        writeScratchFile(QUuid::createUuid().toString(QUuid::Id128) + ".json",
                         servers.portal().launch({.userName = "Viewer", .english = true, .streamNameOfRecord = name}));
    Client viewer(servers, {"--launch", file, "--record-player"});
    EXPECT_EVENTUALLY(viewer.shows("Open your books", "chatContainer"));
    EXPECT_FALSE(viewer.shows("Only for the teacher", "chatContainer"))
        << viewer.texts("chatContainer").join(" | ").toStdString();
}

TEST_F(RecordPlayer, TheHostReplaysARecordingAsLiveAndTheClassFollowsSeekPauseAndResume)
{
    // Long enough that the replay does not end while the host seeks and pauses on a loaded machine.
    const QString name = recordAClass(10s);
    ASSERT_FALSE(name.isEmpty());

    // A desktop pupil here, a phone, and the host in a process of its own.
    RCMainFrameZivOr* pupil = enterPupil();
    ASSERT_EVENTUALLY(pupil->screen() == "classroom");
    Member phone(servers, UserType::Attendee, "Pia");
    phone.arrive();

    const std::unique_ptr<Client> hostProcess = enterHostProcess(hostLaunchFile());
    Client& host = *hostProcess;

    // The host's recordings are listed; choosing one loads its description, and the bar starts the replay.
    host.waitFor("recordList/row0");
    EXPECT_TRUE(host.shows(localized("ShamLive"), "recordListTitle"));
    host.tap("recordList/row0");
    EXPECT_EVENTUALLY(host.shows(localized("ShamLivePlaying") + ":" + servers.portal().find(Portal::DEMO_CLASS)->name));
    // The wait closes two seconds after its last word; the bar waits under the video and slides in when the mouse
    // moves.
    host.advanceClock(2500ms);
    host.hover("recordList/row0", {0.5, 0.2});
    host.waitFor("RCRecordProcessHslider/playBut");
    host.hover("RCRecordProcessHslider/playBut");
    host.advanceClock(RCRecordProcessHslider::EFFECT);
    host.screenshot("shamlive-host-list");
    host.tap("RCRecordProcessHslider/playBut");

    const auto hostCell = [&] { return shamLiveCell(*pupil); };
    ASSERT_EVENTUALLY(config().isOpenShamLive && config().streamNameOfShamLive == name);
    ASSERT_EVENTUALLY(hostCell());
    // The recording's class events reach the class as they come in the stream.
    EXPECT_EVENTUALLY(ui.has("shareContentArea/RCWhiteBoard"));
    EXPECT_EVENTUALLY(phone.has("RCWhiteBoard"));
    phone.screenshot("shamlive-phone");
    ui.screenshot("shamlive-pupil");

    // The phone and the pupil follow the host's seek, pause and resume. The host's position report every 5 s would
    // bring them back in the end anyway: the seek must arrive well before.
    const auto onPhone = [&] { return phone.call("shamLivePlayback").toArray().first().toObject(); };
    const auto hostAt = [&] { return host.property("RCRecordProcessHslider", "sliderValue").toDouble(); };
    ASSERT_EVENTUALLY(!onPhone().isEmpty());
    // Past the last of the class events, so that the rewind goes back to the board's opening. A loaded machine
    // records them late: a document takes seconds to turn into pages there.
    const double lastEvent = lastTickOf(name);
    ASSERT_GT(lastEvent, 1);
    ASSERT_EVENTUALLY(hostAt() > lastEvent + 2);
    host.hover("RCRecordProcessHslider/playBut");
    host.advanceClock(RCRecordProcessHslider::EFFECT);
    const double before = hostAt();
    host.tap("RCRecordProcessHslider/rewindBut");
    host.advanceClock(RCRecordProcessHslider::SEEK_DELAY);
    EXPECT_TRUE(waitUntil([&] { return onPhone()["time"].toDouble() < before - 0.5; }, 4s))
        << "the phone plays at " << onPhone()["time"].toDouble() << " s, the host was at " << before << " s";
    EXPECT_TRUE(waitUntil([&] { return hostCell() && hostCell()->player().time() < before - 0.5; }, 4s));
    EXPECT_GT(hostAt(), 1) << "back to the board's opening, not to the start";
    // A loaded machine takes a while to bring the new place in on both sides.
    EXPECT_TRUE(waitUntil([&] { return std::abs(onPhone()["time"].toDouble() - hostAt()) < 2; }, 3s))
        << "the phone plays at " << onPhone()["time"].toDouble() << " s, the host at " << hostAt() << " s, from "
        << before << " s back to the key point at " << lastEvent << " s";

    host.tap("RCRecordProcessHslider/playBut");
    EXPECT_EVENTUALLY(hostCell() && hostCell()->player().paused());
    EXPECT_EVENTUALLY(onPhone()["paused"].toBool());
    const double pausedAt = onPhone()["time"].toDouble();
    settle(1500ms);
    EXPECT_LT(onPhone()["time"].toDouble() - pausedAt, 0.3) << "a paused phone stays where it is";
    host.tap("RCRecordProcessHslider/playBut");
    EXPECT_EVENTUALLY(hostCell() && !hostCell()->player().paused());
    EXPECT_EVENTUALLY(!onPhone()["paused"].toBool() && onPhone()["time"].toDouble() > pausedAt + 0.5);

    // The class starts while the replay runs: the recordings are listed again, and the replay keeps its bar where it
    // stands, playing.
    host.tap("timing");
    host.tap("startClassButton");
    const double started = hostAt();
    // The list comes a second after it is asked for, and the bar looks for its data every second.
    settle(3s);
    host.hover("RCRecordProcessHslider/playBut");
    host.advanceClock(RCRecordProcessHslider::EFFECT);
    EXPECT_EVENTUALLY(hostAt() > started + 0.5) << "the bar stands at " << hostAt() << " s";
    EXPECT_TRUE(host.property("RCRecordProcessHslider/playBut", "selected").toBool());
    // A pause of the class closes no device of the host's: the replay keeps its row, and the class its picture.
    host.tap("timing");
    host.tap("paussClassButton");
    settle(1500ms);
    EXPECT_TRUE(hostCell() && !hostCell()->player().paused());
    const double paused = hostAt();
    EXPECT_EVENTUALLY(hostAt() > paused + 0.5) << "the bar stands at " << hostAt() << " s";

    // The reset ends the replay in the class.
    host.tap("RCRecordProcessHslider/resetBut");
    EXPECT_EVENTUALLY(!config().isOpenShamLive && config().streamNameOfShamLive.isEmpty());
}

// A replay as live shows the class what the recording showed from its start, though the class shows something else.
TEST_F(RecordPlayer, AReplayAsLiveBringsTheClassThePictureThatTheRecordingBeganWith)
{
    const QString name = recordAPicture(true);
    ASSERT_FALSE(name.isEmpty());
    RCMainFrameZivOr* pupil = enterPupil();
    ASSERT_EVENTUALLY(pupil->screen() == "classroom");

    const std::unique_ptr<Client> hostProcess = enterHostProcess(hostLaunchFile());
    Client& host = *hostProcess;
    host.waitFor("recordList/row0");
    host.tap("whiteboard");
    ASSERT_EVENTUALLY(ui.has("shareContentArea/RCWhiteBoard") && pageOf(ui) == 0);
    replayFirstRecording(host);
    ASSERT_EVENTUALLY(config().isOpenShamLive && config().streamNameOfShamLive == name);
    EXPECT_EVENTUALLY(pageOf(ui) == 1 && !ui.has("shareContentArea/RCWhiteBoard"));
    EXPECT_EVENTUALLY(pageOf(host) == 1);
    EXPECT_TRUE(config().isOpenShamLive) << "the picture came before the replay's end";
    ui.screenshot("shamlive-picture-pupil");
}

// A board that the recording opened a while after its start opens in the class when the replay comes to it, not as the
// replay begins.
TEST_F(RecordPlayer, AReplayAsLiveOpensARecordedBoardOnlyWhenTheRecordingComesToIt)
{
    startRecording();
    settle(8s);
    drawABrushStrokeOnTheBoard();
    ui.tap("record");
    const QString name = config().streamNameOfRecord;
    ASSERT_EVENTUALLY(description(name).contains("record.stop"));
    const double boardOpens = lastTickOf(name);
    ASSERT_GT(boardOpens, 6);
    // The class goes on without the board.
    const std::optional<XmlElement> document = XmlElement::parse(description(name));
    ASSERT_TRUE(document);
    const QList<amf::Object> drawings =
        RecordDescription::read(*document, 0, [](int) { return QString(); }).wbdChangeAnnotations;
    ASSERT_FALSE(drawings.isEmpty());
    const QString board = RCIMediator::nameFor(drawings.first()["payload"]["param2"].toInt());
    host->send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {board.toInt(), SharingComType::whiteboard});
    ASSERT_EVENTUALLY(!facade.hasMediator(board));
    host->send(RCMainFrameEvent::PRE_LOG_OUT);

    RCMainFrameZivOr* pupil = enterPupil();
    ASSERT_EVENTUALLY(pupil->screen() == "classroom");
    settle(1000ms);
    ASSERT_FALSE(facade.hasMediator(board));
    const std::unique_ptr<Client> hostProcess = hostReplayingTheFirstRecording();
    Client& host = *hostProcess;
    ASSERT_EVENTUALLY(config().isOpenShamLive && config().streamNameOfShamLive == name);
    const auto hostAt = [&] { return host.property("RCRecordProcessHslider", "sliderValue").toDouble(); };
    ASSERT_EVENTUALLY(hostAt() > 1);
    const double at = hostAt();
    EXPECT_FALSE(facade.hasMediator(board)) << "at " << at << " s, the board opens at " << boardOpens << " s";
    EXPECT_EVENTUALLY(facade.hasMediator(board));
}

// A host whose computer goes off in the middle of a replay leaves its row behind. When he is back and opens his
// camera, the class sees him, not the recording. The class holds its events back for the host's live picture only: a
// replay brings them in the recording's own time.
TEST_F(RecordPlayer, AHostWhoComesBackAfterLosingTheReplayIsSeenLive)
{
    const QString name = recordAClass();
    ASSERT_FALSE(name.isEmpty());

    RCMainFrameZivOr* pupil = enterPupil();
    ASSERT_EVENTUALLY(pupil->screen() == "classroom");
    const auto hostPlaying = [&](bool shamLive) {
        for (const auto& [channel, cell] : pupil->video()->streams()) {
            if (cell->isPlayed() && cell->showsShamLive() == shamLive)
                return true;
        }
        return false;
    };

    const QString file = hostLaunchFile();
    const auto enter = [&] { return enterHostProcess(file); };
    std::unique_ptr<Client> host = enter();
    host->waitFor("recordList/row0");
    replayFirstRecording(*host);
    ASSERT_EVENTUALLY(config().isOpenShamLive && hostPlaying(true));
    EXPECT_FALSE(config().syncDataMedia);

    host->kill();
    ASSERT_EVENTUALLY(!hostPlaying(true));
    host = enter();
    host->tap("row:Teacher/camera");
    EXPECT_EVENTUALLY(!config().isOpenShamLive && config().streamNameOfShamLive.isEmpty());
    EXPECT_EVENTUALLY(hostPlaying(false)) << "the pupil plays the recording, or nothing";
    EXPECT_FALSE(hostPlaying(true));
    EXPECT_TRUE(config().syncDataMedia);
}

// A pupil of the live edition who comes in while the host holds the replay finds it held at the host's place, with
// what the recording showed in the document pane.
TEST_F(RecordPlayer, ALivePupilWhoJoinsAHeldReplayAsLiveFindsItHeldWhereTheHostIs)
{
    const QString name = recordAClass(10s);
    ASSERT_FALSE(name.isEmpty());
    const std::unique_ptr<Client> hostProcess = hostReplayingTheFirstRecording();
    Client& host = *hostProcess;
    const auto hostAt = [&] { return host.property("RCRecordProcessHslider", "sliderValue").toDouble(); };
    // Past the last of the class events, which the class has then been shown.
    const double lastEvent = lastTickOf(name);
    ASSERT_EVENTUALLY(hostAt() > lastEvent + 1);
    host.hover("RCRecordProcessHslider/playBut");
    host.advanceClock(RCRecordProcessHslider::EFFECT);
    host.tap("RCRecordProcessHslider/playBut");
    ASSERT_EVENTUALLY(!host.property("RCRecordProcessHslider/playBut", "selected").toBool());
    const double heldAt = hostAt();

    RCMainFrameZivOr* pupil = enterPupil<RCMainFrameLive>(Config::customerLive);
    ASSERT_EVENTUALLY(pupil->screen() == "classroom");
    const auto hostCell = [&] { return shamLiveCell(*pupil); };
    ASSERT_EVENTUALLY(config().isOpenShamLive && config().streamNameOfShamLive == name && hostCell());
    EXPECT_EVENTUALLY(hostCell() && hostCell()->player().paused());
    EXPECT_EVENTUALLY(ui.has("docView/shareContentArea/RCWhiteBoard"));
    // Past the host's next report of its place, which brings a pupil that plays on back, but does not hold it.
    settle(6s);
    ASSERT_TRUE(hostCell());
    EXPECT_FALSE(config().syncDataMedia) << "the replay's events are not held back";
    EXPECT_TRUE(hostCell()->player().paused());
    const double pupilAt = hostCell()->player().time();
    settle(1500ms);
    EXPECT_LT(hostCell()->player().time() - pupilAt, 0.3) << "a held replay stays where it is";
    EXPECT_LT(std::abs(hostCell()->player().time() - heldAt), 2)
        << "the pupil stands at " << hostCell()->player().time() << " s, the host at " << heldAt << " s";
}

// A pupil who comes in after the host has dragged the bar of a playing replay finds it playing, not held where the
// drag ended.
TEST_F(RecordPlayer, APupilWhoJoinsAfterTheHostDraggedAPlayingReplayAsLiveFindsItPlaying)
{
    const QString name = recordAClass(10s);
    ASSERT_FALSE(name.isEmpty());
    const std::unique_ptr<Client> hostProcess = hostReplayingTheFirstRecording();
    Client& host = *hostProcess;
    const auto hostAt = [&] { return host.property("RCRecordProcessHslider", "sliderValue").toDouble(); };
    ASSERT_EVENTUALLY(hostAt() > 1);
    host.hover("RCRecordProcessHslider/playBut");
    host.advanceClock(RCRecordProcessHslider::EFFECT);
    host.drag("RCRecordProcessHslider/hslider", {{0.05, 0.5}, {0.2, 0.5}, {0.3, 0.5}});
    settle(500ms);
    ASSERT_TRUE(host.property("RCRecordProcessHslider/playBut", "selected").toBool());

    RCMainFrameZivOr* pupil = enterPupil();
    ASSERT_EVENTUALLY(pupil->screen() == "classroom");
    const auto hostCell = [&] { return shamLiveCell(*pupil); };
    ASSERT_EVENTUALLY(config().isOpenShamLive && hostCell());
    settle(1500ms);
    ASSERT_TRUE(hostCell());
    const double pupilAt = hostCell()->player().time();
    EXPECT_TRUE(waitUntil([&] { return hostCell() && hostCell()->player().time() > pupilAt + 0.5; }, 4s))
        << "the pupil stands at " << hostCell()->player().time() << " s, the host plays at " << hostAt() << " s";
    EXPECT_FALSE(hostCell() && hostCell()->player().paused());
}

} // namespace
} // namespace mirvala::test
