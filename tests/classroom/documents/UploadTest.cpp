// A document's way to the stand-in server, and what the view makes of the answers.
#include "SampleFiles.h"
#include "classroom/documents/RCDocSharing.h"
#include "classroom/documents/upload/UploadScript.h"
#include "classroom/sharing/RCDocumentEvent.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "support/LocalServers.h"
#include "support/ui/Ui.h"

#include <QFile>

namespace mirvala::test {
namespace {

const QString UPLOAD = "/DocSharing/fileupload";
const QString PROGRESS = "/DocSharing/readprogress";

// The extension is what follows the last dot, in either case: a.b.PDF counts as a PDF. Animation
// leads to pptflash for a.PPTX off Linux, while on Linux the animated a.pptx still goes to
// openoffice. The bitmap switch is expected for ppt, swf and png, and not for pdf or pptx.
TEST(UploadScript, ChoosesTheConverterByServerAndExtension)
{
    const QString plain = ".swf -f -T 9 -t -s storeallcharacters";
    const QString bitmaps = plain + " -s poly2bitmap";
    const std::tuple<QString, bool, bool, QString, QString> cases[] = {
        {"a.pptx", true, true, "openoffice", plain},
        {"a.b.PDF", false, false, "msoffice", plain},
        {"a.PPTX", false, true, "pptflash", " s --cpu 80 -fv 11 -k off -v "},
        {"a.ppt", false, false, "msoffice", bitmaps},
        {"a.swf", false, false, "msoffice", bitmaps},
        {"a.png", false, false, "openoffice", bitmaps},
    };
    for (const auto& [name, isLinux, isAnimated, tool, parameters] : cases) {
        EXPECT_EQ(UploadScript::conversion(UploadScript::extensionOf(name), isLinux, isAnimated),
                  http::Form({{"convertTools", tool}, {"pdf2swfParam", parameters}}));
    }
}

// The view is built while the members are initialised, so the constructor's body configures the
// user and freezes the clock with the view already there. From then on a test moves time with
// Clock::advance, and waits with ASSERT_EVENTUALLY for what travels over the network.
class Uploading : public testing::Test {
protected:
    Uploading()
    {
        servers.configureFor(UserType::Host, "Teacher");
        Clock::setFrozen(true);
        // Takes the frame's part: it gives the new document tab 12, the number expected later in
        // the tabid field and at the end of the progress key.
        view.listen(RCMainFrameEvent::ADD_DOCUMENT, &view, [this] { view.setTabID(12); });
    }

    void upload(const QString& name, const QByteArray& content)
    {
        ui.willChooseFile(writeScratchFile(name, content));
        view.openFile({});
    }

    LocalServers servers;
    HttpServer& http = servers.documents().http();
    Ui ui{"desktop"};
    RCDocSharing& view = ui.show<RCDocSharing>();
    Recorder<ConvertedDocument> loaded{view, RCDocSharingEvent::LOAD_DOCUMENT};
    Recorder<NoBody> deleted{view, RCMainFrameEvent::DELETE_DOCUMENT};
};

TEST_F(Uploading, SendsTheFormAndTakesTheConvertedDocument)
{
    const QByteArray pdf = pdfFile(3);
    upload("a.pdf", pdf);
    ASSERT_EVENTUALLY(loaded.size() == 1);
    EXPECT_EQ(std::tuple(loaded[0].fileType, loaded[0].fileName, loaded[0].pageNum), std::tuple("pdf2swf", "a.pdf", 3));
    EXPECT_FALSE(ui.has("progress"));

    const HttpRequest request = http.requests(UPLOAD).at(0);
    const http::Form expected{{"meetingid", Portal::DEMO_CLASS},
                              {"size", QString::number(pdf.size())},
                              {"tabid", "12"},
                              {"createUserName", "Teacher"},
                              {"filename", "AAVhLnBkZg,,.pdf"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(request.field(name), value);
}

// A teacher's file name may hold quotes, Chinese and faces: the shared document is shown under that name.
TEST_F(Uploading, TheDocumentKeepsTheNameOfItsFile)
{
    const QString name = R"(讲义 "第一课" 'draft' 😀.pdf)";
    upload(name, pdfFile(1));
    ASSERT_EVENTUALLY(loaded.size() == 1);
    EXPECT_EQ(loaded[0].fileName, name);
}

TEST_F(Uploading, PollsAPresentationAndTellsTheServerWhenItIsGivenUp)
{
    // Eight answers give seven reports. A repeated 0 goes from 1 to 2 and a repeated 0.5 from 50
    // to 51, while 0.99 stays at 99 both times; 0.4 and -1 together add just one more 51, so the
    // progress shown never falls.
    QStringList shares{"0", "0", "0.5", "0.5", "0.4", "-1", "0.99", "0.99"};
    const QList<double> shown{1, 2, 50, 51, 51, 99, 99};
    // The upload is received and left unanswered, so the view has to learn from its polls how far
    // the conversion is.
    http.routeDeferred(UPLOAD, [](const HttpRequest&, const HttpServer::Respond&) {});
    http.route(PROGRESS, [&](const HttpRequest&) {
        // The request being answered is already counted, so the first poll gets shares[0] and the
        // address at1. The ninth request, the one that quits, lies past the end of the list, where
        // value() gives an empty string and at() would assert.
        return HttpReply::json(R"({"p":)" + shares.value(http.requests(PROGRESS).size() - 1).toUtf8() + R"(,"l":"at)" +
                               QByteArray::number(http.requests(PROGRESS).size()) + "\"}");
    });
    QList<double> reported;
    view.listen(RCDocumentEvent::UPLOAD_PROCESS, &view, [&](const UploadProgress& progress) {
        if (progress.type == RCDocumentEvent::SERVER_PROCESSING)
            reported << progress.process;
    });

    config().pptflash = true;
    upload("report.PPTX", "slides");
    Clock::advance(1s);
    ui.tap("yes");
    ASSERT_EVENTUALLY(ui.shows("Upload complete"));
    for (int tick = 1; tick <= shares.size(); ++tick) {
        Clock::advance(4s);
        // Waiting for this poll's address before the clock moves again gives each tick its own
        // answer; a slow one could otherwise run into the next poll.
        ASSERT_EVENTUALLY(view.docURL == QString("at%1").arg(tick));
    }
    EXPECT_EQ(reported, shown);

    // Destroying the view while the upload is still unanswered sends one more request to the
    // progress address, the ninth after eight polls, and its form holds just the key and quit.
    view.destroy();
    ASSERT_EVENTUALLY(http.requests(PROGRESS).size() == shares.size() + 1);
    EXPECT_EQ(http.requests(PROGRESS).last().fields,
              http::Form({{"key", QString(Portal::DEMO_CLASS) + "_12"}, {"quit", "true"}}));
}

// Answered by the keyboard, Enter takes the button that Tab went to; No only when the keys are on none of them.
TEST_F(Uploading, EnterAnswersWhetherToAnimateWithTheButtonThatHasTheKeys)
{
    config().pptflash = true;
    upload("report.PPTX", "slides");
    Clock::advance(1s);
    ui.waitFor("yes");
    // Gives up after five presses, so a button that Tab does not reach fails the assertion below
    // instead of looping for ever.
    for (int presses = 0; presses < 5 && !ui.property("yes", "activeFocus").toBool(); ++presses)
        ui.press(Qt::Key_Tab);
    ASSERT_TRUE(ui.property("yes", "activeFocus").toBool());
    ui.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(!http.requests(UPLOAD).isEmpty());
    EXPECT_EQ(http.requests(UPLOAD).at(0).field("convertTools"), "pptflash");
    EXPECT_FALSE(ui.has("yes"));
}

// The sharer is asked whether a presentation is to be animated, and loses the role before he answers: nothing goes up.
TEST_F(Uploading, APresentationAnsweredForAfterTheRoleWentIsNotShared)
{
    Recorder<NoBody> cancelled(view, RCDocSharing::CANNEL_UPLOAD);
    config().pptflash = true;
    upload("report.PPTX", "slides");
    Clock::advance(1s);
    ui.waitFor("yes");
    // The role goes while the question is still open, so the yes that follows comes from a user
    // who is by now a normal participant.
    config().setNormal(true);
    ui.tap("yes");
    Clock::advance(2s);
    EXPECT_EQ(cancelled.size(), 1);
    EXPECT_TRUE(http.requests(UPLOAD).isEmpty()) << "a presentation shared by one who no longer presents";
    EXPECT_FALSE(ui.has("progress"));
}

TEST_F(Uploading, EveryFailureIsShownAndGivesUpTheTab)
{
    // Gives back a function that sets the route when its case is run; setting it while the table
    // is built would leave the last reply in force for all the cases. The refusals come first
    // because they need the server's own handling of uploads.
    const auto answerWith = [this](HttpReply reply) {
        return [this, reply] { http.route(UPLOAD, [reply](const HttpRequest&) { return reply; }); };
    };
    const std::pair<std::function<void()>, QString> cases[] = {
        {[this] { servers.documents().uploads().refuseNext(1); }, "cannot be shared"},
        {[this] { servers.documents().uploads().refuseNext(2); }, "encrypted"},
        {[this] { servers.documents().uploads().refuseNext(3); }, "could not be converted"},
        {answerWith({500}), "Upload failed"},
        {answerWith({200}), "not uploaded"},
        {answerWith({200, "<html><body>Sign in</body></html>"}), "not uploaded"},
    };
    for (const auto& [prepare, message] : cases) {
        deleted.clear();
        prepare();
        upload("a.pdf", pdfFile(1));
        ASSERT_EVENTUALLY(deleted.size() == 1);
        Clock::advance(1s);
        EXPECT_TRUE(ui.shows(message, "Alert"));
        ui.tap("Alert/ok");
    }

    // A file that went before it was sent, deleted or on a stick pulled out, or a link to a device that passes for a
    // file of no bytes, says so rather than blaming the connection; the class's server never hears of it.
    const QString gone = writeScratchFile("gone.pdf", pdfFile(1));
    const QString device = scratchPath("endless.pdf");
    // QFile::link fails when the name is taken, so a link left by an earlier run is removed first.
    // This removes the link and not the device.
    QFile::remove(device);
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    for (const QString& path : {gone, device}) {
        SCOPED_TRACE(path.toStdString());
        deleted.clear();
        // Earlier cases have posted to the same server, so the count is compared with the one
        // taken here rather than with zero.
        const qsizetype posts = http.requests(UPLOAD).size();
        ui.willChooseFile(path);
        if (path == gone) {
            ASSERT_TRUE(QFile::remove(gone));
        }
        view.openFile({});
        ASSERT_EVENTUALLY(deleted.size() == 1);
        Clock::advance(1s);
        EXPECT_TRUE(ui.shows(localized("DocSharingFileUnreadable"), "Alert"));
        EXPECT_FALSE(ui.shows(localized("DocSharingErrorHint"), "Alert"));
        EXPECT_EQ(http.requests(UPLOAD).size(), posts);
        ui.tap("Alert/ok");
    }
    // The recorder is not cleared anywhere in this test, so this covers all eight failures above.
    EXPECT_TRUE(loaded.empty());
}

// A picture chosen from a phone's library that is gone before it is sent says so, as a file does on a desktop.
TEST(UploadingOnPhone, APictureGoneFromTheLibraryIsNotBlamedOnTheConnection)
{
    LocalServers servers;
    servers.configureFor(UserType::Host, "Teacher");
    Clock::setFrozen(true);
    Ui ui{"phone"};
    RCDocSharing& view = ui.show<RCDocSharing>();
    view.listen(RCMainFrameEvent::ADD_DOCUMENT, &view, [&view] { view.setTabID(12); });
    Recorder<ConvertedDocument> loaded{view, RCDocSharingEvent::LOAD_DOCUMENT};
    Recorder<NoBody> deleted{view, RCMainFrameEvent::DELETE_DOCUMENT};

    const QString gone = writeScratchFile("gone.jpg", pictureFile(0xFF336699, {60, 40}, "JPEG"));
    ui.willChooseFile(gone);
    ASSERT_TRUE(QFile::remove(gone));
    view.openFile("SELECTIMAGE");
    ASSERT_EVENTUALLY(deleted.size() == 1);
    Clock::advance(1s);
    EXPECT_TRUE(ui.shows(localized("DocSharingFileUnreadable"), "Alert"));
    EXPECT_FALSE(ui.shows(localized("DocSharingErrorHint"), "Alert"));
    EXPECT_TRUE(servers.documents().http().requests(UPLOAD).isEmpty());
    EXPECT_TRUE(loaded.empty());
}

// Phones take photos of 8000 by 6000 pixels; the server takes them as it takes any other picture.
TEST_F(Uploading, APhonesPhotoIsConverted)
{
    // At 8000 by 6000 a picture has 48 million pixels, or 192 million bytes at 4 bytes each once
    // decoded, so a lower limit on picture memory would show here.
    for (const char* format : {"JPEG", "PNG"}) {
        loaded.clear();
        upload(QString("photo.") + format, pictureFile(0xFF336699, {8000, 6000}, format));
        ASSERT_EVENTUALLY(loaded.size() == 1) << format;
        EXPECT_EQ(std::tuple(loaded[0].fileType, loaded[0].pageNum), std::tuple("pdf2swf", 1)) << format;
    }
    EXPECT_TRUE(deleted.empty());
}

TEST_F(Uploading, NamesCannotLeaveTheStandInsFolder)
{
    const QDir folder = servers.documents().folder();
    const QString address = servers.documents().uploads().publish("../../outside.pdf", "inside");
    // The file really exists, so a 404 below means that the path was turned down and not that
    // nothing was there.
    QFile secret(folder.filePath("secret"));
    secret.open(QIODevice::WriteOnly);

    const auto statusOf = [this](const QString& url) {
        int status = 0;
        http::get(&view, QUrl(url), [&](const http::Response& response) { status = response.status; });
        EXPECT_EVENTUALLY(status != 0);
        return status;
    };
    EXPECT_EQ(statusOf(address), 200);
    // Dropping the last part leaves the document's folder, from which two steps up are tried; the
    // next line drops two parts and tries one step, so both aim at the same place. Written as %2F,
    // the slashes stay inside a single path segment.
    EXPECT_EQ(statusOf(address.section('/', 0, -2) + "/..%2F..%2Fsecret"), 404);
    EXPECT_EQ(statusOf(address.section('/', 0, -3) + "/..%2Fsecret"), 404);
}

} // namespace
} // namespace mirvala::test
