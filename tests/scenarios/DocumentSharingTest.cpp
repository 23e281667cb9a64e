// A teacher shares documents and presentations from a desktop, and phones follow.
#include "BoardPictures.h"
#include "classroom/documents/RCDocSharing.h"
#include "classroom/documents/SampleFiles.h"
#include "foundation/Config.h"
#include "meeting/facade/ApplicationFacade.h"
#include "meeting/facade/Notifications.h"
#include "meeting/proxies/MeetingProxy.h"
#include "runtime/Texts.h"
#include "streaming/MediaTime.h"
#include "streaming/TestSignals.h"
#include "support/LibreOffice.h"
#include "support/frame/BareFrame.h"
#include "support/ui/Lesson.h"
#include "support/ui/LessonText.h"
#include "support/ui/Ui.h"

namespace mirvala {
namespace {

using namespace test;

// Drives a teacher's and pupils' screens through sharing documents, presentations and pictures,
// and checks that what one does shows up on the others. A fixture brings the members into a class
// on the test servers; a test then sets up a file choice, triggers the sharing and waits for the
// page to appear. Points are given as fractions of an item, so one point means the same place on
// screens with different zoom. Results that must travel between clients are polled for with the
// EVENTUALLY macros, while several checks that nothing changed let some time pass first. Holding
// uploads on the server freezes a state long enough to look at it.
constexpr QRgb RED = 0xFF0000, GREEN = 0x00C000, BLUE = 0x0000FF, YELLOW = 0xFFFF00;

/// How far the page has been scrolled out at the top, in its own heights.
double scrollOf(Driver& client, const QString& page)
{
    // Dividing by the page's own height makes the value comparable between screens of different
    // zoom. With the view's top at 100, the page's top at 40 and a page 600 high, the result is
    // 0.1; a page that begins below the view's top gives a negative value.
    return (client.bounds("pages").top() - client.bounds(page).top()) / client.bounds(page).height();
}

/// The point is in fractions of the item, which may reach beyond the screen.
bool showsColorOn(Driver& client, const QString& item, QPointF point, QRgb color)
{
    // A missing item counts as not showing the color, so a poll can start before the page exists.
    // A negated call is therefore also true while the item is absent.
    if (!client.has(item))
        return false;
    const QImage screen = client.grab();
    const QRectF bounds = client.bounds(item);
    // Turns the item's fraction into one of the whole screen: x 0.5 in an item that starts at 100
    // and is 400 wide lies at 300, which is 0.3 of a screen 1000 wide.
    const QPointF onScreen((bounds.left() + point.x() * bounds.width()) / screen.width(),
                           (bounds.top() + point.y() * bounds.height()) / screen.height());
    return hasColor(screen, around(onScreen), color);
}

class DocumentSharing : public Lesson {
protected:
    // The member initializers below run before this body, so the pupil has already entered and the
    // frame exists when the teacher joins.
    DocumentSharing()
    {
        frame.setSize({1000, 700});
        frame.join(servers, UserType::Host, "Teacher", [] { config().docServLinux = false; });
    }

    // The file choice is set up before the command goes out, so that it is ready when opening a
    // document asks for a file. The call does not wait for the upload; callers poll for its
    // outcome.
    void share(const QString& name, const QByteArray& content)
    {
        teacher.willChooseFile(writeScratchFile(name, content));
        frame.send(RCMainFrameEvent::OPEN_DOCUMENT, {});
    }

    // Reaches the brush by hovering over the edge of the pages and then the tool collection, so it
    // needs a tab that offers drawing tools. The stroke is level and passes through x 0.5, the
    // point where the tests look for its color.
    void drawLine(const QString& page, double y)
    {
        teacher.hover("pages", {0.02, 0.9});
        teacher.hover("brush_collection");
        teacher.tap("brush_button");
        teacher.drag(page, {{0.3, y}, {0.5, y}, {0.7, y}});
    }

    // The order of these members matters: the pupil is there before the teacher, and the frame is
    // a reference to something shown by the teacher's Ui, so it must come after it.
    Member& pupil = enterPupil("Anna");
    Ui teacher{"desktop"};
    BareFrame& frame = teacher.show<BareFrame>();
};

TEST_F(DocumentSharing, APdfIsUploadedWithProgressAndPhonesFollowPageAndScroll)
{
    // Without the hold, the upload could finish before the progress texts and the pupil's waiting
    // screen are checked. It must be set before sharing and is released once both screenshots are
    // taken.
    servers.documents().uploads().hold(true);
    share("Triangles.pdf", LibreOffice().convert("lesson.fodt", lessonText(4), "pdf"));
    EXPECT_EVENTUALLY(teacher.shows("Upload complete"));
    teacher.advanceClock(2s);
    EXPECT_TRUE(teacher.shows("Processing") && teacher.shows("%"));
    EXPECT_EVENTUALLY(pupil.shows("Waiting for the upload"));
    teacher.screenshot("document-uploading");
    pupil.screenshot("document-waiting");

    servers.documents().uploads().hold(false);
    ASSERT_EVENTUALLY(pageOf(pupil) == 1 && pageOf(teacher) == 1);
    teacher.tap("nextPage");
    EXPECT_EVENTUALLY(pupil.shows("2 / 4"));
    teacher.tap("pageList");
    teacher.screenshot("document-page-list");
    teacher.tap("pageEntry:3");
    EXPECT_EVENTUALLY(pageOf(pupil) == 3);
    teacher.tap("fitWidth");
    teacher.wheel("pages", -2);
    EXPECT_GT(scrollOf(teacher, "page3"), 0.05);
    // The allowed difference is half a hundredth of a page height: 0.200 against 0.204 passes,
    // 0.200 against 0.206 does not.
    EXPECT_EVENTUALLY(std::abs(scrollOf(pupil, "page3") - scrollOf(teacher, "page3")) < 0.005);
    teacher.screenshot("document-desktop");
    pupil.screenshot("document-phone");

    // The pupil looks ahead alone and stays there, however long, until the teacher's next move brings her back.
    pupil.swipeLeft("pages");
    EXPECT_EQ(pageOf(pupil), 4);
    // That the page stays cannot be polled for, since it is true from the start. Both the pupil's
    // clock and a short wait go by before the second look.
    pupil.advanceClock(2s);
    settle(200ms);
    EXPECT_EQ(pageOf(pupil), 4);
    EXPECT_EQ(pageOf(teacher), 3);
    // A small scroll back within page 3 is enough: the teacher turns no page, yet the pupil
    // returns from page 4.
    teacher.wheel("pages", 1);
    EXPECT_EVENTUALLY(pageOf(pupil) == 3);
}

TEST_F(DocumentSharing, InkAndLaserMatchAtAnotherZoomAndReachALateJoinerAndTheSavedPicture)
{
    share("Lesson.pdf", pdfFile(5));
    ASSERT_EVENTUALLY(pageOf(teacher) == 1);
    // The two pages get their lines at different heights, 0.2 here and 0.25 on page 2, so a later
    // check can tell which page's ink it sees.
    drawLine("page1", 0.2);
    teacher.tap("nextPage");
    teacher.tap("scaleUp");
    teacher.wheel("pages", 2);
    drawLine("page2", 0.25);
    EXPECT_EVENTUALLY(showsColorOn(pupil, "page2", {0.5, 0.25}, RED));
    // Guards the point of the test: if both pages were equally wide, matching ink would prove
    // nothing about differing zoom.
    EXPECT_NE(pupil.bounds("page2").width(), teacher.bounds("page2").width());

    teacher.tap("selection_button");
    // Only a hover, with no drag, and at a point to the right of the line, which ends at x 0.7.
    // Red found here therefore comes from the pointer and not from the ink.
    teacher.hover("page2", {0.8, 0.15});
    EXPECT_EVENTUALLY(showsColorOn(pupil, "page2", {0.8, 0.15}, RED));
    pupil.screenshot("document-ink");

    // Enters after the strokes were made, so this client has to receive the current page and its
    // ink on arrival rather than as they happen.
    Member& late = enterPupil("Ben", {"--device", "pad"});
    EXPECT_EVENTUALLY(pageOf(late) == 2 && showsColorOn(late, "page2", {0.5, 0.25}, RED));
    late.screenshot("document-pad");

    teacher.willChooseFile(scratchPath("saved.png"));
    teacher.tap("new_save_button");
    ASSERT_EVENTUALLY(QFile::exists(scratchPath("saved.png")));
    const QImage saved(scratchPath("saved.png"));
    // The teacher's view was scaled up earlier, but the saved picture is still expected at this
    // fixed size.
    EXPECT_EQ(saved.size(), QSize(400, 600));
    EXPECT_TRUE(hasColor(saved, around({0.5, 0.25}), RED));
    // Height 0.2 is where the line of page 1 runs, so this shows that the ink of another page was
    // not saved along with page 2.
    EXPECT_FALSE(hasColor(saved, around({0.5, 0.2}), RED));

    frame.send(RCMainFrameEvent::ACTIVATE_TOOL, {ToolChoice::CLEAR_DOCUMENT, QString::number(frame.currentTabID())});
    EXPECT_EVENTUALLY(!showsColorOn(late, "page2", {0.5, 0.25}, RED));
    teacher.tap("prevPage");
    // Clearing took the ink off page 2 only. Finding the line of page 1 again also shows that the
    // late joiner still draws ink at all.
    EXPECT_EVENTUALLY(showsColorOn(late, "page1", {0.5, 0.2}, RED));
}

TEST_F(DocumentSharing, ARefusedFileGivesAMessageAndClosesOnlyItsOwnTab)
{
    // Each row that follows pairs a file with a part of the message expected for it. The encrypted
    // one is a real one-page PDF that needs a password, and the cut one keeps just the first 300
    // bytes of a valid file.
    const QByteArray encrypted =
        LibreOffice().convert("secret.fodt", lessonText(1),
                              R"(pdf:writer_pdf_Export:{"EncryptFile":{"type":"boolean","value":"true"},)"
                              R"("DocumentOpenPassword":{"type":"string","value":"secret"}})");
    const std::tuple<QString, QByteArray, QString> files[] = {{"secret.pdf", encrypted, "encrypted"},
                                                              {"cut.pdf", pdfFile(2).left(300), "damaged"},
                                                              {"notes.txt", "Hello", "cannot be shared"}};
    for (const auto& [name, content, message] : files) {
        // The good file's tab is the newer one when the refusal comes.
        const qsizetype tabsBefore = frame.docShare()->items().size();
        // Keeps both uploads open until both tabs exist; otherwise the refusal could come before
        // the good file's tab and the wrong tab would never be at risk.
        servers.documents().uploads().hold(true);
        share(name, content);
        ASSERT_EVENTUALLY(teacher.shows("Upload complete"));
        share("Good.pdf", pdfFile(2));
        ASSERT_EVENTUALLY(frame.docShare()->items().size() == tabsBefore + 2);
        servers.documents().uploads().hold(false);

        EXPECT_EVENTUALLY(teacher.shows(message, "Alert") && teacher.shows(name, "Alert"));
        teacher.tap("Alert/ok");
        EXPECT_EQ(frame.docShare()->items().size(), tabsBefore + 1);
        EXPECT_EQ(frame.docShare()->items().first().title, "Good.pdf");
        EXPECT_EVENTUALLY(pageOf(pupil) == 1 && pageOf(teacher) == 1);
    }
}

TEST_F(DocumentSharing, AnUploadThatFindsNoTabIdWaitsForOne)
{
    RCConference& conference = ApplicationFacade::getInstance().retrieveProxy<MeetingProxy>()->conference();
    // Each call takes an id, and 0 means that none is left. Draining them here makes the upload
    // below start without one.
    while (conference.unique_id()) {
    }
    share("Waiting.pdf", pdfFile(2));
    EXPECT_EVENTUALLY(pageOf(pupil) == 1 && pageOf(teacher) == 1);
    EXPECT_GT(frame.currentTabID(), 0);
}

TEST_F(DocumentSharing, PresentationsOfBothVersionsFollowSlideAndStep)
{
    const auto shows = [](Driver& client, QRgb color) { return showsColorOn(client, "slide", {0.5, 0.5}, color); };
    for (const int version : {6, 5}) {
        SCOPED_TRACE(version);
        share("Slides.swf", presentation(version, {{RED, GREEN}, {BLUE, YELLOW}}).write());
        // The first round ends on yellow, so waiting for red cannot be satisfied by the
        // presentation of the round before.
        ASSERT_EVENTUALLY(shows(teacher, RED) && shows(pupil, RED));
        EXPECT_FALSE(teacher.has("brush_collection"));

        // Each slide has two steps, so the first advance changes only the step, from red to green.
        // The next two reach blue and yellow by a tap on the slide and by a key, which covers
        // three ways to advance.
        teacher.tap("nextPage");
        EXPECT_EVENTUALLY(shows(pupil, GREEN));
        teacher.tap("slide");
        EXPECT_EVENTUALLY(shows(pupil, BLUE) && pupil.shows("2 / 2"));
        teacher.press(Qt::Key_PageDown);
        EXPECT_EVENTUALLY(shows(pupil, YELLOW));
    }

    Member& late = enterPupil("Ben");
    EXPECT_EVENTUALLY(shows(late, YELLOW));
    teacher.tap("prevPage");
    // Going back a page from the second step of slide 2 lands on the first step of slide 1, not on
    // blue or green.
    EXPECT_EVENTUALLY(shows(late, RED));
}

TEST_F(DocumentSharing, AnOfficePresentationIsConvertedAndAMovieOfDrawingsIsAVisibleError)
{
    config().pptflash = true;
    share("Triangles.pptx", LibreOffice().convert("lesson.pdf", pdfFile(3), "pptx", "impress_pdf_import"));
    teacher.tap("yes");
    // Converting an office file takes far longer than an ordinary poll is meant to wait, hence the
    // separate limit of 300 seconds.
    ASSERT_TRUE(waitUntil([&] { return pupil.shows("1 / 3"); }, 300s));
    // White in the middle and black in the strip near the top, from 0.1 to 0.9 across and 0.02 to
    // 0.12 down, show that the slide has its text and is not merely a blank area.
    EXPECT_EVENTUALLY(showsColorOn(pupil, "slide", {0.5, 0.5}, 0xFFFFFF) &&
                      hasColor(pupil.grab("slide"), {0.1, 0.02, 0.8, 0.1}, 0x000000));
    pupil.screenshot("presentation-phone");

    share("Cartoon.swf", movieFile(8, movieTag(26, hex("02 0100 0900")) + movieTag(1)));
    EXPECT_EVENTUALLY(pupil.shows("cannot be shown") && teacher.shows("cannot be shown"));
    pupil.screenshot("document-problem");
}

using PreparedDocuments = Lesson;

// Uses the bare lesson fixture because the host must join with a list of prepared files, which is
// built from addresses that exist only once the files are published.
TEST_F(PreparedDocuments, OpenForTheClassOnceWhenTheHostArrives)
{
    Member& pupil = enterPupil("Anna");
    DocumentUploads& uploads = servers.documents().uploads();
    const QList<PreparedFile> prepared{{.absoluteDocURL = uploads.publish("a", presentation(6, {{RED}}).write()),
                                        .docName = "Slides",
                                        .dynamicPPT = "1"},
                                       {.absoluteDocURL = uploads.publish("b", pdfFile(3)), .docName = "Worksheet"}};

    Ui teacher("desktop");
    auto& frame = teacher.show<BareFrame>();
    frame.join(servers, UserType::Host, "Teacher", [&] { config().docListPrepare = prepared; });
    // Three pages identify the worksheet, the last file in the list, as the one on view.
    EXPECT_EVENTUALLY(pupil.shows("1 / 3"));

    // Loads the list a second time. After the clock has moved on there must still be two tabs, not
    // four.
    ApplicationFacade::getInstance().send(notify::LOAD_PREPARE_DOCUMENT);
    teacher.advanceClock(1s);
    ASSERT_EQ(frame.docShare()->items().size(), 2);
    // The slides were first in the prepared list and are last among the tabs, so a newer tab
    // stands in front of an older one.
    EXPECT_TRUE(frame.docShare()->items().last().view->isPPTFlash());
}

// A phone teacher and a presenting pupil at a desktop annotate one page at once, while the pupil's class waits for the
// teacher's video. The pupil's annotation holds the whole page, so it must go out over the teacher's line that waits
// here: sent without it, it would take that line off every page.
class PageInkHeldForTheVideo : public Lesson {};

TEST_F(PageInkHeldForTheVideo, APupilWhoDrawsAsTheTeacherDoesKeepsTheTeachersLine)
{
    Member& host = enterHost();
    host.willChooseFile(writeScratchFile("leaf.jpg", pictureFile(GREEN, {1500, 1000}, "JPEG")));
    host.openSharingList();
    host.tap("upPicBtn");
    host.finishEffects();
    host.tap("selectImgBtn");
    host.finishEffects();
    Ui presenter{"desktop"};
    auto& frame = presenter.show<BareFrame>();
    frame.setSize({1000, 700});
    frame.join(servers, UserType::Attendee, "Pia", [] { config().userRole = "presenter"; });
    ASSERT_EVENTUALLY(pageOf(presenter) == 1 && showsColorOn(presenter, "page1", {0.5, 0.5}, GREEN));
    presenter.hover("pages", {0.02, 0.9});
    presenter.hover("brush_collection");
    presenter.tap("brush_button");
    // As while the teacher's camera plays.
    config().syncDataMedia = true;
    config().bufferLength = 1;

    // Each stroke runs 0.1 to either side of its point, the teacher's from x 0.2 to 0.4 and the
    // pupil's from 0.5 to 0.7. They do not touch, so each color check speaks for one line only.
    constexpr QPointF TEACHERS{0.3, 0.3}, PUPILS{0.6, 0.7};
    host.drag("page1", {TEACHERS - QPointF(0.1, 0), TEACHERS, TEACHERS + QPointF(0.1, 0)}, Pointer::Finger);
    // Gives the teacher's line time to reach the presenter before she draws. Drawn at the same
    // instant, her stroke might go out before there was a waiting line to keep.
    settle(400ms);
    presenter.drag("page1", {PUPILS - QPointF(0.1, 0), PUPILS, PUPILS + QPointF(0.1, 0)});

    EXPECT_EVENTUALLY(showsColorOn(host, "page1", PUPILS, RED) && showsColorOn(presenter, "page1", TEACHERS, RED));
    // Both lines showing once is not enough, as a message that arrives later could still take one
    // away. The second look checks both lines on both screens.
    settle(1500ms);
    for (const QPointF point : {TEACHERS, PUPILS}) {
        EXPECT_TRUE(showsColorOn(host, "page1", point, RED)) << point.x();
        EXPECT_TRUE(showsColorOn(presenter, "page1", point, RED)) << point.x();
    }
}

class PhoneHost : public Lesson {
protected:
    // The button decides the source: the picture library or the camera. Effects are finished after
    // each step so that the next tap meets a menu at rest. A file choice must be set up before the
    // call.
    void sharePicture(const QString& button)
    {
        host.openSharingList();
        host.tap("upPicBtn");
        host.finishEffects();
        host.tap(button);
        host.finishEffects();
    }

    void putPenAway()
    {
        // The tap toggles the bar, so tapping while it is closed would not put the pen away. A
        // failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(host.property("RCMenuBarMobile", "open").toBool());
        host.tap("calloutMenu");
    }

    Member& host = enterHost();
    Member& pupil = enterPupil("Anna");
};

TEST_F(PhoneHost, SharesAPictureAndDrawsOnItAndTakesAPhoto)
{
    host.willChooseFile(writeScratchFile("leaf.jpg", pictureFile(GREEN, {3000, 2000}, "JPEG")));
    sharePicture("selectImgBtn");
    ASSERT_EVENTUALLY(showsColorOn(pupil, "page1", {0.5, 0.5}, GREEN) && pageOf(host) == 1);
    // No tool is chosen first: right after a picture is shared, a finger on the page already
    // draws.
    host.drag("page1", {{0.3, 0.5}, {0.5, 0.5}, {0.7, 0.5}}, Pointer::Finger);
    EXPECT_EVENTUALLY(hasColor(pupil.grab("page1"), around({0.5, 0.5}), 0xFF0000));
    host.tap("clean");
    EXPECT_EVENTUALLY(!hasColor(pupil.grab("page1"), around({0.5, 0.5}), 0xFF0000));

    sharePicture("selectCamBtn");
    host.back();
    EXPECT_FALSE(host.has("shutter") || host.has("quitArea"));
    sharePicture("selectCamBtn");
    // The preview has a width only once the camera delivers pictures, so the shutter is not
    // pressed on an empty viewfinder.
    ASSERT_EVENTUALLY(host.property("viewfinder/photoPreview", "videoWidth").toInt() > 0);
    host.screenshot("photo-camera");
    host.tap("shutter");
    // The corner must lose the first picture's green. Asking for page 1 as well keeps a page that
    // is merely absent from passing.
    EXPECT_EVENTUALLY(pageOf(pupil) == 1 && !showsColorOn(pupil, "page1", {0.1, 0.1}, GREEN));

    const QList<HttpRequest> uploads = servers.documents().http().requests("/DocSharing/fileupload");
    // The library picture and the photo make two; the camera that was left with the back key must
    // have sent nothing.
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_TRUE(uploads[1].field("filename").startsWith("IMG") && uploads[1].field("convertTools").isEmpty());
    EXPECT_GT(uploads[1].field("tabid").toInt(), 0);
}

// A phone turns the pictures that its camera sends, for the others to turn back; its photos stand upright all the same,
// taken while the class watches the camera and after it was closed.
TEST_F(PhoneHost, TakesUprightPhotosWithTheCameraThatTheClassSees)
{
    const auto toggleOwnCamera = [&] {
        host.tap("userTab");
        host.tap("row:Teacher");
        host.tap("controlVedio");
        host.advanceClock(3s); // the toast
    };
    // As the class sees the photo: the turn of the test picture on the page.
    const auto photoTurn = [&]() -> std::optional<int> {
        sharePicture("selectCamBtn");
        // A lambda that returns a value cannot use the ASSERT macros, so failures are recorded and
        // the result stays empty. An empty result does not equal 0, so the caller's comparison
        // fails too.
        EXPECT_EVENTUALLY(host.property("viewfinder/photoPreview", "videoWidth").toInt() > 0);
        // The photo is the last picture that the viewfinder had, some moments old.
        const qint64 since = mediaNowMs() - 500;
        host.tap("shutter");
        std::optional<int> turn;
        EXPECT_TRUE(waitUntil([&] {
            // The page that shows the earlier photo may go between the look and the grab, as the new one comes.
            QImage page;
            try {
                page = pupil.has("page1") ? pupil.grab("page1") : QImage();
            } catch (const std::runtime_error&) {
                return false;
            }
            const auto reading = page.isNull() ? std::nullopt : testsignals::readPicture(page);
            if (reading && reading->capturedAtMs > since)
                turn = reading->turnedBy;
            return turn.has_value();
        })) << "the pupil's page shows no photo";
        return turn;
    };

    toggleOwnCamera();
    host.tap("videoTab");
    ASSERT_EVENTUALLY(host.has("bigWindow/cell:Teacher") &&
                      testsignals::readPicture(host.grab("bigWindow/cell:Teacher")));
    EXPECT_EQ(photoTurn(), 0);
    host.screenshot("photo-while-sending");

    toggleOwnCamera();
    EXPECT_EVENTUALLY(!host.has("bigWindow/cell:Teacher"));
    EXPECT_EQ(photoTurn(), 0);
}

TEST_F(PhoneHost, ChoosingAPictureOverABoardTurnsToTheDocuments)
{
    host.newWhiteboard();
    // The dialog stays unanswered, so the checks below see the view as it is while the host is
    // still choosing.
    host.holdNextFileDialog();
    sharePicture("selectImgBtn");
    EXPECT_FALSE(host.has("RCWhiteBoard"));
    EXPECT_TRUE(host.property("MobileTitleBar", "offersList").toBool());
    EXPECT_FALSE(host.property("MobileTitleBar", "isListOpen").toBool());
}

// No picture, no tab: the host goes on seeing the board that the class sees, under its own title.
TEST_F(PhoneHost, APictureNotChosenLeavesTheBoardOnView)
{
    host.newWhiteboard();
    const QString board = host.property("MobileTitleBar", "title").toString();
    const auto showsTheBoard = [&] {
        host.finishEffects();
        return host.has("RCWhiteBoard") && host.property("MobileTitleBar", "title").toString() == board;
    };

    host.holdNextFileDialog();
    sharePicture("selectImgBtn");
    ASSERT_EVENTUALLY(host.fileDialogIsOpen());
    host.answerFileDialog("");
    EXPECT_EVENTUALLY(showsTheBoard()) << "the library closed without a picture";

    sharePicture("selectCamBtn");
    host.tap("PhotoCamera/cancel");
    EXPECT_EVENTUALLY(showsTheBoard()) << "the camera closed without a photo";

    servers.conferences().stop();
    const QString failure = "RCPopupWindow:" + localized("SendFailedNetError");
    // Each poll tries to share and looks for the failure message. If it is not there yet, the
    // clock moves 3 seconds and the expression yields false, so the whole attempt is repeated
    // until the client has noticed the lost link.
    ASSERT_EVENTUALLY((sharePicture("selectImgBtn"), host.has(failure)) || (host.advanceClock(3s), false));
    EXPECT_TRUE(showsTheBoard()) << "the link was down";
    EXPECT_EQ(servers.documents().http().requests("/DocSharing/fileupload").size(), 0);
}

// The phone's picture dialog is the host's: a pupil who takes the host role with its password closes it.
TEST_F(PhoneHost, APictureDialogClosesWhenAPupilTakesTheHostRole)
{
    host.holdNextFileDialog();
    sharePicture("selectImgBtn");
    ASSERT_EVENTUALLY(host.fileDialogIsOpen());
    pupil.becomeHost("Anna");
    EXPECT_EVENTUALLY(!host.fileDialogIsOpen());
}

TEST_F(PhoneHost, AFailedPhotoIsReportedAndItsTabGoes)
{
    // The reply has a success status but a web page as its body, so the status alone must not be
    // taken for a finished upload.
    servers.documents().http().route("/DocSharing/fileupload", [](const HttpRequest&) {
        return HttpReply{200, "<html>Proxy</html>"};
    });
    host.willChooseFile(writeScratchFile("leaf.png", pictureFile(GREEN)));
    sharePicture("selectImgBtn");
    EXPECT_EVENTUALLY(host.shows("was not uploaded"));
    host.finishEffects();
    host.screenshot("photo-failed");
    host.tap("Alert/ok");
    EXPECT_EVENTUALLY(host.has("noSharing") && pupil.has("noSharing"));
}

// The list of what to share comes down over a page that the teacher holds with one finger, and neither that finger nor
// one put on the list zooms, pans or turns the page beneath.
TEST_F(PhoneHost, APageHeldWhileTheSharingListOpensStaysAsItIs)
{
    // The content is a four-page PDF under a picture's name, which gives the phone's picture
    // button a document with pages to turn.
    host.willChooseFile(writeScratchFile("scan.jpg", pdfFile(4)));
    sharePicture("selectImgBtn");
    ASSERT_EVENTUALLY(pageOf(host) == 1 && pageOf(pupil) == 1);
    putPenAway();
    const QRectF fitted = host.bounds("page1");

    host.showTitleBar();
    // Finger 1 goes down before the list opens and stays down. Finger 3 then lands on the list,
    // and the two move from close together to almost opposite corners, which would be a strong
    // zoom if the page took it.
    host.touch("pages", {{{1, Finger::Down, {0.5, 0.6}}}});
    host.tap("titleBar/title");
    host.finishEffects();
    ASSERT_TRUE(host.has("sharingList/upPicBtn"));
    host.touch("pages", {{{1, Finger::Still, {0.5, 0.6}}, {3, Finger::Down, {0.5, 0.5}}},
                         {{1, Finger::Move, {0.3, 0.8}}, {3, Finger::Move, {0.7, 0.3}}},
                         {{1, Finger::Move, {0.05, 0.95}}, {3, Finger::Move, {0.95, 0.1}}},
                         {{1, Finger::Up, {0.05, 0.95}}, {3, Finger::Up, {0.95, 0.1}}}});
    EXPECT_EQ(host.bounds("page1"), fitted);
    settle(200ms);
    EXPECT_EQ(pageOf(host), 1);
    EXPECT_EQ(pageOf(pupil), 1);
    // The list is still open, so the gesture did take place with the list over the page.
    ASSERT_TRUE(host.has("sharingList/upPicBtn"));
}

TEST_F(PhoneHost, TurnsPagesBySwipeAndTapOnceThePenIsAwayWhileAnAttendeesSwipeStaysLocal)
{
    host.willChooseFile(writeScratchFile("scan.jpg", pdfFile(4)));
    sharePicture("selectImgBtn");
    ASSERT_EVENTUALLY(pageOf(host) == 1 && pageOf(pupil) == 1);
    // The pen is still out, so the same swipe that turns the page a few lines below must leave it
    // alone here.
    host.swipeLeft("pages");
    EXPECT_EQ(pageOf(host), 1);

    putPenAway();
    host.swipeLeft("pages");
    EXPECT_EVENTUALLY(pageOf(pupil) == 2);
    host.tap("pages", {0.8, 0.5});
    EXPECT_EVENTUALLY(pageOf(pupil) == 3);
    // A tap in the middle must do nothing. From page 3, the tap at the left edge then gives 2; had
    // the middle tap turned forward, it would end on 3, and had it turned back, on 1.
    host.tap("pages", {0.5, 0.5});
    host.tap("pages", {0.1, 0.5});
    EXPECT_EVENTUALLY(pageOf(pupil) == 2);

    host.drag("pages", {{0.5, 0.7}, {0.5, 0.4}}, Pointer::Finger);
    EXPECT_GT(scrollOf(host, "page2"), 0.1);
    EXPECT_EVENTUALLY(std::abs(scrollOf(pupil, "page2") - scrollOf(host, "page2")) < 0.005);

    pupil.swipeRight("pages");
    EXPECT_EQ(pageOf(pupil), 1);
    settle(200ms);
    EXPECT_EQ(pageOf(host), 2);

    // Phones keep their own zoom, and a sideways drag first moves a page that is wider than the screen.
    const double fitted = host.bounds("page2").width();
    host.pinch("pages", 1.5);
    EXPECT_NEAR(host.bounds("page2").width(), fitted * 1.5, 20);
    // The pupil had swiped to page 1 on her own; the host's zoom brings her back to page 2 but
    // leaves her page width as it was.
    ASSERT_EVENTUALLY(pageOf(pupil) == 2);
    EXPECT_EQ(pupil.bounds("page2").width(), fitted);
    host.swipeLeft("pages");
    EXPECT_EQ(pageOf(host), 2);
    host.swipeLeft("pages");
    EXPECT_EQ(pageOf(host), 3);

    pupil.tap("switchScreen");
    pupil.tap("pages", {0.9, 0.5});
    // The host stands on page 3, so page 4 is the pupil's own step ahead after she has followed.
    EXPECT_EVENTUALLY(pageOf(pupil) == 4);
    settle(300ms);
    pupil.screenshot("document-landscape");
}

// Anna follows a document to its third page and goes to another class, whose teacher shares a picture under the same
// tab id: she sees the picture alone, and back in the first class the document on the page where it is.
TEST_F(PhoneHost, ADocumentOfTheFirstClassStaysThereWhenAPupilGoesToAnother)
{
    host.willChooseFile(writeScratchFile("scan.jpg", pdfFile(4)));
    sharePicture("selectImgBtn");
    ASSERT_EVENTUALLY(pageOf(pupil) == 1);
    putPenAway();
    host.swipeLeft("pages");
    host.swipeLeft("pages");
    ASSERT_EVENTUALLY(pageOf(pupil) == 3);

    PortalClass& poetry = *servers.portal().find("100002");
    Member li(servers, {servers.portal().link(UserType::Host, "Li", poetry.number)});
    li.arrive();
    li.willChooseFile(writeScratchFile("leaf.jpg", pictureFile(GREEN, {3000, 2000}, "JPEG")));
    li.openSharingList();
    li.tap("upPicBtn");
    li.finishEffects();
    li.tap("selectImgBtn");
    li.finishEffects();
    ASSERT_EVENTUALLY(pageOf(li) == 1);
    const auto shownTab = [](Member& member) {
        return member.property("RCPopupUploadSharingWindow", "currentSharingID").toInt();
    };
    // The test depends on both tabs having the same id. With different ids, the picture and the
    // document could not be confused and the checks below would show nothing.
    ASSERT_EQ(shownTab(li), shownTab(host)) << "each class counts its tab ids from the same start";

    pupil.leave();
    pupil.waitFor("LiveListView");
    // Expects the class list on screen. The first time, leaving leads straight there; after
    // entering from the list, leaving leads to the login, so a step back is needed before the next
    // call.
    const auto enter = [&](const PortalClass& lesson) {
        pupil.tap("classRow:" + lesson.name);
        pupil.type("usernametext", "Anna");
        pupil.type("roomPWtext", lesson.attendeeKey);
        pupil.tap("login");
        pupil.arrive();
    };
    enter(poetry);
    EXPECT_EVENTUALLY(showsColorOn(pupil, "page1", {0.5, 0.5}, GREEN));
    EXPECT_EQ(pageOf(pupil), 1);
    // The picture has a single page, so a third one could only be left over from the document of
    // the first class.
    EXPECT_FALSE(pupil.has("page3"));
    pupil.leave();
    pupil.waitFor("LoginView");
    pupil.back();

    enter(demoClass());
    EXPECT_EVENTUALLY(pageOf(pupil) == 3);
    EXPECT_FALSE(showsColorOn(pupil, "page3", {0.5, 0.5}, GREEN));
}

} // namespace
} // namespace mirvala
