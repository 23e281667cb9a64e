// A two-person class in real desktop clients of their own: the host's board, the clean button, the bubbles, one
// button for camera and microphone, and an observer who sees both and can type nothing.
#include "DesktopLesson.h"
#include "classroom/documents/SampleFiles.h"
#include "runtime/Texts.h"
#include "streaming/TestSignals.h"
#include "support/Environment.h"
#include "support/TcpRelay.h"

#include <QRegularExpression>

namespace mirvala::test {
namespace {

class ZendryClass : public DesktopLesson {
protected:
    Client& enterDesktop(const QString& role, const QString& name, bool english)
    {
        Client& client = launchDesktop({.role = role, .userName = name, .customer = "zendry", .english = english},
                                       {english ? "--language=en_US" : "--language=zh_CN"});
        client.waitFor("middleGroup");
        return client;
    }
    /// Host and pupil in the class, two seconds in, when both have the host's board.
    std::pair<Client&, Client&> enterBoth(bool english)
    {
        setTextLocale(english ? "en_US" : "zh_CN");
        Client& host = enterDesktop("host", "Teacher", english);
        Client& pupil = enterDesktop("normal", "Dora", english);
        EXPECT_EVENTUALLY(conference().memberCount() == 2);
        host.advanceClock(2500ms);
        host.waitFor("shareContentArea/RCWhiteBoard");
        pupil.waitFor("shareContentArea/RCWhiteBoard");
        return {host, pupil};
    }
    /// Host and pupil in the class in English, the host's class file opened on both sides, its first page shown.
    std::pair<Client&, Client&> openTheClassFile()
    {
        auto [host, pupil] = enterBoth(true);
        host.tap("docButton");
        host.tap("systemFilesTab");
        EXPECT_EVENTUALLY(host.has("documentItem/docName:Triangles.pdf"));
        host.tap("documentItem/openButton");
        host.waitFor("pageBar");
        // The viewer shows at once and its first page once the file has loaded: a pen has nothing to draw on before.
        EXPECT_EVENTUALLY(pupil.has("shareContentArea/Pagrel/page1"));
        return {host, pupil};
    }
    /// Pixels of ink on what the client shows at this path: by default the host's red pen on the shown board.
    static int inkOn(Client& client, const QString& path = "shareContentArea/RCWhiteBoard",
                     const std::function<bool(QColor)>& isInk = isRed)
    {
        const QImage shown = client.grab(path);
        int ink = 0;
        for (int y = 0; y < shown.height(); y += 2) {
            for (int x = 0; x < shown.width(); x += 2)
                ink += isInk(shown.pixelColor(x, y));
        }
        return ink;
    }
    static bool isRed(QColor pixel) { return pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90; }
    /// A pupil's pen.
    static bool isBlue(QColor pixel) { return pixel.blue() > 200 && pixel.red() < 60 && pixel.green() < 100; }

    void theHostsBoardTheBubblesAndTheCamerasReachBothAndTheObserverOnlyWatches(bool english)
    {
        auto [host, pupil] = enterBoth(english);

        // The clean button erases the host's board on both.
        host.drag("shareContentArea/RCWhiteBoard", {{0.2, 0.3}, {0.4, 0.4}, {0.6, 0.5}});
        EXPECT_EVENTUALLY(inkOn(pupil) > 20);
        host.tap("cleanButton");
        EXPECT_EVENTUALLY(inkOn(pupil) == 0);
        EXPECT_EVENTUALLY(inkOn(host) == 0);

        // Bubbles: the own on the left under "myself", the other's on the right under the sender's name.
        pupil.type("chatInput", "Good morning");
        pupil.press(Qt::Key_Return);
        EXPECT_EVENTUALLY(host.has("otherBubble/msgLabel:Good morning"));
        EXPECT_TRUE(host.shows("Dora", "history"));
        EXPECT_EVENTUALLY(pupil.has("ownBubble/msgLabel:Good morning"));
        EXPECT_TRUE(pupil.shows(localized("MySelf"), "history"));
        EXPECT_TRUE(pupil.has("timeLine"));
        // The time of day in the class's language, not in the machine's (the clients run in the C locale).
        const QString time = pupil.property("timeLine", "text").toString();
        const QRegularExpression form(english ? R"(^\d{1,2}:\d\d\s[AP]M$)" : R"(^\d\d:\d\d$)");
        EXPECT_TRUE(form.match(time).hasMatch()) << time.toStdString();

        // One button opens camera and microphone: the own picture below, the other's above.
        host.tap("openCamMic");
        pupil.tap("openCamMic");
        EXPECT_EVENTUALLY(host.has("attendeeVideo/cell") && host.has("presenterVideo/cell"));
        EXPECT_EVENTUALLY(pupil.has("attendeeVideo/cell") && pupil.has("presenterVideo/cell"));
        host.screenshot(english ? "zendry-host-en" : "zendry-host");
        pupil.screenshot(english ? "zendry-pupil-en" : "zendry-pupil");

        Client& observer = enterDesktop("invisible", "Observer", english);
        EXPECT_EVENTUALLY(observer.has("attendeeVideo/cell") && observer.has("presenterVideo/cell"));
        EXPECT_FALSE(observer.has("chatInput"));
        EXPECT_FALSE(observer.has("send"));
        EXPECT_FALSE(observer.has("openCamMic"));
        EXPECT_FALSE(observer.has("panelLeft"));
        observer.screenshot(english ? "zendry-observer-en" : "zendry-observer");
    }
};

TEST_F(ZendryClass, InChinese)
{
    theHostsBoardTheBubblesAndTheCamerasReachBothAndTheObserverOnlyWatches(false);
}

TEST_F(ZendryClass, InEnglish)
{
    theHostsBoardTheBubblesAndTheCamerasReachBothAndTheObserverOnlyWatches(true);
}

TEST_F(ZendryClass, AnUploadShowsItsStepsOpensFromMyFilesAndThePupilFollowsTheTypedPage)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", true);
    Client& pupil = enterDesktop("normal", "Dora", true);
    host.advanceClock(2500ms);
    host.waitFor("shareContentArea/RCWhiteBoard");

    servers.documents().uploads().hold(true);
    host.willChooseFile(writeScratchFile("lesson.pdf", pdfFile(12)));
    host.tap("docButton");
    host.tap("choseFile");
    EXPECT_EVENTUALLY(host.has("progressDisplay"));
    const QString step = host.property("progressDisplay", "text").toString();
    EXPECT_TRUE(step.startsWith(localized("DocSharingUpProgressingZendry")) ||
                step.startsWith(localized("DocSharingProcessingZendry")))
        << step.toStdString();
    servers.documents().uploads().hold(false);
    EXPECT_EVENTUALLY(host.has("choseFile")) << "the upload view comes back once the document is in";
    host.tap("myFilesTab");
    EXPECT_EVENTUALLY(host.has("documentItem/docName:lesson.pdf"));
    host.tap("documentItem/openButton");
    EXPECT_EVENTUALLY(!host.has("documentPicker"));
    host.waitFor("pageBar");
    pupil.waitFor("Pagrel");

    host.type("textInputPage", "5");
    host.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(host.shows("5/12", "pageBar"));
    EXPECT_EVENTUALLY(pupil.property("Pagrel", "currPage").toInt() == 5);
    EXPECT_FALSE(pupil.has("pageBar")) << "only the teacher has the page bar";
    host.screenshot("zendry-document-en");

    // A refused file says why and leaves no entry.
    servers.documents().uploads().refuseNext(2);
    host.willChooseFile(writeScratchFile("locked.pdf", pdfFile(1)));
    host.tap("docButton");
    host.tap("uploadTab");
    host.tap("choseFile");
    host.waitFor("Alert");
    host.tap("Alert/ok");
    host.tap("myFilesTab");
    EXPECT_TRUE(host.has("documentItem/docName:lesson.pdf"));
    EXPECT_FALSE(host.has("documentItem/docName:locked.pdf"));
}

// The class's files are loaded on the teacher's side long before anybody opens one, so the pupil, who is in class by
// then, hears of the document only when it is opened.
TEST_F(ZendryClass, AClassFileOpenedWhileThePupilIsInShowsOnBothSides)
{
    auto [host, pupil] = openTheClassFile();
    EXPECT_FALSE(pupil.has("shareContentArea/RCWhiteBoard"));
}

// A teacher who comes back finds the class's file that she had left open still among the class's files, with its size
// and date, and not among her own.
TEST_F(ZendryClass, ATeacherWhoComesBackFindsTheOpenClassFileAmongTheClasssFiles)
{
    auto [host, pupil] = openTheClassFile();
    host.closeWindow();
    host.tap("conformButton");
    EXPECT_EVENTUALLY(conference().memberCount() == 1);

    Client& back = enterDesktop("host", "Teacher", true);
    back.waitFor("pageBar");
    back.advanceClock(1500ms);
    back.tap("docButton");
    const auto listed = [&back](const char* tab) {
        back.tap(tab);
        return back.texts("documentList");
    };
    EXPECT_EVENTUALLY(listed("systemFilesTab").contains("Volumes.pdf"));
    const QStringList classFiles = listed("systemFilesTab");
    EXPECT_EQ(classFiles.mid(classFiles.indexOf("Triangles.pdf"), 3),
              QStringList({"Triangles.pdf", "2026-12-20 09:00:00", "0.01M"}))
        << classFiles.join(", ").toStdString();
    EXPECT_FALSE(listed("myFilesTab").contains("Triangles.pdf"));
}

// Every visible user of this edition annotates: a pupil's pen draws on the teacher's document as on the board.
TEST_F(ZendryClass, APupilsPenDrawsOnTheTeachersDocument)
{
    auto [host, pupil] = openTheClassFile();
    pupil.advanceClock(1s);

    pupil.drag("shareContentArea/Pagrel", {{0.2, 0.5}, {0.4, 0.55}, {0.6, 0.6}});
    EXPECT_EVENTUALLY(inkOn(pupil, "shareContentArea/Pagrel", isBlue) > 20);
    EXPECT_EVENTUALLY(inkOn(host, "shareContentArea/Pagrel", isBlue) > 20);
}

// The class is laid out for two, but nothing stops a second pupil from coming: his camera waits beneath the first
// pupil's in the same slot, where the column holds it, instead of beside it over the document and the chat.
TEST_F(ZendryClass, ASecondPupilsCameraWaitsBeneathTheFirstOneInItsSlot)
{
    auto [host, pupil] = enterBoth(true);
    Client& second = enterDesktop("normal", "Emil", true);
    pupil.tap("openCamMic");
    EXPECT_EVENTUALLY(host.has("presenterVideo/cell"));
    second.tap("openCamMic");
    EXPECT_EVENTUALLY(host.count("presenterVideo/cell") == 2);

    const QRectF slot = host.bounds("presenterVideo");
    for (const char* cell : {"presenterVideo/cell#0", "presenterVideo/cell#1"})
        EXPECT_EQ(host.bounds(cell), slot) << cell;
    EXPECT_EQ(host.property("presenterVideo/cell#1", "userName").toString(), "Dora") << "the first stays on top";

    pupil.hover("chatContainer");
    pupil.hover("videoColumn");
    pupil.tap("openCamMic");
    EXPECT_EVENTUALLY(host.count("presenterVideo/cell") == 1);
    EXPECT_EQ(host.property("presenterVideo/cell", "userName").toString(), "Emil");
    EXPECT_EQ(host.bounds("presenterVideo/cell"), slot);
}

// The upper label names the last of the others to be reported, and a third who comes in without a camera is that
// one. While another's picture stands in the upper box, under its own name, the label keeps out of it instead of
// writing the newcomer's name across that picture; it comes back once the box is empty.
TEST_F(ZendryClass, TheUpperLabelWritesNoNameAcrossAnothersPicture)
{
    auto [host, pupil] = enterBoth(true);
    pupil.tap("openCamMic");
    EXPECT_EVENTUALLY(host.has("presenterVideo/cell"));
    EXPECT_FALSE(host.has("otherNameLabel"));

    Client& second = enterDesktop("normal", "Emil", true);
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    EXPECT_EVENTUALLY(host.property("mainFrame", "otherName").toString() == "Emil");
    settle(500ms);
    EXPECT_TRUE(host.has("presenterVideo/cell"));
    EXPECT_FALSE(host.has("otherNameLabel")) << "a name over Dora's picture";
    EXPECT_EVENTUALLY(second.has("presenterVideo/cell"));
    EXPECT_FALSE(second.has("otherNameLabel"));

    pupil.hover("chatContainer");
    pupil.hover("videoColumn");
    pupil.tap("openCamMic");
    EXPECT_EVENTUALLY(!host.has("presenterVideo/cell"));
    EXPECT_EVENTUALLY(host.has("otherNameLabel:Dora"));
}

// A host may close a pupil's camera and leave her microphone on. She is still heard, so her button goes on offering
// to close, and its press closes the microphone too.
TEST_F(ZendryClass, ThePupilsButtonStaysOpenWhileTheHostLeavesHerMicrophoneOn)
{
    setTextLocale("en_US");
    Client& host = DesktopLesson::enterDesktop("host", "Teacher", "classic");
    Client& pupil = enterDesktop("normal", "Dora", true);
    constexpr double TONE = testsignals::MICROPHONE_PITCHES[0];
    pupil.tap("openCamMic");
    EXPECT_EVENTUALLY(pupil.has("attendeeVideo/cell"));
    EXPECT_EVENTUALLY(host.hears(TONE));

    host.tap("row:Dora/camera");
    EXPECT_EVENTUALLY(!pupil.has("attendeeVideo/cell"));
    settle(500ms);
    EXPECT_TRUE(host.hears(TONE));
    pupil.hover("chatContainer");
    pupil.hover("videoColumn");
    EXPECT_EVENTUALLY(pupil.shows(localized("ZendryCloseCam"), "openCamMic"));

    pupil.tap("openCamMic");
    EXPECT_EVENTUALLY(!host.hears(TONE));
    EXPECT_FALSE(pupil.has("attendeeVideo/cell"));
    EXPECT_TRUE(pupil.shows(localized("ZendryOpenCam"), "openCamMic"));

    // The host opens her microphone alone: she is heard, and the button says so.
    host.tap("row:Dora/mic");
    EXPECT_EVENTUALLY(host.hears(TONE));
    pupil.hover("chatContainer");
    pupil.hover("videoColumn");
    EXPECT_EVENTUALLY(pupil.shows(localized("ZendryCloseCam"), "openCamMic"));
}

// The document picker is the teacher's: left open on one who has lost the role, its list would still put his
// documents before the class. A pupil who takes the host role with its password closes it.
TEST_F(ZendryClass, TheDocumentPickerClosesWhenTheTeacherLosesTheRole)
{
    setTextLocale("en_US");
    Member& anna = enterPupil("Anna");
    Client& host = enterDesktop("host", "Teacher", true);
    host.advanceClock(2500ms);
    host.waitFor("shareContentArea/RCWhiteBoard");
    host.willChooseFile(writeScratchFile("lesson.pdf", pdfFile(3)));
    host.tap("docButton");
    host.tap("choseFile");
    EXPECT_EVENTUALLY(host.has("choseFile"));
    host.tap("myFilesTab");
    ASSERT_EVENTUALLY(host.has("documentItem/docName:lesson.pdf"));

    anna.becomeHost("Anna");
    EXPECT_EVENTUALLY(!host.has("docButton"));
    EXPECT_EVENTUALLY(!host.has("documentPicker"));
    EXPECT_FALSE(host.has("documentItem/openButton"));
}

// An observer's lower slot is the teacher's, under the teacher's name, and the upper one the pupil's, whichever
// camera opened first: when a pupil takes the host role, the pictures change places as the names do.
TEST_F(ZendryClass, AnObserverSeesTheHostBelowAndTheOthersAboveAlsoWhenTheRolePasses)
{
    setTextLocale("en_US");
    Member& anna = enterPupil("Anna");
    Client& host = enterDesktop("host", "Teacher", true);
    Client& observer = enterDesktop("invisible", "Observer", true);
    host.tap("openCamMic");
    EXPECT_EVENTUALLY(observer.has("attendeeVideo/cell"));
    EXPECT_EQ(observer.property("attendeeVideo/cell", "userName").toString(), "Teacher");

    anna.becomeHost("Anna");
    EXPECT_EVENTUALLY(!host.has("docButton"));
    anna.openRow("Anna");
    anna.tap("controlVedio");
    EXPECT_EVENTUALLY(observer.count("attendeeVideo/cell") == 1 && observer.count("presenterVideo/cell") == 1 &&
                      observer.property("attendeeVideo/cell", "userName").toString() == "Anna");
    EXPECT_EQ(observer.property("presenterVideo/cell", "userName").toString(), "Teacher");
    observer.screenshot("zendry-observer-host-passed");
}

// The host who makes the pupil presenter stays the teacher: an observer keeps her below and the pupil above, with
// the pupil's name in the upper box, instead of laying both pictures in the lower box, one hidden under the other.
TEST_F(ZendryClass, AnObserverKeepsBothPicturesWhenThePupilIsMadePresenter)
{
    setTextLocale("en_US");
    Member& teacher = enterHost();
    Client& dora = enterDesktop("normal", "Dora", true);
    Client& observer = enterDesktop("invisible", "Observer", true);
    teacher.openRow("Teacher");
    teacher.tap("controlVedio");
    EXPECT_EVENTUALLY(observer.has("attendeeVideo/cell"));

    teacher.openRow("Dora");
    teacher.tap("setPresenter:" + localized("AuthPresenter"));
    EXPECT_EVENTUALLY(dora.has("docButton"));
    dora.tap("openCamMic");
    EXPECT_EVENTUALLY(observer.count("attendeeVideo/cell") + observer.count("presenterVideo/cell") == 2);
    EXPECT_EQ(observer.count("presenterVideo/cell"), 1);
    EXPECT_EQ(observer.property("presenterVideo/cell", "userName").toString(), "Dora");
    EXPECT_EQ(observer.property("attendeeVideo/cell", "userName").toString(), "Teacher");

    // Her camera closed, her name shows in the box where her picture was, above the teacher's picture.
    dora.hover("chatContainer");
    dora.hover("videoColumn");
    dora.tap("openCamMic");
    EXPECT_EVENTUALLY(observer.count("presenterVideo/cell") == 0);
    EXPECT_EVENTUALLY(observer.shows("Dora", "otherNameLabel"));
    EXPECT_FALSE(observer.has("myNameLabel"));
    EXPECT_EQ(observer.property("attendeeVideo/cell", "userName").toString(), "Teacher");
}

// The observer watches the teacher in full window while a pupil takes the host role and opens her camera. Back from
// full window, the teacher's picture goes up under her name instead of lying in the lower box with the new host's.
TEST_F(ZendryClass, AnObserversFullWindowPictureChangesOverWhenItComesBackAfterTheRolePassed)
{
    setTextLocale("en_US");
    Member& teacher = enterHost();
    Member& anna = enterPupil("Anna");
    Client& observer = enterDesktop("invisible", "Observer", true);
    teacher.openRow("Teacher");
    teacher.tap("controlVedio");
    EXPECT_EVENTUALLY(observer.has("attendeeVideo/cell"));
    observer.doubleTap("attendeeVideo/cell");
    ASSERT_EVENTUALLY(!observer.has("attendeeVideo/cell"));

    anna.becomeHost("Anna");
    anna.openRow("Anna");
    anna.tap("controlVedio");
    EXPECT_EVENTUALLY(observer.has("attendeeVideo/cell"));
    EXPECT_EQ(observer.property("attendeeVideo/cell", "userName").toString(), "Anna");

    observer.press(Qt::Key_Escape);
    EXPECT_EVENTUALLY(observer.count("presenterVideo/cell") == 1);
    EXPECT_EQ(observer.property("presenterVideo/cell", "userName").toString(), "Teacher");
    EXPECT_EQ(observer.count("attendeeVideo/cell"), 1);
    EXPECT_EQ(observer.property("attendeeVideo/cell", "userName").toString(), "Anna");
}

// Full screen that ends without the toggle, with Escape or because the system gave the window another state, takes
// the toggle's selection with it: the next press enters full screen at once instead of "leaving" it first.
TEST_F(ZendryClass, TheFullScreenToggleFollowsAFullScreenThatEndedAnotherWay)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", true);
    const auto selected = [&] { return host.property("fullScreenButton", "selected").toBool(); };
    const auto fullScreen = [&] { return host.windowStates().testFlag(Qt::WindowFullScreen); };

    host.tap("fullScreenButton");
    EXPECT_EVENTUALLY(fullScreen());
    EXPECT_TRUE(selected());
    host.press(Qt::Key_Escape);
    EXPECT_EVENTUALLY(!fullScreen());
    EXPECT_EVENTUALLY(!selected());

    host.tap("fullScreenButton");
    EXPECT_EVENTUALLY(fullScreen()) << "one press after Escape";
    EXPECT_TRUE(selected());
    host.maximiseWindow();
    EXPECT_EVENTUALLY(host.windowStates() == Qt::WindowMaximized);
    EXPECT_EVENTUALLY(!selected());

    host.tap("fullScreenButton");
    EXPECT_EVENTUALLY(fullScreen()) << "one press after the system ended it";
    EXPECT_TRUE(selected());
    host.tap("fullScreenButton");
    EXPECT_EVENTUALLY(host.windowStates() == Qt::WindowMaximized);
    EXPECT_FALSE(selected());
}

// The upper label names the last of the others to be reported. When a second pupil has come and gone, it names the
// teacher again, who is still there, and not nobody.
TEST_F(ZendryClass, ThePupilWhoLeavesHandsTheUpperLabelToWhoeverIsStillThere)
{
    auto [host, pupil] = enterBoth(true);
    EXPECT_EVENTUALLY(pupil.shows("Teacher", "otherNameLabel"));
    Client& second = enterDesktop("normal", "Emil", true);
    EXPECT_EVENTUALLY(pupil.shows("Emil", "otherNameLabel"));
    EXPECT_EVENTUALLY(host.shows("Emil", "otherNameLabel"));

    second.kill();
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    EXPECT_EVENTUALLY(pupil.shows("Teacher", "otherNameLabel"));
    EXPECT_TRUE(pupil.property("otherNameLabel", "visible").toBool());
    EXPECT_EVENTUALLY(host.shows("Dora", "otherNameLabel"));

    // The last of the others gone, the label is empty.
    pupil.kill();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    EXPECT_EVENTUALLY(host.property("otherNameLabel", "text").toString().isEmpty());
}

// The page bar goes with the role while the document stays on screen: the teacher who hands the host role on loses
// it, and the pupil who is made presenter gets it, with the pages to turn for the class, without a resize first.
TEST_F(ZendryClass, ThePageBarFollowsTheRoleOfTheOneLookingAtTheDocument)
{
    auto [host, pupil] = openTheClassFile();
    EXPECT_FALSE(pupil.has("pageBar"));
    Member& anna = enterPupil("Anna");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);

    anna.becomeHost("Anna");
    EXPECT_EVENTUALLY(!host.has("docButton"));
    EXPECT_EVENTUALLY(!host.has("pageBar"));
    EXPECT_FALSE(host.has("largeNextPage"));

    anna.openRow("Dora");
    anna.tap("setPresenter:" + localized("AuthPresenter"));
    EXPECT_EVENTUALLY(pupil.has("docButton"));
    EXPECT_EVENTUALLY(pupil.has("pageBar"));
    pupil.type("textInputPage", "3");
    pupil.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(pupil.shows("3/", "pageBar"));
    EXPECT_EVENTUALLY(host.property("Pagrel", "currPage").toInt() == 3) << "the class follows its presenter";
}

// The own picture is double-clicked to fill the screen and brought back by a double click or by Escape: the class
// comes back in full screen if it was, as its toggle says, and out of it if it was not. Escape ends the picture's
// full screen first, not the class's.
TEST_F(ZendryClass, APictureBackFromFillingTheScreenLeavesTheClassInFullScreen)
{
    setTextLocale("en_US");
    Client& pupil = enterDesktop("normal", "Dora", true);
    const auto selected = [&] { return pupil.property("fullScreenButton", "selected").toBool(); };
    const auto fullScreen = [&] { return pupil.windowStates().testFlag(Qt::WindowFullScreen); };
    pupil.tap("openCamMic");
    ASSERT_EVENTUALLY(pupil.has("attendeeVideo/cell"));

    const std::pair<const char*, std::function<void()>> waysBack[] = {
        {"double click", [&] { pupil.doubleTap("cell"); }},
        {"Escape", [&] { pupil.press(Qt::Key_Escape); }},
    };
    for (const auto& [how, goBack] : waysBack) {
        for (const bool classFull : {true, false}) {
            SCOPED_TRACE(std::string(how) + (classFull ? ", class in full screen" : ", class not in full screen"));
            if (selected() != classFull)
                pupil.tap("fullScreenButton");
            ASSERT_EVENTUALLY(selected() == classFull && fullScreen() == classFull);
            pupil.doubleTap("attendeeVideo/cell");
            ASSERT_EVENTUALLY(!pupil.has("attendeeVideo/cell"));
            EXPECT_EVENTUALLY(fullScreen());
            goBack();
            ASSERT_EVENTUALLY(pupil.has("attendeeVideo/cell"));
            settle(500ms);
            EXPECT_EQ(selected(), classFull);
            EXPECT_EQ(fullScreen(), classFull);
        }
    }
}

// A pupil whose link drops comes back to the class as it is now. One who left meanwhile is not named above the video
// later, when the teacher also goes.
TEST_F(ZendryClass, APupilWhoLeftWhileTheLinkWasDownIsNotNamedOnceItIsBack)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", true);
    TcpRelay pupilsLine(servers.conferences().port());
    demoClass().setParameter("serverPort", QString::number(pupilsLine.port()));
    Client& pupil = enterDesktop("normal", "Dora", true);
    demoClass().parameters.pop_back();
    Client& second = enterDesktop("normal", "Emil", true);
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    EXPECT_EVENTUALLY(pupil.shows("Emil", "otherNameLabel"));

    pupilsLine.setRefusing(true);
    pupilsLine.cut();
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    second.kill();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    pupilsLine.setRefusing(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (pupil.advanceClock(5s), false));
    EXPECT_EVENTUALLY(pupil.shows("Teacher", "otherNameLabel"));

    host.kill();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    EXPECT_EVENTUALLY(pupil.property("otherNameLabel", "text").toString().isEmpty())
        << pupil.property("otherNameLabel", "text").toString().toStdString();
}

} // namespace
} // namespace mirvala::test
