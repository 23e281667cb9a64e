// Desktop clients in processes of their own, in one class with a phone: entering, talking and leaving.
#include "DesktopLesson.h"
#include "classroom/documents/SampleFiles.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "protocol/RCConst.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/MediaPeers.h"
#include "support/TcpRelay.h"
#include "support/ui/LessonText.h"

#include <QJsonDocument>

#include <csignal>
#include <functional>
#include <memory>

namespace mirvala::test {
namespace {

class DesktopClass : public DesktopLesson {
protected:
    /// The line to the class is cut and refuses all links while Pat takes the seat that it held, and opens again once
    /// `away`, who used it, has knocked once more.
    template <class Someone>
    Member& seatTakenWhileTheLinkIsDown(TcpRelay& line, Someone& away, int staying)
    {
        line.setRefusing(true);
        line.cut();
        EXPECT_EVENTUALLY(conference().memberCount() == staying);
        Member& pat = enterPupil("Pat");
        line.setRefusing(false);
        EXPECT_EVENTUALLY(line.openCount() == 1 || (away.advanceClock(5s), false));
        return pat;
    }

    /// A desktop client opened on a launch file of the demo class, at its login or already in the classroom. Without
    /// an edition it opens the plain classic frame, or else the default frame that most schools get.
    Client& desktop(DesktopLaunch launch, const QStringList& options = {}, bool plainClassic = true)
    {
        if (launch.customer.isEmpty() && plainClassic)
            launch.customer = "classic";
        return launchDesktop(launch, options);
    }
    Client& enterDesktop(const QString& role, const QString& name)
    {
        Client& client = desktop({.role = role, .userName = name});
        client.waitFor("middleGroup");
        client.skipDeviceGuide();
        return client;
    }
    Client& enterInEnglish(const DesktopLaunch& launch)
    {
        Client& client = desktop(launch, {"--language=en_US"});
        client.waitFor("middleGroup");
        client.skipDeviceGuide();
        return client;
    }
    /// Enters in English over a conference line of its own; once `thenInClass` has run and the class has `members`,
    /// the line is cut and the client comes back through it, as a new node whose id lies far ahead of the clock.
    Client& enterAndComeBackOnce(const DesktopLaunch& launch, int members,
                                 const std::function<void()>& thenInClass = {})
    {
        m_ownLine = std::make_unique<TcpRelay>(servers.conferences().port());
        demoClass().setParameter("serverPort", QString::number(m_ownLine->port()));
        Client& client = enterInEnglish(launch);
        demoClass().parameters.pop_back();
        if (thenInClass)
            thenInClass();
        EXPECT_EVENTUALLY(conference().memberCount() == members);
        m_ownLine->setRefusing(true);
        m_ownLine->cut();
        EXPECT_EVENTUALLY(conference().memberCount() == members - 1);
        m_ownLine->setRefusing(false);
        EXPECT_EVENTUALLY(conference().memberCount() == members || (client.advanceClock(5s), false));
        return client;
    }

    /// A later login of `launch` puts `first` out, telling it the real reason, and stays in a class of two.
    Client& comeInAgainAndPutOut(Client& first, const DesktopLaunch& launch)
    {
        Client& again = enterInEnglish(launch);
        EXPECT_EVENTUALLY(first.shows(localized("LoginOther"), "Alert"));
        EXPECT_FALSE(first.shows(localized("KickOutInfo")));
        EXPECT_FALSE(first.has("middleGroup"));
        EXPECT_EVENTUALLY(conference().memberCount() == 2);
        again.advanceClock(2s);
        EXPECT_TRUE(again.has("middleGroup")) << "the later login stays";
        return again;
    }

    /// The boards that the client's board list shows, read with the pointer over its toggle and then taken away.
    static QStringList boardTitles(Client& client)
    {
        client.hover("shareContentArea/switch_doc_button");
        const QStringList titles = client.texts("RCCalloutListItem");
        client.hover("shareContentArea/content", {0.5, 0.9});
        return titles;
    }

    std::unique_ptr<TcpRelay> m_ownLine;
};

TEST_F(DesktopClass, TwoDesktopsAndAPhoneChatTogetherAndLeaveByEveryRoad)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& pupil = enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    for (Client* desktop : {&host, &pupil}) {
        for (const char* name : {"Teacher", "Dora", "Pia"})
            EXPECT_EVENTUALLY(desktop->shows(name, "userListView")) << name;
    }
    phone.tap("userTab");
    EXPECT_EVENTUALLY(phone.shows("Dora") && phone.shows("Teacher"));

    pupil.type("chatContainer/chatInput", "Hello from the desktop");
    pupil.tap("chatContainer/send");
    EXPECT_EVENTUALLY(pupil.shows("Hello from the desktop", "chatContainer/history"));
    EXPECT_EVENTUALLY(host.shows("Hello from the desktop")) << pupil.texts("chatContainer").join(" | ").toStdString();
    // The class is in host chat: a pupil writes to the host, and the other pupils do not see it.
    phone.tap("chatTab");
    EXPECT_EVENTUALLY(pupil.shows("Hello from the desktop"));
    EXPECT_FALSE(phone.shows("Hello from the desktop"));

    // The pupil leaves by the more menu; having no way back, its window closes.
    pupil.tap("more");
    pupil.tap("moreMenu/exit");
    pupil.tap("continueButton");
    EXPECT_EVENTUALLY(!pupil.has("continueButton"));
    EXPECT_TRUE(pupil.has("middleGroup"));
    pupil.tap("more");
    pupil.tap("moreMenu/exit");
    pupil.tap("exitButton");
    EXPECT_EVENTUALLY(pupil.askedToQuit());
    EXPECT_EVENTUALLY(conference().memberCount() == 2);

    // The host's window asks before it closes, and the class goes on for the phone.
    host.closeWindow();
    host.tap("conformButton");
    EXPECT_EVENTUALLY(host.askedToQuit());
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    EXPECT_TRUE(phone.isInClass());
}

TEST_F(DesktopClass, AHostWhoClosesTheClassTakesEveryoneOutAndThePupilsGoBack)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    QUrl back = servers.portal().http().url("/qz/attend.do");
    Client& pupil = desktop({.role = "normal", .userName = "Dora", .backUrl = back.toString()});
    pupil.waitFor("middleGroup");
    pupil.skipDeviceGuide();
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);

    host.tap("more");
    host.tap("moreMenu/exit");
    host.tap("closeClassButton");
    EXPECT_EVENTUALLY(host.askedToQuit());
    phone.waitFor("LiveListView");
    pupil.waitFor("confirmButton");
    EXPECT_FALSE(pupil.askedToQuit());
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
    // Going back replaces the classroom, as the page it came from would.
    pupil.tap("confirmButton");
    EXPECT_EVENTUALLY(pupil.hasEnded());
}

// Without a browser the way back would close the window on nothing.
TEST_F(DesktopClass, AWayBackThatNoBrowserCanOpenIsSaidSoBeforeTheWindowCloses)
{
    setTextLocale("en_US");
    const QString back = servers.portal().http().url("/qz/attend.do").toString();
    Client& pupil = desktop({.role = "normal", .userName = "Dora", .backUrl = back});
    pupil.waitFor("middleGroup");
    pupil.skipDeviceGuide();
    pupil.setBrowser(false);
    pupil.tap("more");
    pupil.tap("moreMenu/exit");
    pupil.tap("RCLogOutAlertWindow/exitButton");
    pupil.tap("RCClassOverConfirm/confirmButton");
    ASSERT_EVENTUALLY(pupil.shows(localized("webNoBrowser").arg(back), "Alert"));
    settle(300ms);
    EXPECT_FALSE(pupil.hasEnded()) << "the window waits until its user has read why";
    pupil.tap("Alert/ok");
    EXPECT_EVENTUALLY(pupil.hasEnded());
}

// A pupil put out of the class, or whose account has come in from another computer, is told why before the window
// closes: without a way back it would simply vanish, as if the program had failed.
TEST_F(DesktopClass, APupilPutOutIsToldWhyBeforeTheWindowCloses)
{
    setTextLocale("en_US");
    const DesktopLaunch doras{.role = "normal", .userName = "Dora", .userId = "7001"};
    const struct {
        const char* key;
        std::function<void(Client& host)> putOut;
    } roads[] = {
        {"KickOutInfo",
         [](Client& host) {
             host.tap("row:Dora/authority");
             host.tap("kickOut");
             host.tap("Alert/ok");
         }},
        {"LoginOther", [&](Client&) { enterInEnglish(doras); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.key);
        Client& host = enterDesktop("host", "Teacher");
        Client& dora = enterInEnglish(doras);
        ASSERT_EVENTUALLY(host.has("row:Dora"));
        road.putOut(host);
        ASSERT_EVENTUALLY(dora.shows(localized(road.key), "Alert"));
        EXPECT_FALSE(dora.has("middleGroup"));
        settle(300ms);
        EXPECT_FALSE(dora.hasEnded()) << "the window waits until its user has read why";
        dora.tap("Alert/ok");
        EXPECT_EVENTUALLY(dora.hasEnded());
        closeDesktops();
        EXPECT_EVENTUALLY(conference().memberCount() == 0);
    }
}

// Leaving the class sends the document server what the class wrote into the log since the last upload. A program
// that ends once it has left, as when the system asks it to, waits a moment for that post: ended at once, it cut the
// post off, and the log of the class lacked its last minutes.
TEST_F(DesktopClass, TheLogOfAClassLeftAsTheProgramEndsReachesTheDocumentServer)
{
    Client& host = enterDesktop("host", "Teacher");
    host.type("chatContainer/chatInput", "Goodbye, class");
    host.tap("chatContainer/send");
    EXPECT_EVENTUALLY(host.shows("Goodbye, class", "chatContainer/history"));
    QList<HttpServer::Respond> held;
    servers.documents().http().routeDeferred(
        "/DocSharing/logUpload", [&](const HttpRequest&, const HttpServer::Respond& respond) { held.append(respond); });

    ::kill(pid_t(host.pid()), SIGTERM);
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
    settle(1s);
    EXPECT_FALSE(host.hasEnded()) << "the class's log is still on its way";
    const auto answered = [&] {
        for (const HttpServer::Respond& respond : std::exchange(held, {}))
            respond({200});
        return true;
    };
    EXPECT_EVENTUALLY(answered() && host.hasEnded());
    EXPECT_TRUE(std::ranges::any_of(
        servers.documents().http().requests("/DocSharing/logUpload"), [](const HttpRequest& upload) {
            return upload.field("fileName").endsWith(".log") && upload.field("data").contains("Goodbye, class");
        }));
}

// The editions that have no exit control leave when the window's close button is pressed, and then close, as the
// others do after asking: a back address is offered only to those who leave by the class's own controls.
TEST_F(DesktopClass, AFrameWithoutAnExitControlLeavesAndClosesWithItsWindow)
{
    const QString back = servers.portal().http().url("/qz/attend.do").toString();
    for (const char* customer : {"live", "quobel"}) {
        Client& pupil =
            desktop({.role = "normal", .userName = "Dora", .customer = customer, .backUrl = back}, {}, false);
        ASSERT_EVENTUALLY(conference().memberCount() == 1) << customer;
        pupil.closeWindow();
        EXPECT_EVENTUALLY(pupil.askedToQuit()) << customer;
        EXPECT_EVENTUALLY(conference().memberCount() == 0) << customer;
        pupil.advanceClock(1s); // past any notice's fading in
        EXPECT_FALSE(pupil.has("confirmButton")) << customer;
    }
}

// A teacher who maximised the window and put it away with the frame's own minimise button finds it maximised again
// when she brings it back from the taskbar, with her board, and not at the size it had before it was maximised.
TEST_F(DesktopClass, AMaximisedWindowMinimisedByItsOwnButtonComesBackMaximised)
{
    Client& host = enterDesktop("host", "Teacher");
    host.tap("whiteboard");
    host.waitFor("shareContentArea/RCWhiteBoard");
    const QRect ordinary = host.windowGeometry();
    host.maximiseWindow();
    ASSERT_EVENTUALLY(host.windowStates() == Qt::WindowMaximized);
    const QRect maximised = host.windowGeometry();
    ASSERT_NE(maximised, ordinary);

    host.tap("minDesktop");
    EXPECT_EVENTUALLY(host.windowStates().testFlag(Qt::WindowMinimized));
    host.restoreWindow();
    EXPECT_EVENTUALLY(!host.windowStates().testFlag(Qt::WindowMinimized));
    EXPECT_EQ(host.windowStates(), Qt::WindowMaximized);
    EXPECT_EQ(host.windowGeometry(), maximised);
    EXPECT_TRUE(host.has("shareContentArea/RCWhiteBoard"));
}

// Closed from the taskbar while it is minimised, the window comes back to ask whether to leave, rather than asking
// out of sight, so that the close seems to do nothing; it comes back as it was, here maximised.
TEST_F(DesktopClass, AMinimisedWindowThatIsClosedComesBackToAsk)
{
    Client& pupil = enterDesktop("normal", "Dora");
    pupil.maximiseWindow();
    ASSERT_EVENTUALLY(pupil.windowStates() == Qt::WindowMaximized);
    pupil.tap("minDesktop");
    ASSERT_EVENTUALLY(pupil.windowStates().testFlag(Qt::WindowMinimized));

    pupil.closeWindow();
    pupil.waitFor("RCLogoutConform");
    EXPECT_EVENTUALLY(pupil.windowStates() == Qt::WindowMaximized);
    pupil.tap("RCLogoutConform/conformButton");
    EXPECT_EVENTUALLY(pupil.askedToQuit());
}

// Closed from the taskbar while another program's window lies over it, the window comes to the front to ask, rather
// than asking behind that window, where the close seems to do nothing.
TEST_F(DesktopClass, AWindowBehindAnotherThatIsClosedComesToTheFrontToAsk)
{
    Client& pupil = enterDesktop("normal", "Dora");
    pupil.coverWindow();
    ASSERT_EVENTUALLY(!pupil.windowIsActive());

    pupil.closeWindow();
    pupil.waitFor("RCLogoutConform");
    EXPECT_EVENTUALLY(pupil.windowIsActive());
    EXPECT_EQ(pupil.windowStates(), Qt::WindowNoState);
    EXPECT_FALSE(pupil.askedToQuit());
}

// A presenter, who may share, follows the host's tabs as they come and tells the class nothing of them.
TEST_F(DesktopClass, APresenterFollowsTheHostsTabsWithoutAnnouncingThem)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& presenter = enterDesktop("presenter", "Petra");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    const auto tabWriters = [&] { return conference().writers(RCConst_E::CONFERENCE_OBJ_TABLE_ID).size(); };

    host.tap("whiteboard");
    presenter.waitFor("shareContentArea/RCWhiteBoard");
    host.willChooseFile(writeScratchFile("Lesson.pdf", pdfFile(2)));
    host.tap("docshare");
    EXPECT_EVENTUALLY(pageOf(presenter) == 1 && presenter.has("shareContentArea/RCDocSharing"));
    EXPECT_TRUE(presenter.has("docshare") && presenter.has("whiteboard"));
    host.tap("whiteboard");
    presenter.waitFor("shareContentArea/RCWhiteBoard");
    settle(1s);
    EXPECT_TRUE(host.has("shareContentArea/RCWhiteBoard"));
    EXPECT_EQ(tabWriters(), 1) << "only the host wrote the tabs";
}

// A computer that sleeps in the middle of an upload wakes to a lost link, and the upload ends before the client is
// back in the class: the document that it opened then reaches the others once it is back.
TEST_F(DesktopClass, ADocumentWhoseUploadEndsWhileTheLinkIsDownReachesTheClassOnceItIsBack)
{
    setTextLocale("en_US");
    TcpRelay hostsLine(servers.conferences().port());
    Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
    Client& pupil = enterDesktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);

    servers.documents().uploads().hold(true);
    host.willChooseFile(writeScratchFile("Lesson.pdf", pdfFile(2)));
    host.tap("docshare");
    EXPECT_EVENTUALLY(pupil.has("shareContentArea/RCDocSharing")) << "the tab waits for its document";
    hostsLine.setRefusing(true);
    hostsLine.cut();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    servers.documents().uploads().hold(false);
    EXPECT_EVENTUALLY(pageOf(host) == 1);

    hostsLine.setRefusing(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (host.advanceClock(5s), false));
    EXPECT_EVENTUALLY(pageOf(pupil) == 1 && pupil.has("shareContentArea/RCDocSharing"));
}

// No deletion reaches a pupil whose link is down: a board that the teacher closes meanwhile is gone from the
// pupil's boards once the link is back, and one that the teacher opens meanwhile is there.
TEST_F(DesktopClass, ABoardClosedWhileAPupilsLinkIsDownIsGoneOnceItIsBack)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    TcpRelay pupilsLine(servers.conferences().port());
    Client& pupil = enterDesktopThrough(pupilsLine, "normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    const auto boards = [](Client& client) { return client.call("groupTabs")["tabs"].toArray(); };
    host.tap("whiteboard");
    host.waitFor("shareContentArea/RCWhiteBoard");
    host.tap("new_open_button");
    ASSERT_EVENTUALLY(boards(host).size() == 2 && boards(pupil) == boards(host));

    pupilsLine.setRefusing(true);
    pupilsLine.cut();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    host.hover("switch_doc_button");
    host.tap("RCCalloutListItem:Whiteboard2/closeButton");
    host.tap("new_open_button");
    ASSERT_EVENTUALLY(boards(host).size() == 2 && QJsonDocument(boards(host)).toJson().contains("Whiteboard3"));

    pupilsLine.setRefusing(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (pupil.advanceClock(5s), false));
    EXPECT_EVENTUALLY(boards(pupil) == boards(host)) << QJsonDocument(boards(pupil)).toJson().toStdString();
}

// The same for a video: its tab reached the class when the upload began, and the video follows once the sharer is
// back.
TEST_F(DesktopClass, AVideoWhoseUploadEndsWhileTheLinkIsDownReachesTheClassOnceItIsBack)
{
    setTextLocale("en_US");
    // Nothing reaches the document server from the host until the link to the class has gone.
    TcpRelay hostsDocuments(servers.documents().http().port());
    hostsDocuments.setSilent(true);
    demoClass().setParameter("documentServerPort", QString::number(hostsDocuments.port()));
    TcpRelay hostsLine(servers.conferences().port());
    Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
    demoClass().parameters.pop_back();
    Client& pupil = enterDesktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);

    host.willChooseFile(makeMediaFile("Waves.mp4", 5));
    host.tap("mediashare");
    host.tap("normalUpload");
    ASSERT_EVENTUALLY(pupil.has("shareContentArea/RCMediaSharing")) << "the tab waits for its video";
    EXPECT_EVENTUALLY(hostsDocuments.bytesFromClients() > 0);
    hostsLine.setRefusing(true);
    hostsLine.cut();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    hostsDocuments.setSilent(false);
    EXPECT_EVENTUALLY(host.shows("00:05", "durationDisplay"));

    hostsLine.setRefusing(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (host.advanceClock(5s), false));
    EXPECT_EVENTUALLY(pupil.shows("00:05", "durationDisplay"));
}

// A sharer who goes while his document or video is still on its way to the document server, put out by the host or
// leaving himself, cannot bring it to the class any more: nobody is left waiting for it, and nobody who comes later
// finds it.
TEST_F(DesktopClass, AFileStillUploadingWhenItsSharerGoesLeavesNoTabWaiting)
{
    setTextLocale("en_US");
    const struct {
        bool putOut;
        QStringList taps;
        QString file;
        QString view;
    } cases[] = {
        {true, {"docshare"}, writeScratchFile("Lesson.pdf", pdfFile(2)), "RCDocSharing"},
        {false, {"docshare"}, writeScratchFile("Lesson.pdf", pdfFile(2)), "RCDocSharing"},
        {false, {"mediashare", "normalUpload"}, makeMediaFile("Waves.mp4", 5), "RCMediaSharing"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE((each.putOut ? "put out, " : "leaving, ") + each.view.toStdString());
        // Nothing reaches the document server from the sharer: his upload stays under way.
        TcpRelay sharersDocuments(servers.documents().http().port());
        sharersDocuments.setSilent(true);
        const auto enter = [&](const QString& role, const QString& name, bool shares) -> Client& {
            if (shares)
                demoClass().setParameter("documentServerPort", QString::number(sharersDocuments.port()));
            Client& client = enterDesktop(role, name);
            if (shares)
                demoClass().parameters.pop_back();
            return client;
        };
        Client& host = enter("host", "Teacher", !each.putOut);
        Client& presenter = enter("presenter", "Petra", each.putOut);
        EXPECT_EVENTUALLY(conference().memberCount() == 2);
        Client& sharer = each.putOut ? presenter : host;
        Client& stays = each.putOut ? host : presenter;

        sharer.willChooseFile(each.file);
        for (const QString& control : each.taps)
            sharer.tap(control);
        ASSERT_EVENTUALLY(stays.has("shareContentArea/" + each.view)) << "the tab waits for its file";
        EXPECT_EVENTUALLY(sharersDocuments.bytesFromClients() > 0);
        if (each.putOut) {
            host.tap("row:Petra/authority");
            host.tap("kickOut");
            host.tap("Alert/ok");
        } else {
            host.tap("more");
            host.tap("moreMenu/exit");
            host.tap("RCLogOutAlertWindowHost/exitButton");
        }
        EXPECT_EVENTUALLY(conference().memberCount() == 1);
        EXPECT_EVENTUALLY(!stays.has("shareContentArea/" + each.view));
        EXPECT_TRUE(stays.call("groupTabs")["tabs"].toArray().isEmpty());

        Client& late = enterDesktop("normal", "Dora");
        EXPECT_EVENTUALLY(conference().memberCount() == 2);
        settle(1s);
        EXPECT_FALSE(late.has("shareContentArea/" + each.view));
        EXPECT_TRUE(late.call("groupTabs")["tabs"].toArray().isEmpty());
        for (Client* client : {&stays, &late}) {
            client->closeWindow();
            client->tap("conformButton");
        }
        EXPECT_EVENTUALLY(conference().memberCount() == 0);
    }
}

// Five minutes before the end every desktop hears of it at once, and again at the end; a pupil's button leads back to
// the school's page and keeps him in class, and only the host's last prompt ends the class, for everybody.
TEST_F(DesktopClass, TheClassEndIsAnnouncedOnEveryDesktopAndTheHostsLastPromptEndsTheClass)
{
    setTextLocale("en_US");
    const QDateTime now = QDateTime::currentDateTime();
    demoClass().setParameter("serverTime", now.toString("yyyy-MM-dd HH:mm:ss"));
    demoClass().setParameter("endTime", now.addSecs(5 * 60).toString("yyyy-MM-dd HH:mm:ss"));
    Client& host = enterDesktop("host", "Teacher");
    const QString back = servers.portal().http().url("/qz/attend.do").toString();
    Client& pupil = desktop({.role = "normal", .userName = "Dora", .backUrl = back});
    pupil.waitFor("middleGroup");
    pupil.skipDeviceGuide();
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);

    for (Client* desktop : {&host, &pupil}) {
        desktop->advanceClock(1s);
        desktop->waitFor("RCClassPrompt");
        EXPECT_TRUE(desktop->shows(localized("classPromptTen"), "RCClassPrompt"));
        EXPECT_FALSE(desktop->has("RCClassPrompt/classOverButton"));
        desktop->advanceClock(300s);
        EXPECT_EVENTUALLY(desktop->count("RCClassPrompt") == 1 && !desktop->shows(localized("classPromptTen")));
    }
    EXPECT_TRUE(host.shows(localized("classPromptOverHost"), "RCClassPrompt"));
    EXPECT_TRUE(pupil.shows(localized("classPromptOver"), "RCClassPrompt"));
    EXPECT_FALSE(pupil.has("RCClassPrompt/classOverButton"));
    // Where no browser can open it, the way back says so and leaves the prompt for another try.
    pupil.setBrowser(false);
    pupil.tap("RCClassPrompt/confirmButton");
    ASSERT_EVENTUALLY(pupil.shows(localized("webNoBrowser").arg(back), "Alert"));
    pupil.tap("Alert/ok");
    pupil.setBrowser(true);
    pupil.tap("RCClassPrompt/confirmButton");
    EXPECT_EQ(pupil.openedLinks(), QStringList{back});
    pupil.screenshot("desktop-class-over-pupil");
    host.screenshot("desktop-class-over-host");

    host.advanceClock(60s);
    settle(500ms);
    EXPECT_EQ(conference().memberCount(), 3) << "a prompt left standing ends nothing";
    host.tap("RCClassPrompt/classOverButton");
    EXPECT_EVENTUALLY(host.askedToQuit());
    phone.waitFor("LiveListView");
    pupil.waitFor("RCClassOverConfirm");
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
}

// Pupils join from other countries. The class's times are texts of the server's clock; a pupil whose own clocks are
// put forward in the class's hours, or back, hears of its end when everybody else does.
TEST_F(DesktopClass, PupilsWhoseClocksChangeDuringTheClassHearOfItsEndWithEverybody)
{
    setTextLocale("en_US");
    demoClass().setParameter("serverTime", "2026-12-31 09:55:00");
    demoClass().setParameter("endTime", "2026-12-31 11:05:00");
    const QByteArray zone = qgetenv("TZ");
    const auto inZone = [&](const QByteArray& clocks, const QString& name) -> Client& {
        qputenv("TZ", clocks);
        Client& client = enterDesktop("normal", name);
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        return client;
    };
    Client& host = enterDesktop("host", "Teacher");
    // At 11:00 on that day one pupil's clocks go to 12:00, and the other's from 11:00 back to 10:00.
    Client& forward = inZone("XST-1XDT,M12.5.4/11:00,M3.5.0", "Fay");
    Client& back = inZone("XST-1XDT,M3.5.0,M12.5.4/11:00", "Bao");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);

    for (Client* desktop : {&host, &forward, &back}) {
        // The clients' clocks run in real time as well: the seconds since they entered count too.
        desktop->advanceClock(3580s);
        settle(200ms);
        EXPECT_FALSE(desktop->has("RCClassPrompt")) << desktop->pid();
        desktop->advanceClock(20s);
        EXPECT_EVENTUALLY(desktop->shows(localized("classPromptTen"), "RCClassPrompt")) << desktop->pid();
        desktop->advanceClock(600s);
        EXPECT_EVENTUALLY(desktop->has("RCClassPrompt") && !desktop->shows(localized("classPromptTen")))
            << desktop->pid();
    }
}

// In the default frame the host starts, pauses and continues the class from the timing button; the pupil's clock
// follows the count that the host sends every second, and reads three repeats of one count as a pause.
TEST_F(DesktopClass, APupilsClockFollowsTheHostsStartPauseAndContinue)
{
    setTextLocale("en_US");
    Client& host = desktop({.role = "host", .userName = "Teacher"}, {}, false);
    Client& pupil = desktop({.role = "normal", .userName = "Dora"}, {}, false);
    for (Client* desktop : {&host, &pupil}) {
        desktop->waitFor("middleGroup");
        desktop->skipDeviceGuide();
    }
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    const auto clock = [&] { return pupil.property("classTimeLabel", "text").toString(); };
    const auto seconds = [&] { return QTime::fromString(clock(), "hh:mm:ss").msecsSinceStartOfDay() / 1000; };
    EXPECT_FALSE(pupil.has("timing"));

    // The clients' clocks run in real time as well, so a slow machine adds seconds of its own to the three given.
    const auto counted = [&] {
        return QTime::fromString(host.texts("timing").value(0), "hh:mm:ss").msecsSinceStartOfDay() / 1000;
    };
    host.tap("timing");
    host.tap("startClassButton");
    for (int i = 0; i < 3; ++i)
        host.advanceClock(1s);
    EXPECT_EVENTUALLY(seconds() >= 3) << clock().toStdString();
    const int atPause = counted();
    EXPECT_GE(atPause, 3);

    host.tap("timing");
    host.tap("paussClassButton");
    EXPECT_EQ(host.texts("timing"), QStringList{localized("MainFrameClassPausing")});
    for (int i = 0; i < 4; ++i)
        host.advanceClock(1s);
    EXPECT_EVENTUALLY(pupil.has("classPausingPrompt"));
    const int paused = seconds();
    // A second may have passed between the look at the host's count and the pause.
    EXPECT_TRUE(paused == atPause || paused == atPause + 1) << paused << " paused, " << atPause << " before";
    pupil.screenshot("desktop-clock-paused-pupil");

    // The same button continues the class.
    host.tap("timing");
    host.tap("paussClassButton");
    host.advanceClock(1s);
    host.advanceClock(1s);
    EXPECT_EVENTUALLY(!pupil.has("classPausingPrompt") && seconds() > paused) << clock().toStdString();

    // A host's computer too busy to run the client for twenty seconds still counts them, and so does the pupil.
    const int beforeStall = counted();
    host.stallClock(20s);
    host.advanceClock(1s);
    EXPECT_GE(counted(), beforeStall + 21) << host.texts("timing").value(0).toStdString();
    EXPECT_EVENTUALLY(seconds() >= beforeStall + 21) << clock().toStdString();
}

// Ink on a board in a desktop frame, drawn with the mouse as a teacher would, in each frame that most schools get.
TEST_F(DesktopClass, TheHostDrawsOnTheBoardWithTheMouseAndThePupilSeesIt)
{
    setTextLocale("en_US");
    for (const bool plainClassic : {true, false}) {
        SCOPED_TRACE(plainClassic ? "classic" : "default");
        Client& host = *[&] {
            Client& client = desktop({.role = "host", .userName = "Teacher"}, {}, plainClassic);
            client.waitFor("middleGroup");
            client.skipDeviceGuide();
            return &client;
        }();
        Member& phone = enterPupil("Pia");
        host.tap("whiteboard");
        host.waitFor("shareContentArea/RCWhiteBoard");
        phone.waitFor("RCWhiteBoard");
        const int before = inked(host.grab("shareContentArea/RCWhiteBoard"));
        host.hover("brush_collection");
        host.tap("brush_button");
        host.drag("shareContentArea/RCWhiteBoard", {{0.2, 0.3}, {0.4, 0.5}, {0.6, 0.3}, {0.8, 0.5}});
        EXPECT_EVENTUALLY(inked(host.grab("shareContentArea/RCWhiteBoard")) > before + 20);
        EXPECT_EVENTUALLY(inked(phone.grab("RCWhiteBoard")) > 20);
        // Strokes in quick succession are no double click: the columns stay.
        host.drag("shareContentArea/RCWhiteBoard", {{0.2, 0.6}, {0.5, 0.7}});
        host.drag("shareContentArea/RCWhiteBoard", {{0.2, 0.8}, {0.5, 0.9}});
        settle(300ms);
        EXPECT_TRUE(host.has("userListView"));
        // A double click folds both columns away and the board still takes strokes; another brings them back.
        host.doubleTap("shareContentArea/RCWhiteBoard", {0.9, 0.1});
        host.advanceClock(400ms);
        EXPECT_EVENTUALLY(!host.has("userListView"));
        const int folded = inked(host.grab("shareContentArea/RCWhiteBoard"));
        host.drag("shareContentArea/RCWhiteBoard", {{0.6, 0.6}, {0.8, 0.8}});
        EXPECT_EVENTUALLY(inked(host.grab("shareContentArea/RCWhiteBoard")) > folded + 10);
        host.doubleTap("shareContentArea/RCWhiteBoard", {0.9, 0.1});
        host.advanceClock(400ms);
        EXPECT_EVENTUALLY(host.has("userListView"));
        if (plainClassic) {
            host.tap("more");
            host.tap("moreMenu/exit");
        } else {
            host.tap("exit");
        }
        host.tap("closeClassButton");
        EXPECT_EVENTUALLY(host.askedToQuit());
        EXPECT_EVENTUALLY(conference().memberCount() == 0);
    }
}

TEST_F(DesktopClass, PupilsFollowTheHostsBoardAndSwapWithoutAnnouncingBack)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& pupil = enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");

    host.tap("whiteboard");
    host.waitFor("shareContentArea/RCWhiteBoard");
    pupil.waitFor("shareContentArea/RCWhiteBoard");
    phone.waitFor("RCWhiteBoard");
    EXPECT_FALSE(pupil.has("docshare") || pupil.has("whiteboard"));

    // The host's swap reaches the pupil, whose own swap stays at home.
    host.tap("switchWorkspace");
    pupil.waitFor("workspaceVideo/RCVideoGroupZivOr");
    pupil.waitFor("videoWindowContent/RCWhiteBoard");
    host.tap("switchWorkspace");
    pupil.waitFor("videoWindowContent/RCVideoGroupZivOr");
    pupil.tap("switchWorkspace");
    pupil.waitFor("workspaceVideo/RCVideoGroupZivOr");
    settle(1s);
    EXPECT_TRUE(host.has("videoWindowContent/RCVideoGroupZivOr"));

    // A pupil who comes while the host is swapped finds the class swapped.
    host.tap("switchWorkspace");
    host.waitFor("workspaceVideo/RCVideoGroupZivOr");
    Client& late = enterDesktop("normal", "Eli");
    late.waitFor("workspaceVideo/RCVideoGroupZivOr");
    late.waitFor("videoWindowContent/RCWhiteBoard");
}

// The host turns from a board to a document and back, and both pupils follow; a pupil has no sharing buttons; the
// last board closed brings a new one.
TEST_F(DesktopClass, PupilsFollowTheHostsDocumentAndTheLastBoardClosedBringsANewOne)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& pupil = enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");

    host.tap("whiteboard");
    pupil.waitFor("shareContentArea/RCWhiteBoard");
    phone.waitFor("RCWhiteBoard");
    host.willChooseFile(writeScratchFile("Lesson.pdf", pdfFile(3)));
    host.tap("docshare");
    EXPECT_EVENTUALLY(pageOf(host) == 1);
    EXPECT_EVENTUALLY(pageOf(pupil) == 1 && pupil.has("shareContentArea/RCDocSharing"));
    EXPECT_EVENTUALLY(pageOf(phone) == 1);
    const auto tabWriters = [&] { return conference().writers(RCConst_E::CONFERENCE_OBJ_TABLE_ID).size(); };
    EXPECT_EQ(tabWriters(), 1) << "the pupils announce nothing back";
    for (const char* kind : {"docshare", "whiteboard", "screenshare", "mediashare"})
        EXPECT_FALSE(pupil.has(kind)) << kind;

    host.tap("whiteboard");
    pupil.waitFor("shareContentArea/RCWhiteBoard");
    const auto boards = [&] { return boardTitles(host); };
    const QStringList first = boards();
    ASSERT_EQ(first.size(), 1);
    host.hover("shareContentArea/switch_doc_button");
    host.tap("RCCalloutListItem/closeButton");
    // The board goes and a new one takes its place, on every side.
    EXPECT_EVENTUALLY(boards().size() == 1 && boards() != first) << boards().join(", ").toStdString();
    EXPECT_TRUE(host.has("shareContentArea/RCWhiteBoard"));
    EXPECT_TRUE(pupil.has("shareContentArea/RCWhiteBoard"));
    EXPECT_TRUE(phone.has("RCWhiteBoard"));
    EXPECT_EQ(tabWriters(), 1);
}

// Host and presenter both lead the board; when its last one closes, the class gets one new board, not one from each.
TEST_F(DesktopClass, TheLastBoardClosedWithAPresenterInClassBringsOneNewBoard)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& presenter = enterDesktop("presenter", "Petra");
    host.tap("whiteboard");
    presenter.waitFor("shareContentArea/RCWhiteBoard");
    const auto boards = [&] { return boardTitles(host); };
    const QStringList first = boards();
    ASSERT_EQ(first.size(), 1);

    host.hover("shareContentArea/switch_doc_button");
    host.tap("RCCalloutListItem/closeButton");
    EXPECT_EVENTUALLY(!boards().isEmpty() && boards() != first);
    for (Client* each : {&host, &presenter})
        each->advanceClock(2s);
    settle(1s);
    EXPECT_EQ(boards().size(), 1) << boards().join(", ").toStdString();
    EXPECT_TRUE(presenter.has("shareContentArea/RCWhiteBoard"));
}

// The page list opened with the pointer has the keys until it closes: the arrows and Return take a page, Escape
// closes it, and the chat message that the teacher was writing stays in its field, unsent, with the cursor back.
TEST_F(DesktopClass, AnOpenPageListTakesTheKeysAndGivesThemBackToTheChat)
{
    setTextLocale("en_US");
    Client& host = DesktopLesson::enterDesktop("host", "Teacher", "webnew");
    Client& pupil = DesktopLesson::enterDesktop("normal", "Dora", "webnew");
    host.willChooseFile(writeScratchFile("Lesson.pdf", pdfFile(3)));
    host.tap("docshare");
    host.waitFor("newFileButton");
    host.tap("newFileButton");
    EXPECT_EVENTUALLY(pageOf(host) == 1 && pageOf(pupil) == 1);
    host.type("chatContainer/chatInput", "Turn to");
    const auto chatText = [&] { return host.property("chatContainer/chatInput", "text").toString(); };
    ASSERT_EQ(chatText(), "Turn to");

    // Two taps in the sharing area within a quarter of a second would fold the columns, the chat's among them.
    host.advanceClock(1s);
    host.tap("pageList_open");
    ASSERT_TRUE(host.has("pageList_list"));
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        host.press(key);
    EXPECT_EVENTUALLY(pageOf(host) == 3 && pageOf(pupil) == 3) << "the list stops at its last page";
    EXPECT_FALSE(host.has("pageList_list"));
    EXPECT_EQ(chatText(), "Turn to");
    EXPECT_TRUE(host.property("chatContainer/chatInput", "activeFocus").toBool());

    host.advanceClock(1s);
    host.tap("pageList_open");
    host.press(Qt::Key_Up);
    host.press(Qt::Key_Escape);
    EXPECT_FALSE(host.has("pageList_list"));
    host.advanceClock(1s);
    EXPECT_EQ(pageOf(host), 3) << "Escape takes no page";
    host.typeText(" page 3\n");
    EXPECT_EVENTUALLY(chatText().isEmpty()) << "the cursor was back in the chat";
    EXPECT_EVENTUALLY(pupil.shows("Turn to page 3", "chatContainer/history"));
}

TEST_F(DesktopClass, AFullClassAndALostLinkSayWhy)
{
    setTextLocale("en_US");
    conference().capacity = 1;
    Member& phone = enterPupil("Pia");
    Client& late = desktop({.role = "normal", .userName = "Late"});
    EXPECT_EVENTUALLY(late.shows(localized("StatusFullCapacity"), "connectServerStatusHint"));
    EXPECT_FALSE(late.has("middleGroup"));
    EXPECT_TRUE(phone.isInClass());
}

// Her seat was taken while her link was down. She gets it back when it is free again, however long that takes.
TEST_F(DesktopClass, APupilWhoseSeatWasTakenWhileHerLinkWasDownComesBackWhenItIsFree)
{
    conference().capacity = 2;
    enterPupil("Pia");
    TcpRelay line(servers.conferences().port());
    demoClass().setParameter("serverPort", QString::number(line.port()));
    Client& dora = enterInEnglish({.role = "normal", .userName = "Dora"});
    demoClass().parameters.pop_back();
    EXPECT_EVENTUALLY(conference().memberCount() == 2);

    Member& pat = seatTakenWhileTheLinkIsDown(line, dora, 1);
    for (int second = 0; second < 40; ++second)
        dora.advanceClock(1s);
    EXPECT_EQ(conference().memberCount(), 2) << "the class is full";

    pat.leave();
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (dora.advanceClock(5s), false));
    EXPECT_EVENTUALLY(dora.shows("Pia", "userListView"));
    EXPECT_TRUE(dora.has("middleGroup"));
}

// A phone leaves the class when it is refused on its way back, and the class it left hears from it no more.
TEST_F(DesktopClass, APhoneWhoseSeatWasTakenWhileItsLinkWasDownLeavesAndAsksNoMore)
{
    conference().capacity = 1;
    TcpRelay line(servers.conferences().port());
    demoClass().setParameter("serverPort", QString::number(line.port()));
    Member& pia = enterPupil("Pia");
    demoClass().parameters.pop_back();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);

    Member& pat = seatTakenWhileTheLinkIsDown(line, pia, 0);
    for (int second = 0; second < 40 && pia.isInClass(); ++second)
        pia.advanceClock(1s);
    EXPECT_EVENTUALLY(!pia.isInClass());
    EXPECT_EVENTUALLY(pia.shows("Could not join the class. It may be full.")) << "she is told why she is out";

    pat.leave();
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
    const int links = line.acceptedCount();
    for (int second = 0; second < 60; ++second)
        pia.advanceClock(1s);
    settle(1s);
    EXPECT_EQ(line.acceptedCount(), links);
    EXPECT_EQ(line.openCount(), 0);
    EXPECT_EQ(conference().memberCount(), 0);
}

TEST_F(DesktopClass, ALostLinkComesBackWithoutRebuildingTheClassroom)
{
    setTextLocale("en_US");
    Client& pupil = enterDesktop("normal", "Dora");
    pupil.type("chatContainer/chatInput", "Before the fault");
    pupil.tap("chatContainer/send");
    EXPECT_EVENTUALLY(pupil.shows("Before the fault", "chatContainer/history"));

    servers.conferences().stop();
    pupil.advanceClock(70s);
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
    ASSERT_TRUE(servers.conferences().restart());
    pupil.advanceClock(10s);
    EXPECT_EVENTUALLY(conference().memberCount() == 1 || (pupil.advanceClock(5s), false));
    EXPECT_TRUE(pupil.has("middleGroup"));
    EXPECT_TRUE(pupil.shows("Before the fault", "chatContainer/history"));
}

// A link that comes back draws a node id far ahead of the clock, so a pupil who then comes in from another computer
// has the lower id, and her first login learns of the second only as its row goes. She is told the real reason.
TEST_F(DesktopClass, AnEarlierLoginWhoseLinkCameBackHearsOfTheLaterOneAndNotOfARemoval)
{
    setTextLocale("en_US");
    const DesktopLaunch doras{
        .role = "normal", .userName = "Dora", .backUrl = "https://school.example/timetable", .userId = "7001"};
    Client& host = enterDesktop("host", "Teacher");
    Client& first = enterAndComeBackOnce(doras, 2);

    comeInAgainAndPutOut(first, doras);
    EXPECT_EVENTUALLY(host.shows("Dora", "userListView"));
}

// An account that comes in again from another computer goes on in the class: the window it leaves says it has left,
// not that the class is over, also for a host whose later login has taken the role from it on the way in, whatever
// the role, the edition or the language.
TEST_F(DesktopClass, ALoginPutOutByItsOwnLaterLoginIsToldItHasLeftAndNotThatTheClassIsOver)
{
    struct Case {
        const char* role;
        const char* customer;
        bool english;
        bool deviceGuide;
    };
    for (const auto& [role, customer, english, deviceGuide] :
         {Case{"host", "classic", true, true}, Case{"normal", "oskarel", false, true},
          Case{"assistant", "zendry", false, false}, Case{"invisible", "", true, true}}) {
        SCOPED_TRACE(std::string(role) + " " + customer);
        setTextLocale(english ? "en_US" : "zh_CN");
        const DesktopLaunch launch{.role = role,
                                   .userName = "Sam",
                                   .customer = customer,
                                   .english = english,
                                   .backUrl = "https://school.example/timetable",
                                   .userId = "7002"};
        const auto enter = [&]() -> Client& {
            Client& client = desktop(launch, {english ? "--language=en_US" : "--language=zh_CN"}, false);
            client.waitFor("middleGroup");
            if (deviceGuide)
                client.skipDeviceGuide();
            return client;
        };
        Client& first = enter();
        Client& again = enter();
        ASSERT_EVENTUALLY(first.shows(localized("LoginOther"), "Alert"));
        first.tap("Alert/ok");
        first.waitFor("RCClassOverConfirm");
        EXPECT_TRUE(first.shows(localized("exitClassSucceed"), "RCClassOverConfirm"));
        EXPECT_FALSE(first.shows(localized("classPromptOver")));
        EXPECT_TRUE(again.has("middleGroup"));
        closeDesktops();
        EXPECT_EVENTUALLY(conference().memberCount() == 0);
    }
    setTextLocale("en_US");
}

// The same for a host, whose first login steps down as the second takes the role, and so changes its row once more
// before it goes: that change must not put the second out as well, which would leave the class without its teacher.
TEST_F(DesktopClass, AHostWhoComesInAgainAfterHisLinkCameBackStaysTheHost)
{
    setTextLocale("en_US");
    const DesktopLaunch teachers{
        .role = "host", .userName = "Teacher", .backUrl = "https://school.example/timetable", .userId = "7000"};
    Client* pupil = nullptr;
    Client& first = enterAndComeBackOnce(teachers, 2, [&] { pupil = &enterDesktop("normal", "Dora"); });
    EXPECT_EVENTUALLY(pupil->shows("Teacher (host)", "userListView"));

    Client& again = enterInEnglish(teachers);
    EXPECT_EVENTUALLY(first.shows(localized("LoginOther"), "Alert"));
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    for (int i = 0; i < 3; ++i)
        again.advanceClock(1s);
    EXPECT_FALSE(again.shows(localized("LoginOther"))) << "the later login stays";
    EXPECT_TRUE(again.has("middleGroup"));
    EXPECT_EVENTUALLY(pupil->shows("Teacher (host)", "userListView"));
}

// A teacher's or a pupil's link is lost, she opens the class on another computer, and then the first one's link comes
// back: that one came in last, so the other leaves and says why, and the class sees her once, in the role she had.
TEST_F(DesktopClass, ALoginWhoseLinkComesBackAfterASecondOneWasOpenedPutsTheSecondOut)
{
    setTextLocale("en_US");
    Client& watcher = enterDesktop("normal", "Pia");
    std::vector<std::unique_ptr<TcpRelay>> lines;
    const auto rowsOf = [&](const QString& name) {
        return watcher.texts("userListView/row/userName").filter(QRegularExpression("^" + name + "\\b"));
    };
    for (const auto& [role, name, userId, row] :
         {std::tuple{"normal", "Dora", "7001", "Dora"}, std::tuple{"host", "Teacher", "7000", "Teacher (host)"}}) {
        SCOPED_TRACE(role);
        const int others = conference().memberCount();
        const DesktopLaunch launch{
            .role = role, .userName = name, .backUrl = "https://school.example/timetable", .userId = userId};
        TcpRelay& firstLine = *lines.emplace_back(std::make_unique<TcpRelay>(servers.conferences().port()));
        demoClass().setParameter("serverPort", QString::number(firstLine.port()));
        Client& first = enterInEnglish(launch);
        demoClass().parameters.pop_back();
        EXPECT_EVENTUALLY(conference().memberCount() == others + 1);
        firstLine.setRefusing(true);
        firstLine.cut();
        EXPECT_EVENTUALLY(conference().memberCount() == others);

        Client& second = enterInEnglish(launch);
        EXPECT_EVENTUALLY(watcher.shows(row, "userListView"));
        firstLine.setRefusing(false);
        EXPECT_EVENTUALLY(second.shows(localized("LoginOther"), "Alert") || (first.advanceClock(5s), false));
        EXPECT_FALSE(second.has("middleGroup"));
        EXPECT_EVENTUALLY(conference().memberCount() == others + 1);
        for (int i = 0; i < 3; ++i)
            first.advanceClock(1s);
        EXPECT_FALSE(first.shows(localized("LoginOther"))) << "the login that came back last stays";
        EXPECT_TRUE(first.has("middleGroup"));
        EXPECT_EVENTUALLY(rowsOf(name).size() == 1) << rowsOf(name).join(", ").toStdString();
        EXPECT_TRUE(watcher.shows(row, "userListView"));
        EXPECT_EQ(conference().memberCount(), others + 1);
    }
}

// The same with the teacher's phone, whose link comes back after she has opened the class on a computer: the pupils'
// list names one teacher, the host, on the phone.
TEST_F(DesktopClass, ATeachersPhoneWhoseLinkComesBackPutsOutTheComputerSheOpenedMeanwhile)
{
    setTextLocale("en_US");
    Member& pupil = enterPupil("Pia");
    pupil.tap("userTab");
    TcpRelay phonesLine(servers.conferences().port());
    demoClass().setParameter("serverPort", QString::number(phonesLine.port()));
    QStringList link = servers.portal().link(UserType::Host, "Teacher").split(',');
    link[3] = "7100";
    Member phone(servers, {link.join(',')});
    phone.arrive();
    demoClass().parameters.pop_back();
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    phonesLine.setRefusing(true);
    phonesLine.cut();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);

    Client& computer = enterInEnglish(
        {.role = "host", .userName = "Teacher", .backUrl = "https://school.example/timetable", .userId = "7100"});
    EXPECT_EVENTUALLY(pupil.texts("row") == (QStringList{"Teacher(host)", "Pia(me)"}));
    phonesLine.setRefusing(false);
    EXPECT_EVENTUALLY(computer.shows(localized("LoginOther"), "Alert") || (phone.advanceClock(5s), false));
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    for (int i = 0; i < 3; ++i)
        phone.advanceClock(1s);
    EXPECT_TRUE(phone.isInClass());
    EXPECT_FALSE(phone.shows(localized("LoginOther")));
    settle(2s);
    EXPECT_EQ(pupil.texts("row"), (QStringList{"Teacher(host)", "Pia(me)"}));
    phone.tap("userTab");
    EXPECT_EVENTUALLY(phone.texts("row") == (QStringList{"Teacher(me)(host)", "Pia"}))
        << phone.texts("row").join(", ").toStdString();
}

// An observer who opens the class again, on another computer or in a second window on this one, is one user twice:
// the earlier window leaves and says why, where it would otherwise stay in the class unseen, with its sound on.
TEST_F(DesktopClass, AnObserverWhoComesInAgainPutsOutTheEarlierLogin)
{
    setTextLocale("en_US");
    const DesktopLaunch observers{
        .role = "invisible", .userName = "Observer", .backUrl = "https://school.example/timetable", .userId = "7002"};
    Client& host = enterDesktop("host", "Teacher");
    Client& first = enterInEnglish(observers);
    EXPECT_EVENTUALLY(conference().memberCount() == 2);

    Client& again = comeInAgainAndPutOut(first, observers);
    EXPECT_FALSE(again.shows(localized("LoginOther")));
    EXPECT_FALSE(host.shows("Observer", "userListView"));
}

TEST_F(DesktopClass, TheRecordPlayerAndTheInvisibleRoleNeedTheirOwnWay)
{
    // An invisible user is refused without a verified launch.
    setTextLocale("en_US");
    Client& observer = desktop({.role = "invisible", .userName = "Observer", .passwordVerified = false});
    observer.tap("conformButton");
    EXPECT_EVENTUALLY(observer.shows(localized("EnterAttendeePasswordAgain")));
    EXPECT_EQ(conference().memberCount(), 0);
}

// A pad fits a photo to its screen, which is larger than a desktop's document area. The desktops fit it to theirs,
// whether they came before or after it was shared, however often the pad turns, until the teacher zooms.
TEST_F(DesktopClass, DesktopsFitTheWholePhotoThatAPadShares)
{
    const auto isWhole = [](Client& pupil) {
        return pupil.bounds("pages").adjusted(-1, -1, 1, 1).contains(pupil.bounds("page1")) &&
               pupil.bounds("page1").width() > pupil.bounds("pages").width() * 0.6;
    };
    Member& host = enterHost({"--device=pad", "--language=zh_CN"});
    Client& early = enterDesktop("normal", "Dora");
    host.willChooseFile(writeScratchFile("leaf.jpg", pictureFile(0x00C000, {3000, 2000}, "JPEG")));
    host.openSharingList();
    host.tap("upPicBtn");
    host.finishEffects();
    host.tap("selectImgBtn");
    host.finishEffects();
    ASSERT_EVENTUALLY(pageOf(host) == 1 && pageOf(early) == 1);
    ASSERT_GT(host.bounds("page1").width(), early.bounds("pages").width());

    for (int turn = 1; turn <= 2; ++turn) {
        const double height = host.bounds("pages").height();
        host.tap("switchScreen");
        ASSERT_EVENTUALLY(host.bounds("pages").height() != height) << "turn " << turn;
        host.finishEffects();
        settle(500ms);
        EXPECT_TRUE(isWhole(early)) << "after turn " << turn << " the page is " << early.bounds("page1").width()
                                    << " wide";
    }

    Client& late = desktop({.role = "normal", .userName = "Eli"}, {"--language=en_US"}, false);
    late.waitFor("middleGroup");
    late.skipDeviceGuide();
    ASSERT_EVENTUALLY(pageOf(late) == 1);
    settle(500ms);
    EXPECT_TRUE(isWhole(late)) << "the page is " << late.bounds("page1").width() << " wide";
    late.screenshot("photo-from-pad");

    // The teacher's own zoom is the class's.
    const double fitted = early.bounds("page1").width();
    ASSERT_TRUE(host.property("RCMenuBarMobile", "open").toBool());
    host.tap("calloutMenu");
    host.pinch("pages", 1.5);
    EXPECT_EVENTUALLY(early.bounds("page1").width() > fitted * 1.2);
}

// The teacher fits the page for the class, and a pupil on a phone, made presenter, turns the pages: the class keeps the
// teacher's fit. Once the teacher zooms instead, the phone's turns fit the page to each desktop, not to its zoom.
TEST_F(DesktopClass, APhonePresenterTurnsPagesAndTheClassKeepsTheFitThatTheTeacherChose)
{
    const auto lit = [](Client& desktop, const char* toggle) {
        return desktop.property(QString("toolGroup/") + toggle, "selected").toBool();
    };
    const auto isWhole = [](Client& desktop, const QString& page) {
        return desktop.bounds("pages").adjusted(-1, -1, 1, 1).contains(desktop.bounds(page));
    };
    Client& host = desktop({.role = "host", .userName = "Teacher"}, {"--language=zh_CN"});
    host.waitFor("middleGroup");
    host.skipDeviceGuide();
    Client& pupil = enterInEnglish({.role = "normal", .userName = "Dora"});
    Member& paul = enter(UserType::Presenter, "Paul", {"--language=en_US"});
    host.willChooseFile(writeScratchFile("Shapes.pdf", pdfFile(3)));
    host.tap("docshare");
    ASSERT_EVENTUALLY(pageOf(host) == 1 && pageOf(pupil) == 1 && pageOf(paul) == 1);
    host.tap("fitHeight");
    ASSERT_EVENTUALLY(lit(pupil, "fitHeight") && isWhole(pupil, "page1"));

    ASSERT_TRUE(paul.property("RCMenuBarMobile", "open").toBool());
    paul.tap("calloutMenu");
    paul.swipeLeft("pages");
    ASSERT_EVENTUALLY(pageOf(pupil) == 2 && pageOf(host) == 2);
    // The turn and the position that it moves to come as two states, the later one 10 ms after the turn.
    settle(500ms);
    for (Client* desktop : {&host, &pupil}) {
        EXPECT_TRUE(lit(*desktop, "fitHeight") && !lit(*desktop, "fitWidth"));
        EXPECT_TRUE(isWhole(*desktop, "page2"))
            << "the page is " << desktop->bounds("page2").height() << " high in " << desktop->bounds("pages").height();
    }

    host.tap("scaleUp");
    ASSERT_EVENTUALLY(!isWhole(pupil, "page2"));
    paul.swipeLeft("pages");
    ASSERT_EVENTUALLY(pageOf(pupil) == 3);
    EXPECT_EVENTUALLY(std::abs(pupil.bounds("page3").width() - pupil.bounds("pages").width()) < 2)
        << "the page is " << pupil.bounds("page3").width() << " wide in " << pupil.bounds("pages").width();
}

} // namespace
} // namespace mirvala::test
