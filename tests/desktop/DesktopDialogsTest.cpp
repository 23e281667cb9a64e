// The classic frame's dialogs between desktop clients in processes of their own: leaving and ending the class, the
// class-time prompts, taking the host role, the invitation, feedback, help, notes and the plug-in offer.
#include "DesktopLesson.h"
#include "foundation/Config.h"
#include "runtime/Http.h"
#include "runtime/Texts.h"
#include "support/Environment.h"

#include <QFile>
#include <QTcpServer>
#include <QUrlQuery>
#include <QUuid>

namespace mirvala::test {
namespace {

constexpr char BACK[] = "https://school.example/timetable";

QString inChinese(const char* key)
{
    setTextLocale("zh_CN");
    const QString text = localized(key);
    setTextLocale("en_US");
    return text;
}

class DesktopDialogs : public DesktopLesson {
protected:
    /// In Chinese unless the launch says English.
    Client& enterDesktop(const DesktopLaunch& launch, const QString& moreSettings = {})
    {
        DesktopLaunch classic = launch;
        classic.customer = "classic";
        return start(servers.portal().launch(classic), moreSettings, launch.english ? "en_US" : "zh_CN");
    }
    /// A desktop classroom opened with the launch parameters that a join address gives.
    Client& start(const QByteArray& parameters, const QString& moreSettings = {}, const QString& locale = "en_US")
    {
        Client& client =
            launchDesktop(parameters, {"--language=" + locale, "--settings=" + servers.settingsFile(moreSettings)});
        client.waitFor("middleGroup");
        // Everybody in the demo class may open devices, and is shown the guide first.
        client.skipDeviceGuide();
        return client;
    }
    /// A client on its way out may be too busy to answer for a moment.
    static bool hasLeft(Client& client)
    {
        try {
            return client.hasEnded() || client.askedToQuit() || client.has("RCClassOverConfirm");
        } catch (const std::exception&) {
            return client.hasEnded();
        }
    }
    static void exit(Client& client)
    {
        client.tap("more");
        client.tap("exit");
    }
    /// What the portal answers to a GET of the address.
    std::optional<http::Response> fetch(const QUrl& address)
    {
        QObject owner;
        std::optional<http::Response> reply;
        http::get(&owner, address, [&](const http::Response& response) { reply = response; });
        if (!waitUntil([&] { return reply.has_value(); }))
            return std::nullopt;
        return reply;
    }
};

TEST_F(DesktopDialogs, LeavingOnlyKeepsTheClassForTheOthersAndEndingItTellsEveryPupil)
{
    Client& host = enterDesktop({.role = "host", .userName = "Teacher", .english = true});
    Client& pupil = enterDesktop({.role = "normal", .userName = "Dora", .backUrl = BACK});
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);

    // The host's leave prompt: its title bar dismisses it, "leave only" lets the class go on.
    exit(host);
    host.waitFor("RCLogOutAlertWindowHost");
    host.advanceClock(600ms);
    host.screenshot("desktop-dialogs-leave-host-en");
    host.tap("RCLogOutAlertWindowHost/closeButton");
    EXPECT_FALSE(host.has("RCLogOutAlertWindowHost"));
    exit(host);
    host.tap("RCLogOutAlertWindowHost/exitButton");
    EXPECT_EVENTUALLY(hasLeft(host));
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(pupil.has("middleGroup") && !pupil.has("RCClassOverConfirm")) << "the class goes on";
    EXPECT_TRUE(phone.isInClass());

    // A pupil who stays closes the prompt with continue; the same prompt comes back.
    exit(pupil);
    pupil.waitFor("RCLogOutAlertWindow");
    pupil.advanceClock(600ms);
    EXPECT_TRUE(pupil.shows(inChinese("logOutLabelNormal"), "RCLogOutAlertWindow"));
    pupil.screenshot("desktop-dialogs-leave-pupil-zh");
    pupil.tap("RCLogOutAlertWindow/continueButton");
    EXPECT_FALSE(pupil.has("RCLogOutAlertWindow"));

    // The host comes back and ends the class for everybody: the pupil is told so, and its button leads back.
    Client& again = enterDesktop({.role = "host", .userName = "Teacher", .english = true});
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    exit(again);
    again.tap("closeClassButton");
    pupil.waitFor("RCClassOverConfirm");
    EXPECT_TRUE(pupil.shows(inChinese("classPromptOver"), "RCClassOverConfirm"));
    pupil.advanceClock(600ms);
    pupil.screenshot("desktop-dialogs-class-over-zh");
    // Its button takes the window where the class's page would have gone, and closes it.
    pupil.tap("RCClassOverConfirm/confirmButton");
    EXPECT_EVENTUALLY(pupil.hasEnded());
    phone.waitFor("LiveListView");
    EXPECT_EVENTUALLY(hasLeft(again));
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
}

TEST_F(DesktopDialogs, TheClassTimePromptsComeTenMinutesAheadAndAtTheEnd)
{
    demoClass().setParameter("endTime", Clock::now().addSecs(9 * 60 + 50).toString("yyyy-MM-dd HH:mm:ss"));
    Client& host = enterDesktop({.role = "host", .userName = "Teacher"});
    Client& pupil = enterDesktop({.role = "normal", .userName = "Dora", .english = true, .backUrl = BACK});

    // Ten minutes ahead: a countdown of 20 seconds, then the prompt goes by itself.
    pupil.waitFor("RCClassPrompt");
    EXPECT_TRUE(pupil.shows(localized("classPromptTen"), "RCClassPrompt"));
    pupil.advanceClock(2s);
    pupil.screenshot("desktop-dialogs-ten-minutes-en");
    for (int i = 0; i < 20; ++i)
        pupil.advanceClock(1s);
    EXPECT_EVENTUALLY(!pupil.has("RCClassPrompt"));

    // At the end the pupil may go back; the host alone ends the class, and cannot dismiss its prompt.
    for (Client* each : {&host, &pupil})
        each->advanceClock(10min);
    pupil.waitFor("RCClassPrompt/confirmButton");
    EXPECT_TRUE(pupil.shows(localized("classPromptOver"), "RCClassPrompt"));
    pupil.tap("RCClassPrompt/confirmButton");
    EXPECT_EQ(pupil.openedLinks(), QStringList{BACK});
    EXPECT_TRUE(pupil.has("RCClassPrompt")) << "the way back opens beside the class";
    host.waitFor("RCClassPrompt/classOverButton");
    EXPECT_TRUE(host.shows(inChinese("classPromptOverHost"), "RCClassPrompt"));
    EXPECT_FALSE(host.has("RCClassPrompt/closeButton"));
    host.advanceClock(1s);
    host.screenshot("desktop-dialogs-class-over-host-zh");
    host.tap("RCClassPrompt/classOverButton");
    EXPECT_EVENTUALLY(hasLeft(host));
    EXPECT_EVENTUALLY(pupil.has("RCClassOverConfirm"));
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
}

TEST_F(DesktopDialogs, AWrongHostPasswordEmptiesTheFieldAndTheRightOneHandsTheClassOver)
{
    Client& host = enterDesktop({.role = "host", .userName = "Teacher", .english = true});
    Client& pupil = enterDesktop({.role = "normal", .userName = "Bea"});
    ASSERT_EVENTUALLY(pupil.has("row:Bea") && host.has("row:Bea"));
    EXPECT_TRUE(host.has("invite"));

    pupil.tap("row:Bea/authority");
    pupil.tap("grabHost");
    pupil.waitFor("RCGrabHost");
    pupil.type("RCGrabHost/passwordInput", "guess");
    pupil.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(pupil.property("RCGrabHost/passwordInput", "text").toString().isEmpty());
    EXPECT_TRUE(pupil.has("RCGrabHost")) << "a refused password leaves the dialog open";
    EXPECT_FALSE(pupil.has("invite"));

    pupil.type("RCGrabHost/passwordInput", Portal::DEMO_HOST_KEY);
    pupil.tap("RCGrabHost/conformButton");
    EXPECT_EVENTUALLY(!pupil.has("RCGrabHost"));
    EXPECT_EVENTUALLY(pupil.has("invite")) << "the applicant has the host's controls";
    EXPECT_EVENTUALLY(!host.has("invite")) << "and the old host has stepped down";
    const QString hostMark = "(" + localized("UserHost") + ")";
    EXPECT_EVENTUALLY(host.shows("Bea" + hostMark) || host.shows("Bea " + hostMark))
        << qPrintable(host.texts("row:Bea").join('|'));
}

TEST_F(DesktopDialogs, TheHostPasswordGoesIntoItsDialogAndNeverIntoTheChatBeneath)
{
    Client& host = enterDesktop({.role = "host", .userName = "Teacher", .english = true});
    Client& pupil = enterDesktop({.role = "normal", .userName = "Bea"});
    ASSERT_EVENTUALLY(pupil.has("row:Bea"));

    // The pupil was writing in the chat, then applies from its own row and types the key straight away.
    pupil.type("chatContainer/chatInput", "a");
    pupil.press(Qt::Key_Backspace);
    pupil.tap("row:Bea/authority");
    pupil.tap("grabHost");
    pupil.waitFor("RCGrabHost");
    pupil.typeText(Portal::DEMO_HOST_KEY);
    EXPECT_EQ(pupil.property("RCGrabHost/passwordInput", "text").toString(), QString(Portal::DEMO_HOST_KEY));
    EXPECT_EQ(pupil.property("chatContainer/chatInput", "text").toString(), "");
    pupil.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(pupil.has("invite")) << "Enter applies with the key";
    EXPECT_FALSE(host.shows(Portal::DEMO_HOST_KEY)) << "the key reached the class's chat";
}

// A pupil halfway through typing the host password is made host by the host: the application goes, and what she
// typed never reaches the chat.
TEST_F(DesktopDialogs, APupilMadeHostWhileApplyingForTheRoleNoLongerApplies)
{
    Client& host = enterDesktop({.role = "host", .userName = "Teacher", .english = true});
    Client& pupil = enterDesktop({.role = "normal", .userName = "Bea"});
    ASSERT_EVENTUALLY(host.has("row:Bea"));
    pupil.tap("row:Bea/authority");
    pupil.tap("grabHost");
    pupil.waitFor("RCGrabHost");
    pupil.typeText("tea");

    host.tap("row:Bea/authority");
    host.tap("setHost");
    EXPECT_EVENTUALLY(pupil.has("invite")) << "she is host";
    EXPECT_EVENTUALLY(!pupil.has("RCGrabHost")) << "an application for a role she has";
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(pupil.property("chatContainer/chatInput", "text").toString(), "");
}

TEST_F(DesktopDialogs, WhatIsWrittenAtOnceIntoTheNoteOrTheFeedbackStaysThereAndNeverReachesTheChat)
{
    Client& host = enterDesktop({.role = "host", .userName = "Teacher", .english = true});
    Client& pupil = enterDesktop({.role = "normal", .userName = "Bea"});
    ASSERT_EVENTUALLY(pupil.has("row:Bea"));

    // The pupil was writing in the chat, then opens the notes from the title bar and writes straight away.
    pupil.type("chatContainer/chatInput", "a");
    pupil.press(Qt::Key_Backspace);
    pupil.tap("classNote");
    pupil.waitFor("RCClassNote");
    pupil.typeText("my own note");
    pupil.press(Qt::Key_Return);
    pupil.typeText("第二行");
    EXPECT_EQ(pupil.property("RCClassNote/noteArea", "text").toString(), "my own note\n第二行");
    EXPECT_EQ(pupil.property("chatContainer/chatInput", "text").toString(), "");
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(host.shows("my own note")) << "the note reached the class's chat";

    // Opened again, it takes the keys again, after the end of what it holds.
    pupil.tap("RCClassNote/closeButton");
    pupil.tap("chatContainer/chatInput");
    pupil.tap("classNote");
    pupil.waitFor("RCClassNote");
    pupil.typeText("!");
    EXPECT_EQ(pupil.property("RCClassNote/noteArea", "text").toString(), "my own note\n第二行!");
    EXPECT_EQ(pupil.property("chatContainer/chatInput", "text").toString(), "");
    pupil.tap("RCClassNote/closeButton");

    // The feedback from the more menu: its remarks take the keys.
    pupil.tap("chatContainer/chatInput");
    pupil.tap("more");
    pupil.tap("moreMenu/feedback");
    pupil.waitFor("RCFeedback");
    pupil.typeText("the sound stops");
    EXPECT_EQ(pupil.property("RCFeedback/inputArea", "text").toString(), "the sound stops");
    EXPECT_EQ(pupil.property("chatContainer/chatInput", "text").toString(), "");
}

// The notes cover the whole frame: Tab and Shift+Tab go round their own controls and never to the frame's beneath,
// where Space would press a button that nobody sees. Escape puts them away from any of them.
TEST_F(DesktopDialogs, TheKeysGoRoundTheNotesAndNeverToTheFrameTheyCover)
{
    Client& pupil = enterDesktop({.role = "normal", .userName = "Bea", .english = true});
    pupil.tap("classNote");
    pupil.waitFor("RCClassNote");
    pupil.typeText("by keys");
    const auto focused = [&] {
        QStringList names;
        for (const QString name : {"noteArea", "saveButton", "closeButton"}) {
            if (pupil.property("RCClassNote/" + name, "activeFocus").toBool())
                names << name;
        }
        return names.join(' ');
    };
    QStringList forwards, backwards;
    for (int i = 0; i < 4; ++i) {
        pupil.press(Qt::Key_Tab);
        forwards << focused();
    }
    for (int i = 0; i < 4; ++i) {
        pupil.press(Qt::Key_Tab, Qt::ShiftModifier);
        backwards << focused();
    }
    EXPECT_EQ(forwards, QStringList({"saveButton", "closeButton", "noteArea", "saveButton"}));
    EXPECT_EQ(backwards, QStringList({"noteArea", "closeButton", "saveButton", "noteArea"}));
    EXPECT_EQ(pupil.property("RCClassNote/noteArea", "text").toString(), "by keys");

    pupil.back();
    EXPECT_EVENTUALLY(!pupil.shows("by keys"));
}

TEST_F(DesktopDialogs, NotesNotYetSavedOutlastTheClassUntilTheyAreSavedOrPutAway)
{
    Client& host = enterDesktop({.role = "host", .userName = "Teacher", .english = true});
    Client& dora = enterDesktop({.role = "normal", .userName = "Dora"});
    Client& eve = enterDesktop({.role = "normal", .userName = "Eve", .backUrl = BACK});
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    const auto noteText = [](Client& client) { return client.property("RCClassNote/noteArea", "text").toString(); };
    const auto saveNoteAs = [](Client& client, const QString& path) {
        client.call("willChooseFile", {{"file", path}});
        client.tap("RCClassNote/saveButton");
    };
    const auto closed = [](Client& client) {
        try {
            return client.hasEnded() || client.askedToQuit();
        } catch (const std::exception&) {
            return client.hasEnded();
        }
    };
    const auto written = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };

    // The host saves all of his notes; Dora is still writing hers; Eve saved a part, wrote on and put them away.
    const QString hostsNote = scratchPath(QUuid::createUuid().toString(QUuid::Id128) + ".txt");
    host.tap("classNote");
    host.waitFor("RCClassNote");
    host.typeText("homework");
    saveNoteAs(host, hostsNote);
    EXPECT_EVENTUALLY(written(hostsNote) == "homework");
    host.tap("RCClassNote/closeButton");
    dora.tap("classNote");
    dora.waitFor("RCClassNote");
    dora.typeText("三角形 180");
    const QString evesNote = scratchPath(QUuid::createUuid().toString(QUuid::Id128) + ".txt");
    eve.tap("classNote");
    eve.waitFor("RCClassNote");
    eve.typeText("first");
    saveNoteAs(eve, evesNote);
    EXPECT_EVENTUALLY(written(evesNote) == "first");
    eve.typeText(", second");
    eve.tap("RCClassNote/closeButton");

    exit(host);
    host.tap("closeClassButton");
    EXPECT_EVENTUALLY(closed(host)) << "saved notes hold nothing back";
    EXPECT_EVENTUALLY(conference().memberCount() == 0);

    // Without a back address the window would close at once: it waits for the notes, which can still be saved.
    std::this_thread::sleep_for(1s);
    ASSERT_FALSE(closed(dora));
    ASSERT_TRUE(dora.has("RCClassNote"));
    EXPECT_EQ(noteText(dora), "三角形 180");
    const QString dorasNote = scratchPath(QUuid::createUuid().toString(QUuid::Id128) + ".txt");
    saveNoteAs(dora, dorasNote);
    EXPECT_EVENTUALLY(written(dorasNote) == "三角形 180");
    dora.tap("RCClassNote/closeButton");
    EXPECT_EVENTUALLY(closed(dora));

    // Eve's notes come back beneath the notice; its way back waits for them too, and putting them away closes.
    eve.waitFor("RCClassOverConfirm");
    ASSERT_TRUE(eve.has("RCClassNote"));
    EXPECT_EQ(noteText(eve), "first, second");
    eve.tap("RCClassOverConfirm/confirmButton");
    EXPECT_EQ(eve.openedLinks(), QStringList{BACK});
    std::this_thread::sleep_for(1s);
    ASSERT_FALSE(closed(eve));
    eve.tap("RCClassNote/closeButton");
    EXPECT_EVENTUALLY(closed(eve));
}

TEST_F(DesktopDialogs, AHostWhoStepsDownLosesTheClassModesEvenInSettingsLeftOpen)
{
    Client& host = enterDesktop({.role = "host", .userName = "Teacher", .english = true});
    Client& pupil = enterDesktop({.role = "normal", .userName = "Bea", .english = true});
    ASSERT_EVENTUALLY(pupil.has("row:Bea"));

    host.tap("setting");
    host.tap("mediaSetting/classModeButton");
    host.waitFor("mediaSetting/classModeSetting/chatModeList");

    // The pupil takes the host role while the teacher's settings stand open at the class modes.
    pupil.tap("row:Bea/authority");
    pupil.tap("grabHost");
    pupil.type("RCGrabHost/passwordInput", Portal::DEMO_HOST_KEY);
    pupil.tap("RCGrabHost/conformButton");
    EXPECT_EVENTUALLY(!host.has("invite")) << "the teacher has stepped down";
    EXPECT_EVENTUALLY(!host.has("mediaSetting/classModeButton"));
    EXPECT_FALSE(host.has("mediaSetting/classModeSetting")) << "the class modes are still in reach";
    EXPECT_TRUE(host.has("mediaSetting/speakerButton"));

    ASSERT_EVENTUALLY(pupil.has("invite"));
    pupil.tap("setting");
    pupil.waitFor("mediaSetting/speakerButton");
    EXPECT_TRUE(pupil.has("mediaSetting/classModeButton")) << "the new host has them";
}

TEST_F(DesktopDialogs, ACopiedInvitationBringsAPupilInAndTheHostsOtherDialogsReachTheirPeers)
{
    const QString links = "[links]\nmessenger = https://im.example/\nmessengerSite = Mirvala\n"
                          "feedbackMail = staff@school.example\nhelpMail = desk@school.example\n";
    Client& host = enterDesktop({.role = "host", .userName = "Teacher", .english = true}, links);

    // The attendee's address, copied from the invitation, opens the class for whoever follows it.
    host.tap("invite");
    host.waitFor("RCInviting");
    host.advanceClock(600ms);
    host.screenshot("desktop-dialogs-invitation-en");
    host.tap("RCInviting/normalRow/copyButton");
    const QString copied = host.clipboard();
    ASSERT_TRUE(copied.contains("/qz/attend.do?meetingNumber=100001&userRole=normal")) << qPrintable(copied);
    host.tap("RCInviting/closeButton");
    QUrl address(copied);
    QUrlQuery query(address);
    query.addQueryItem("userName", "Eve");
    address.setQuery(query);
    const std::optional<http::Response> joining = fetch(address);
    ASSERT_TRUE(joining && joining->ok());
    Client& eve = start(joining->body);
    EXPECT_EVENTUALLY(host.has("row:Eve"));
    EXPECT_EVENTUALLY(eve.has("row:Teacher"));
    query.removeAllQueryItems("password");
    query.addQueryItem("password", "guess");
    address.setQuery(query);
    const std::optional<http::Response> refused = fetch(address);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403) << "a wrong key opens nothing";

    // Feedback goes to the portal with the class and the user.
    host.tap("more");
    host.tap("moreMenu/feedback");
    host.waitFor("RCFeedback");
    host.type("RCFeedback/contactArea", "teacher@school.example");
    host.advanceClock(600ms);
    host.screenshot("desktop-dialogs-feedback-en");
    host.tap("RCFeedback/commitButton");
    const QString mail = "/qz/meeting/sendFeedbackMail.do";
    ASSERT_EVENTUALLY(servers.portal().http().requests(mail).size() == 1);
    const QString content = servers.portal().http().requests(mail)[0].field("meeting.feedbackContent");
    EXPECT_TRUE(content.startsWith("会议号:100001,用户名:Teacher,")) << qPrintable(content);
    EXPECT_TRUE(content.endsWith(",联系方式：teacher@school.example")) << qPrintable(content);
    EXPECT_FALSE(host.has("RCFeedback"));

    host.advanceClock(500ms);
    host.tap("more");
    host.tap("moreMenu/about");
    host.waitFor("RCAbout");
    EXPECT_TRUE(host.shows(localized("publishVersion") + config().publishVersion, "RCAbout"));
    host.tap("RCAbout/closeButton");

    // Help opens the messenger through the system, after asking the support desk into the class.
    host.tap("seekHelp");
    host.waitFor("RCSeekHelp");
    EXPECT_TRUE(host.shows("+1 555 0100", "RCSeekHelp"));
    host.advanceClock(600ms);
    host.screenshot("desktop-dialogs-help-en");
    host.tap("RCSeekHelp/qqButton1");
    EXPECT_EQ(host.openedLinks().value(0), "https://im.example/Message/?uin=10000&websiteName=Mirvala&Menu=yes");
    const QString invitation = "/qz/meeting/saveInviteUser.do";
    ASSERT_EVENTUALLY(servers.portal().http().requests(invitation).size() == 1);
    EXPECT_EQ(servers.portal().http().requests(invitation)[0].field("meeting.inviteUser"), "desk@school.example");
    host.tap("RCSeekHelp/closeButton");

    // The note is saved where the user chooses, as UTF-8.
    const QString notePath = scratchPath(QUuid::createUuid().toString(QUuid::Id128) + ".txt");
    host.tap("classNote");
    host.waitFor("RCClassNote");
    host.type("RCClassNote/noteArea", "Triangles 三角形");
    host.call("willChooseFile", {{"file", notePath}});
    host.tap("RCClassNote/saveButton");
    QFile note(notePath);
    EXPECT_EVENTUALLY(note.exists());
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(note.readAll()), "Triangles 三角形");
}

TEST_F(DesktopDialogs, WithoutThePlugInItsOfferEndsOnlyTheAttemptThatIsCancelled)
{
    // A port that nothing listens on stands for a computer without the plug-in.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 nobody = probe.serverPort();
    probe.close();
    const QString noPlugIn = QString("[plugins]\nmediaPort = %1\ncapturePort = %1\nrecordPort = %1\n").arg(nobody);
    Client& host = enterDesktop({.role = "host", .userName = "Teacher", .english = true}, noPlugIn);

    // Fast media sharing finds no plug-in; cancelling ends that attempt, and its tab goes.
    host.tap("mediashare");
    host.waitFor("RCChoseUploadStyle");
    host.advanceClock(600ms);
    host.screenshot("desktop-dialogs-upload-style-en");
    host.tap("RCChoseUploadStyle/fastUpload");
    host.waitFor("RCPlugInDownLoadWindow");
    EXPECT_FALSE(host.has("RCPlugInDownLoadWindow/closeButton"));
    host.advanceClock(600ms);
    host.screenshot("desktop-dialogs-plugin-en");
    host.tap("RCPlugInDownLoadWindow/cancelButton");
    EXPECT_FALSE(host.has("RCPlugInDownLoadWindow"));
    EXPECT_TRUE(host.openedLinks().isEmpty());
    host.tap("mediashare");
    EXPECT_EVENTUALLY(host.has("RCChoseUploadStyle")) << "the cancelled attempt left no media tab behind";
    host.tap("RCChoseUploadStyle/closeButton");

    // Screen sharing finds none either; the user downloads it, and the sharing goes on looking for it.
    host.tap("screenshare");
    host.tap("RCScreenSharing/sharingButton");
    host.waitFor("RCPlugInDownLoadWindow");
    host.tap("RCPlugInDownLoadWindow/confirmButton");
    EXPECT_EQ(host.openedLinks(), QStringList{servers.portal().http().url("/plugin").toString()});
    EXPECT_FALSE(host.has("RCPlugInDownLoadWindow"));
    QTcpServer plugIn;
    ASSERT_TRUE(plugIn.listen(QHostAddress::LocalHost, nobody));
    EXPECT_EVENTUALLY(plugIn.hasPendingConnections());
}

} // namespace
} // namespace mirvala::test
