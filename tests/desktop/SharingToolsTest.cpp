// The sharing groups' tools between desktop clients in processes of their own and a phone: what the host picks and
// does in his title bar reaches every peer, and a pupil's controls stay his own.
#include "DesktopLesson.h"
#include "classroom/documents/SampleFiles.h"
#include "protocol/RCConst.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/MediaPeers.h"
#include "support/TcpRelay.h"
#include "support/ui/LessonText.h"

namespace mirvala::test {
namespace {

/// How many pixels lie within a few steps of the colour in every channel.
int pixelsNear(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) < 14 && std::abs(pixel.green() - colour.green()) < 14 &&
                     std::abs(pixel.blue() - colour.blue()) < 14;
        }
    }
    return count;
}

class SharingTools : public DesktopLesson {
protected:
    static inline const QString BOARD = "shareContentArea/RCWhiteBoard";

    static bool inked(Driver& client) { return pixelsNear(client.grab(BOARD), QColor(0xFF0000)) > 100; }

    /// What the pupil sees of the board left of the host's laser dot, which follows the selection tool.
    static QImage strokeSeenBy(Driver& pupil)
    {
        const QImage whole = pupil.grab(BOARD);
        return whole.copy(0, 0, whole.width() * 85 / 100, whole.height());
    }

    /// The host opens a board and draws a red stroke across it; gives what the pupil sees of it.
    static QImage drawAStroke(Driver& host, Driver& pupil)
    {
        host.tap("whiteboard");
        host.waitFor(BOARD);
        pupil.waitFor(BOARD);
        host.hover("brush_collection");
        host.tap("brush_button");
        host.drag(BOARD, {{0.2, 0.3}, {0.5, 0.4}, {0.8, 0.3}});
        EXPECT_EVENTUALLY(inked(pupil)) << "the pupil sees the stroke";
        return strokeSeenBy(pupil);
    }

    Client& enterDesktop(const QString& role, const QString& name, bool english, const QStringList& options = {})
    {
        Client& client = launchDesktop({.role = role, .userName = name, .customer = "classic", .english = english},
                                       QStringList{english ? "--language=en_US" : "--language=zh_CN"} + options);
        client.waitFor("middleGroup");
        client.skipDeviceGuide();
        return client;
    }
};

/// A highlighter draws at half strength over the white board.
QColor highlighted(QRgb stroke)
{
    return QColor((qRed(stroke) + 255) / 2, (qGreen(stroke) + 255) / 2, (qBlue(stroke) + 255) / 2);
}

/// Whether the shown document's fit toggle is selected.
bool lit(Driver& client, const char* toggle)
{
    return client.property(QString("toolGroup/") + toggle, "selected").toBool();
}

// The host works in Chinese, the desktop pupil in English.
TEST_F(SharingTools, TheHighlighterInTheFifthSwatchDrawsOrangeForEveryPeer)
{
    Client& host = enterDesktop("host", "Teacher", false);
    Client& pupil = enterDesktop("normal", "Dora", true);
    Member& phone = enterPupil("Pia");
    host.tap("whiteboard");
    host.waitFor("shareContentArea/RCWhiteBoard");
    pupil.waitFor("shareContentArea/RCWhiteBoard");
    phone.waitFor("RCWhiteBoard");

    host.hover("brush_collection");
    host.tap("highlightBrush_button");
    EXPECT_TRUE(host.property("brush_collection", "selected").toBool());
    host.hover("brush_collection");
    host.tap("brushSettingButton");
    host.tap("color_stroke5");
    EXPECT_FALSE(host.has("brush_group")) << "a swatch closes the pen menu";
    host.screenshot("highlighter-host-zh");
    host.drag("shareContentArea/RCWhiteBoard", {{0.2, 0.4}, {0.4, 0.5}, {0.6, 0.4}, {0.8, 0.5}});

    const QColor orange = highlighted(0xD35400);
    const QColor red = highlighted(0xFF0000);
    EXPECT_EVENTUALLY(pixelsNear(host.grab("shareContentArea/RCWhiteBoard"), orange) > 200);
    EXPECT_EVENTUALLY(pixelsNear(pupil.grab("shareContentArea/RCWhiteBoard"), orange) > 200);
    EXPECT_EVENTUALLY(pixelsNear(phone.grab("RCWhiteBoard"), orange) > 100);
    for (Driver* peer : {static_cast<Driver*>(&pupil), static_cast<Driver*>(&phone)})
        EXPECT_LT(pixelsNear(peer->grab(), red), 20) << "nothing is drawn in the pen's first red";
    pupil.screenshot("highlighter-pupil-en");
    phone.screenshot("highlighter-phone");
}

// The host works in English, the pupil in Chinese.
TEST_F(SharingTools, FitWidthStaysLitUntilAZoomAndThePupilsToggleFollowsTheHosts)
{
    Client& host = enterDesktop("host", "Teacher", true);
    Client& pupil = enterDesktop("normal", "Dora", false);
    host.willChooseFile(writeScratchFile("Shapes.pdf", pdfFile(3)));
    host.tap("docshare");
    ASSERT_EVENTUALLY(pageOf(host) == 1 && pageOf(pupil) == 1);
    EXPECT_FALSE(lit(host, "fitWidth") || lit(pupil, "fitWidth"));

    // Text, selection, hand and eraser exclude each other, and a second click leaves a tool chosen.
    const QStringList tools{"text_button", "selection_button", "drag_button", "delete_button"};
    for (const QString& tool : tools) {
        host.tap(tool);
        host.tap(tool);
        for (const QString& other : tools)
            EXPECT_EQ(host.property(other, "selected").toBool(), other == tool) << qPrintable(tool + " " + other);
    }
    host.hover("pages");

    host.tap("fitWidth");
    EXPECT_TRUE(lit(host, "fitWidth"));
    EXPECT_EVENTUALLY(lit(pupil, "fitWidth"));
    EXPECT_FALSE(lit(pupil, "fitHeight"));
    host.tap("nextPage");
    EXPECT_EVENTUALLY(pageOf(pupil) == 2);
    EXPECT_TRUE(lit(host, "fitWidth")) << "turning a page is no zoom";
    EXPECT_TRUE(lit(pupil, "fitWidth"));
    host.screenshot("fit-width-host-en");
    pupil.screenshot("fit-width-pupil-zh");

    // The pupil's own choice stays his: it moves nobody else.
    pupil.tap("fitHeight");
    EXPECT_TRUE(lit(pupil, "fitHeight") && !lit(pupil, "fitWidth"));
    settle(1s);
    EXPECT_TRUE(lit(host, "fitWidth") && !lit(host, "fitHeight"));

    // A zoom puts out the host's fit, and the pupil's, whose page follows the zoom.
    const double width = host.bounds("page2").width();
    host.tap("scaleUp");
    EXPECT_FALSE(lit(host, "fitWidth") || lit(host, "fitHeight"));
    EXPECT_GT(host.bounds("page2").width(), width);
    EXPECT_EVENTUALLY(!lit(pupil, "fitWidth") && !lit(pupil, "fitHeight"));
    pupil.tap("fitHeight");
    host.tap("fitWidth");
    EXPECT_EVENTUALLY(lit(pupil, "fitWidth") && !lit(pupil, "fitHeight"));
}

// The host works in Chinese, the pupil in English.
TEST_F(SharingTools, ADocumentOpenedAfterAFittedOneIsUnfittedForTheHostAndThePupilAlike)
{
    Client& host = enterDesktop("host", "Teacher", false);
    Client& pupil = enterDesktop("normal", "Dora", true);
    host.willChooseFile(writeScratchFile("Shapes.pdf", pdfFile(3)));
    host.tap("docshare");
    ASSERT_EVENTUALLY(pageOf(host) == 1 && pageOf(pupil) == 1);
    host.tap("fitHeight");
    host.tap("nextPage");
    ASSERT_EVENTUALLY(pageOf(pupil) == 2 && lit(pupil, "fitHeight"));
    const double fitted = pupil.bounds("page2").width();

    // The second document opens on its first page, at its natural size.
    host.willChooseFile(writeScratchFile("Triangles.pdf", pdfFile(3)));
    host.tap("new_open_button");
    ASSERT_EVENTUALLY(pageOf(host) == 1 && pageOf(pupil) == 1);
    const double width = host.bounds("page2").width();
    host.tap("nextPage");
    EXPECT_EVENTUALLY(pageOf(pupil) == 2);
    settle(1s);
    EXPECT_FALSE(lit(host, "fitHeight") || lit(host, "fitWidth")) << "the host's page is not fitted";
    EXPECT_FALSE(lit(pupil, "fitHeight") || lit(pupil, "fitWidth"));
    EXPECT_EQ(host.bounds("page2").width(), width);
    EXPECT_NEAR(pupil.bounds("page2").width(), width, 1) << "the pupil sees the page as large as the host";
    host.screenshot("second-document-host-zh");
    pupil.screenshot("second-document-pupil-en");

    // The first document has kept its fit, and takes the class back to it.
    host.hover("shareContentArea/switch_doc_button");
    host.tap("RCCalloutListItem:Shapes.pdf");
    ASSERT_EVENTUALLY(pageOf(host) == 2 && pageOf(pupil) == 2);
    EXPECT_TRUE(lit(host, "fitHeight"));
    host.tap("nextPage");
    EXPECT_EVENTUALLY(pageOf(pupil) == 3);
    settle(1s);
    EXPECT_TRUE(lit(pupil, "fitHeight"));
    EXPECT_NEAR(pupil.bounds("page3").width(), fitted, 1) << "fitted again";
}

// The host works in English, the desktop pupil in Chinese. The second board is told from the others by its ink.
TEST_F(SharingTools, ClosingTheShownBoardShowsEveryoneTheNewestLeftAndThePupilsStayLocked)
{
    Client& host = enterDesktop("host", "Teacher", true);
    Client& pupil = enterDesktop("normal", "Dora", false);
    Member& phone = enterPupil("Pia");
    const QString board = "shareContentArea/RCWhiteBoard";
    host.tap("whiteboard");
    host.waitFor(board);
    host.tap("new_open_button");
    host.hover("brush_collection");
    host.tap("brush_button");
    host.drag(board, {{0.2, 0.3}, {0.5, 0.4}, {0.8, 0.3}});
    const auto inked = [](Driver& client, const QString& item) {
        return pixelsNear(client.grab(item), QColor(0xFF0000)) > 100;
    };
    EXPECT_EVENTUALLY(inked(pupil, board) && inked(phone, "RCWhiteBoard"));
    host.tap("new_open_button");
    EXPECT_EVENTUALLY(!inked(host, board) && !inked(pupil, board) && !inked(phone, "RCWhiteBoard"));

    host.hover("switch_doc_button");
    const auto top = [&](const QString& title) { return host.bounds("RCCalloutListItem:" + title).top(); };
    EXPECT_LT(top("Whiteboard3"), top("Whiteboard2"));
    EXPECT_LT(top("Whiteboard2"), top("Whiteboard1"));
    host.screenshot("board-list-en");
    host.tap("RCCalloutListItem:Whiteboard3/closeButton");
    EXPECT_EVENTUALLY(inked(host, board) && inked(pupil, board) && inked(phone, "RCWhiteBoard"));
    host.hover("switch_doc_button");
    EXPECT_FALSE(host.has("RCCalloutListItem:Whiteboard3"));
    EXPECT_TRUE(host.has("RCCalloutListItem:Whiteboard2") && host.has("RCCalloutListItem:Whiteboard1"));

    // The pupil can neither open the list nor draw.
    EXPECT_FALSE(pupil.has("switch_doc_button") || pupil.has("brush_collection") || pupil.has("RCCalloutList"));
    pupil.screenshot("board-closed-pupil-zh");
}

// The host works in English, the pupil in Chinese. A double click on New makes one board, also when the new board,
// with a New of its own in the same spot, is shown before the second press comes; two clicks apart make two.
TEST_F(SharingTools, ADoubleClickOnNewAcrossTheNewBoardsArrivalMakesOneBoard)
{
    Client& host = enterDesktop("host", "Teacher", true);
    Client& pupil = enterDesktop("normal", "Dora", false);
    const HostedConference& conference = servers.conferences().conference(Portal::DEMO_CLASS);
    const auto tabs = [&] { return conference.rowIds(RCConst_E::CONFERENCE_OBJ_TABLE_ID).size(); };
    host.tap("whiteboard");
    host.waitFor(BOARD);
    pupil.waitFor(BOARD);
    const qsizetype first = tabs();

    host.firstOfDoubleTap("new_open_button");
    ASSERT_EVENTUALLY(tabs() == first + 1);
    host.tap("new_open_button");
    settle(1s);
    EXPECT_EQ(tabs(), first + 1);

    host.tap("new_open_button");
    EXPECT_EVENTUALLY(tabs() == first + 2);
    host.tap("new_open_button");
    EXPECT_EVENTUALLY(tabs() == first + 3);
}

// The host works in English, the pupil in Chinese. Keys typed into the chat's input are the chat's, and keys pressed
// in the chat's addressee list or in a question over the board are theirs, whatever the board has selected; back on
// the board, Delete deletes the selection for everybody.
TEST_F(SharingTools, DeleteAndTheArrowsElsewhereLeaveTheBoardsSelectionAlone)
{
    Client& host = enterDesktop("host", "Teacher", true);
    Client& pupil = enterDesktop("normal", "Dora", false);
    const QString board = BOARD;
    const QImage drawn = drawAStroke(host, pupil);
    const auto stroke = [&] { return strokeSeenBy(pupil); };

    host.tap("selection_button");
    host.drag(board, {{0.1, 0.1}, {0.9, 0.6}});
    host.type("chatContainer/chatInput", "ok");
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Right, Qt::Key_Delete})
        host.press(key);
    settle(1500ms);
    EXPECT_EQ(host.property("chatContainer/chatInput", "text").toString(), "o");
    EXPECT_TRUE(inked(host));
    EXPECT_EQ(stroke(), drawn) << "the stroke is neither deleted nor moved for the pupil";

    const auto pressEverywhereButOnTheBoard = [&] {
        for (const Qt::Key key :
             {Qt::Key_Down, Qt::Key_Right, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Left, Qt::Key_Delete})
            host.press(key);
    };
    host.drag(board, {{0.1, 0.1}, {0.9, 0.6}});
    host.tap("chatContainer/speakTo");
    pressEverywhereButOnTheBoard();
    host.press(Qt::Key_Escape);
    host.drag(board, {{0.1, 0.1}, {0.9, 0.6}});
    host.tap("more");
    host.tap("exit");
    host.waitFor("RCLogOutAlertWindowHost");
    pressEverywhereButOnTheBoard();
    host.tap("RCLogOutAlertWindowHost/closeButton");
    // The question's close button lies over the board: the host's laser dot goes back right of the stroke.
    host.hover(board, {0.9, 0.6});
    settle(1500ms);
    EXPECT_TRUE(inked(host));
    EXPECT_EQ(stroke(), drawn) << "the keys of the list or the question deleted or moved the stroke for the pupil";

    host.drag(board, {{0.1, 0.1}, {0.9, 0.6}});
    host.press(Qt::Key_Delete);
    EXPECT_EVENTUALLY(!inked(host) && !inked(pupil));
}

// The host works in English, the pupil in Chinese. A camera shown full screen covers the whole window: keys pressed
// over it reach neither the board beneath, where Delete and the arrows would delete or move its selection for
// everybody, nor the chat's input, where Enter would send a line that nobody saw typed. Leaving it gives the keys back
// to where they were.
TEST_F(SharingTools, KeysOverAFullScreenCameraReachNothingBeneathIt)
{
    Client& host = enterDesktop("host", "Teacher", true, {"--test-devices"});
    Client& pupil = enterDesktop("normal", "Dora", false);
    const QString board = BOARD;
    const QString camera = "videoWindowContent/presenterVideo/cell";
    const QImage drawn = drawAStroke(host, pupil);
    const auto stroke = [&] { return strokeSeenBy(pupil); };
    host.tap("row:Teacher/camera");
    host.waitFor(camera + "/picture");

    host.tap("selection_button");
    host.drag(board, {{0.1, 0.1}, {0.9, 0.6}});
    host.doubleTap(camera);
    ASSERT_EVENTUALLY(!host.has(camera)) << "the camera is shown full screen";
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Delete, Qt::Key_Up, Qt::Key_Right, Qt::Key_Delete})
        host.press(key);
    host.back();
    ASSERT_EVENTUALLY(host.has(camera));
    settle(1500ms);
    EXPECT_EQ(stroke(), drawn) << "the keys over the camera deleted or moved the stroke for the pupil";
    host.press(Qt::Key_Delete);
    EXPECT_EVENTUALLY(!inked(host) && !inked(pupil)) << "the board has the keys again";

    host.type("chatContainer/chatInput", "Half");
    host.doubleTap(camera);
    ASSERT_EVENTUALLY(!host.has(camera));
    host.typeText(" and the rest\n");
    host.back();
    ASSERT_EVENTUALLY(host.has(camera));
    settle(1s);
    EXPECT_FALSE(pupil.shows("Half", "chatContainer/history")) << "a line typed over the camera was sent";
    EXPECT_EQ(host.property("chatContainer/chatInput", "text").toString(), "Half");
    host.typeText("!\n");
    EXPECT_EVENTUALLY(pupil.shows("Half!", "chatContainer/history")) << "the chat has the keys again";
}

// A second sharer's toggle follows the first's without answering: the host's link to the class goes through a relay
// that counts what the host sends.
TEST_F(SharingTools, TheHostsFitToggleFollowsThePresentersWithoutSendingAnything)
{
    setTextLocale("en_US");
    TcpRelay hostLine(servers.conferences().port());
    demoClass().setParameter("serverPort", QString::number(hostLine.port()));
    Client& host = enterDesktop("host", "Teacher", true);
    demoClass().parameters.pop_back();
    Client& dora = enterDesktop("normal", "Dora", false);
    host.willChooseFile(writeScratchFile("Shapes.pdf", pdfFile(3)));
    host.tap("docshare");
    ASSERT_EVENTUALLY(pageOf(host) == 1 && pageOf(dora) == 1);
    host.tap("row:Dora/authority");
    host.tap("setPresenter");
    EXPECT_EVENTUALLY(host.shows("Dora (" + localized("UserTeacher") + ")"));
    // What the host sends in answer to the role change goes out first.
    for (int round = 0; round < 10; ++round) {
        const qint64 sent = hostLine.bytesFromClients();
        settle(700ms);
        if (hostLine.bytesFromClients() == sent)
            break;
    }

    const qint64 before = hostLine.bytesFromClients();
    dora.tap("fitWidth");
    EXPECT_TRUE(lit(dora, "fitWidth"));
    EXPECT_EVENTUALLY(lit(host, "fitWidth"));
    settle(1500ms);
    EXPECT_LT(hostLine.bytesFromClients() - before, 60) << "no more than a keep-alive";
    EXPECT_TRUE(lit(dora, "fitWidth"));
}

// A pupil given the pen keeps it while the teacher asks her up: her microphone opening changes her row, which lays her
// frame out again, and the board is still hers with the tool she chose.
TEST_F(SharingTools, APresentersPenStaysInHerHandWhenTheTeacherOpensHerMicrophone)
{
    Client& host = enterDesktop("host", "Teacher", false);
    Client& dora = enterDesktop("normal", "Dora", true);
    host.tap("whiteboard");
    dora.waitFor(BOARD);
    host.tap("row:Dora/authority");
    host.tap("setPresenter");
    ASSERT_EVENTUALLY(dora.has("brush_collection"));
    dora.tap("brush_collection");
    ASSERT_TRUE(dora.property("brush_collection", "selected").toBool());

    host.tap("row:Dora/mic");
    ASSERT_EVENTUALLY(dora.property("row:Dora/mic", "selected").toBool());
    settle(500ms);
    EXPECT_TRUE(dora.property("brush_collection", "selected").toBool());
    EXPECT_FALSE(dora.property("rect_collection", "selected").toBool());
}

// The pupil works in Chinese. His volume and full screen are his own; play and the timeline are the host's.
TEST_F(SharingTools, APupilsPlayerLeavesHimTheVolumeAndFullScreenButNotPlayOrTheTimeline)
{
    Client& host = enterDesktop("host", "Teacher", true);
    Client& pupil = enterDesktop("normal", "Dora", false);
    host.willChooseFile(makeMediaFile("Waves.mp4", 20));
    host.tap("mediashare");
    host.tap("normalUpload");
    host.waitFor("playPauseButton");
    pupil.waitFor("playPauseButton");
    const auto enabled = [](Driver& client, const char* control) {
        return client.property(control, "enabled").toBool();
    };
    for (const char* control : {"playPauseButton", "scrubBar", "volumeBar", "fullScreenButton"})
        EXPECT_TRUE(enabled(host, control)) << control;
    EXPECT_FALSE(enabled(pupil, "playPauseButton"));
    EXPECT_FALSE(enabled(pupil, "scrubBar"));
    EXPECT_TRUE(enabled(pupil, "volumeBar") && enabled(pupil, "fullScreenButton") && enabled(pupil, "muteButton"));

    // His presses on play and on the timeline change nothing, for him or for the host.
    const double time = pupil.property("VideoPlayer", "time").toDouble();
    pupil.tap("playPauseButton");
    pupil.tap("scrubBar", {0.8, 0.5});
    settle(500ms);
    EXPECT_FALSE(pupil.property("VideoPlayer", "playing").toBool() || host.property("VideoPlayer", "playing").toBool());
    EXPECT_EQ(pupil.property("VideoPlayer", "time").toDouble(), time);

    // The host's play reaches him, and what is his own still works while it plays.
    host.tap("playPauseButton");
    EXPECT_EVENTUALLY(pupil.property("VideoPlayer", "playing").toBool());
    const double volume = pupil.property("volumeBar", "value").toDouble();
    pupil.tap("volumeBar", {0.1, 0.5});
    EXPECT_LT(pupil.property("volumeBar", "value").toDouble(), volume);
    EXPECT_NE(host.property("volumeBar", "value").toDouble(), pupil.property("volumeBar", "value").toDouble());
    pupil.tap("fullScreenButton");
    EXPECT_TRUE(pupil.property("VideoPlayer", "fullScreen").toBool());
    EXPECT_FALSE(enabled(pupil, "playPauseButton") || enabled(pupil, "scrubBar")) << "full screen unlocks nothing";
    EXPECT_FALSE(host.property("VideoPlayer", "fullScreen").toBool());
    pupil.screenshot("player-pupil-full-screen-zh");
    pupil.tap("fullScreenButton");
    EXPECT_FALSE(pupil.property("VideoPlayer", "fullScreen").toBool());
    // Escape ends it too, and only it: the classroom stays.
    pupil.tap("fullScreenButton");
    ASSERT_TRUE(pupil.property("VideoPlayer", "fullScreen").toBool());
    pupil.press(Qt::Key_Escape);
    EXPECT_EVENTUALLY(!pupil.property("VideoPlayer", "fullScreen").toBool());
    settle(300ms);
    EXPECT_TRUE(pupil.has("playPauseButton"));
    // With the window in full screen, Escape ends the film's full screen first and the window's after it.
    const auto windowFull = [&] { return pupil.windowStates().testFlag(Qt::WindowFullScreen); };
    pupil.fullScreenWindow();
    ASSERT_EVENTUALLY(windowFull());
    pupil.tap("fullScreenButton");
    ASSERT_TRUE(pupil.property("VideoPlayer", "fullScreen").toBool());
    pupil.press(Qt::Key_Escape);
    EXPECT_EVENTUALLY(!pupil.property("VideoPlayer", "fullScreen").toBool());
    settle(300ms);
    EXPECT_TRUE(windowFull());
    pupil.press(Qt::Key_Escape);
    EXPECT_EVENTUALLY(!windowFull());
    pupil.screenshot("player-pupil-zh");
    host.screenshot("player-host-en");
}

// A pupil who watches the video full screen and then changes the window's size keeps the whole window for it, rather
// than a picture of the old size in its corner with the classroom around it.
TEST_F(SharingTools, AFullScreenVideoFollowsTheWindowWhenItChangesSize)
{
    Client& host = enterDesktop("host", "Teacher", true);
    Client& pupil = enterDesktop("normal", "Dora", true);
    host.willChooseFile(makeMediaFile("Waves.mp4", 20));
    host.tap("mediashare");
    host.tap("normalUpload");
    pupil.waitFor("fullScreenButton");
    pupil.tap("fullScreenButton");
    ASSERT_TRUE(pupil.property("VideoPlayer", "fullScreen").toBool());
    for (const QSize size : {QSize(1024, 640), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        pupil.resizeWindow(size);
        EXPECT_EVENTUALLY(pupil.bounds("VideoPlayer") == QRectF({0, 0}, size));
    }
    pupil.tap("fullScreenButton");
    EXPECT_EVENTUALLY(pupil.bounds("VideoPlayer").width() < 1600);
    EXPECT_TRUE(pupil.bounds("shareContentArea").contains(pupil.bounds("VideoPlayer")));
}

} // namespace
} // namespace mirvala::test
