/*
 * Starts clients against local servers and checks the class list, the settings and the resources
 * from outside, by object names. A test first sets what the portal will answer on a path, then
 * starts or taps the client, and at times reads the portal's log of requests to see what was
 * asked. A client usually goes to the portal of the servers it is given; with Client::StoredPortal
 * the settings kept in its data folder decide. Stopping the portal, or answering with broken text,
 * stands for a failing network.
 */
#include "support/MediaPeers.h"
#include "support/ui/Client.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <chrono>

namespace mirvala::test {
namespace {

constexpr char LIST[] = "/qz/meeting/getLiveList.do";

class ClassList : public testing::Test {
protected:
    // The body is copied into the handler, so it may be a temporary. A second call for the same
    // path replaces the answer for later requests.
    void answer(const QString& path, const QByteArray& body)
    {
        portal.route(path, [body](const HttpRequest&) { return HttpReply{200, body}; });
    }

    LocalServers servers;
    HttpServer& portal = servers.portal().http();
};

TEST_F(ClassList, ShowsTheClassesInOrderOfTheirStartOnEveryDevice)
{
    // A plain red picture under the name that the second class asks for: its colour tells that the
    // row shows what the portal sent. Rows count from 0, so this is classRow#1.
    QBuffer picture;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(&picture, "PNG");
    answer("/Classimg/02.jpg", picture.data());

    for (const auto& [device, language, live] :
         {std::tuple("phone", "en_US", "Live now"), {"pad", "zh_CN", "正在上课"}, {"iphone", "zh_CN", "正在上课"}}) {
        Client client(servers, {"--device", device, "--language", language});
        client.waitFor("classRow#3");
        EXPECT_EQ(client.texts("classRow/name"), QStringList({"Geometry: Triangles", "唐诗欣赏 Tang Poetry",
                                                              "Science Club: Light", "World History: The Silk Road"}));
        EXPECT_EQ(client.texts("classList").filter(live).size(), 2);
        EXPECT_EVENTUALLY(client.grab("classRow#1/picture").pixelColor(20, 20) == Qt::red);
        client.screenshot(QString("class-list-%1").arg(device));
    }
    // The first request is the one from "phone", which must therefore stay first in the loop.
    EXPECT_EQ(portal.requests(LIST).first().body, "key=&device=Android%20Linux&domain=demo");
}

TEST_F(ClassList, RefreshesOnlyWhenPulledFarEnough)
{
    Client client(servers);
    client.waitFor("classRow");
    // The portal's list is emptied only after the first load, so a refresh that goes through shows
    // as an empty list.
    servers.portal().classes().clear();
    const auto pull = [&](const QList<QPointF>& points, Pointer pointer = Pointer::Mouse) {
        // A pull starts only when the list is at rest at its top, or the movement left from the
        // last one would spoil it.
        ASSERT_EVENTUALLY(client.property("classList", "moving") == false &&
                          client.property("classList", "contentY") == 0);
        client.drag("classList", points, pointer);
    };

    pull({{0.5, 0.05}, {0.5, 0.2}});
    // This pull goes far enough but comes back before it is let go, so it must not count either;
    // the one request is the first load's.
    pull({{0.5, 0.05}, {0.5, 0.6}, {0.5, 0.15}});
    EXPECT_EQ(portal.requests(LIST).size(), 1);

    pull({{0.5, 0.05}, {0.5, 0.6}}, Pointer::Finger);
    client.waitFor("emptyList");
    client.screenshot("class-list-empty");
    // The null ends the list: an entry with only a name gets a row when it stands alone, as in the
    // retry test, so it is its place after the null that keeps "Never" out.
    answer(LIST, R"([{"meetingName":"<b>New</b>","meetingNumber":7,"status":"2"},null,{"meetingName":"Never"}])");
    pull({{0.5, 0.05}, {0.5, 0.6}});
    ASSERT_EVENTUALLY(client.texts("classRow/name") == QStringList{"<b>New</b>"});
}

// The start-up benchmark times the list so; the tests keep it honest, since no test run times it.
TEST_F(ClassList, TellsWhenAFrameFirstShowedIt)
{
    // The client's time is compared with this one, so both must be milliseconds of the steady
    // clock.
    const auto now = [] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    double answered = 0;
    portal.route(LIST, [&](const HttpRequest&) {
        answered = now();
        return HttpReply{200, R"([{"meetingName":"New","meetingNumber":7,"status":"2"}])"};
    });
    Client client(servers, {"--watch-first-frame=classRow"});
    const double shown = client.firstFrame();
    EXPECT_TRUE(client.has("classRow"));
    EXPECT_GT(answered, 0);
    // The frame has to fall between the portal's answer and the present, which rules out a frame
    // drawn before the row had its data.
    EXPECT_GT(shown, answered);
    EXPECT_LT(shown, now());

    Client unwatched(servers);
    EXPECT_THROW(unwatched.firstFrame(), std::runtime_error);
}

// The keys move the list rather than the selection, so "up" selects the next row.
TEST_F(ClassList, TheArrowKeysMoveTheSelectionWithinTheList)
{
    Client client(servers);
    client.waitFor("classRow#3");
    const auto press = [&](const char* key, int times) {
        for (int i = 0; i < times; ++i)
            client.call("key", {{"key", key}});
        return client.property("classList", "currentIndex").toInt();
    };
    // Nothing is selected at first, so the index is -1 and Down leaves it there. Two times Up give
    // 0 and 1, three more 2, 3 and 3 again, and four times Down 2, 1, 0 and -1.
    EXPECT_EQ(press("Down", 1), -1);
    EXPECT_EQ(press("Up", 2), 1);
    EXPECT_EQ(press("Up", 3), 3) << "up on the last row does nothing";
    EXPECT_EQ(press("Left", 1), 3);
    EXPECT_EQ(press("Down", 4), -1) << "down on the first row clears the selection";
}

TEST_F(ClassList, OffersARetryWhileThePortalIsDownOrTalksNonsense)
{
    portal.stop();
    Client client(servers);
    client.waitFor("retry");
    client.screenshot("class-list-offline");

    ASSERT_TRUE(portal.listen(portal.port()));
    answer(LIST, "<html>Maintenance</html>");
    client.tap("retry");
    // The button is still there from the first failure, so the request count is what shows that
    // the nonsense was fetched. It is 1 because the stopped portal logged nothing.
    ASSERT_EVENTUALLY(portal.requests(LIST).size() == 1 && client.has("retry"));
    answer(LIST, R"([{"meetingName":"Back again"}])");
    client.tap("retry");
    EXPECT_EVENTUALLY(client.shows("Back again"));
}

TEST_F(ClassList, ADemandedUpdateOpensTheDownloadAndQuits)
{
    // A path with or without a leading slash is taken from the portal's root; a full address is
    // opened as it is, with scheme and host in lower case.
    const std::tuple<QString, QString, QString> cases[] = {
        {"phone", "/app.apk", portal.url("/app.apk").toString()},
        {"phone", "app/new.apk", portal.url("/app/new.apk").toString()},
        {"phone", "https://school.example/app.apk", "https://school.example/app.apk"},
        {"phone", "HTTP://School.example/app.apk", "http://school.example/app.apk"},
        {"iphone", "https://store.example/app", "https://store.example/app"},
    };
    for (const auto& [device, given, opened] : cases) {
        answer(
            "/qz/get_app_version.do",
            QString(
                "<v><%1_app_must_version>2.10.7</%1_app_must_version><%1_app_download_url>%2</%1_app_download_url></v>")
                .arg(device == "phone" ? "android" : "ios", given)
                .toUtf8());
        // The first request for the version fails, so the client must ask again to learn of the
        // update.
        portal.failNext("/qz/get_app_version.do");
        Client client(servers, {"--device", device});
        ASSERT_EVENTUALLY(client.openedLinks() == QStringList{opened});
        EXPECT_EVENTUALLY(client.askedToQuit());
    }
}

TEST_F(ClassList, SettingsSurviveARestartAndTheSiteChoosesThePortal)
{
    // A second portal with a class of its own, so that the row "Rehearsal" tells which portal
    // answered.
    LocalServers testSite;
    testSite.portal().classes() = {{.number = "1", .name = "Rehearsal"}};
    const QStringList options{
        "--data", scratchPath("kept"), "--settings",
        servers.settingsFile(QString("[portal]\ntestDomains = trial\ntestPort = %1").arg(testSite.ports().portal))};
    {
        // The block ends the first client before the next starts on the same data folder.
        Client client(servers, options, Client::StoredPortal);
        client.tap("setting");
        client.type("usernametext", "Discarded");
        // Swiping the screen away drops what was typed; only "modify" keeps it.
        client.swipeRight("SettingView");
        client.tap("setting");
        EXPECT_FALSE(client.shows("Discarded"));
        // The address has no effect, because the site "trial" is one of the testDomains and leads
        // to testPort on its own.
        client.type("addr_text", "ignored.example");
        client.type("domain_text", "trial");
        client.type("usernametext", "安娜");
        client.screenshot("settings");
        client.tap("modify");
        client.waitFor("classRow:Rehearsal");
    }

    Client restarted(servers, options, Client::StoredPortal);
    restarted.tap("classRow:Rehearsal");
    EXPECT_EQ(restarted.property("usernametext", "text"), "安娜");

    // The same folder without StoredPortal: the portal given at the start wins over the one
    // stored.
    Client withExplicitPortal(servers, options);
    withExplicitPortal.waitFor("classRow:Geometry");
}

// An IPv6 portal's own colons would otherwise run into the port's.
TEST_F(ClassList, SettingsShowAnIPv6PortalApartFromItsPort)
{
    const QString folder = scratchPath("ipv6");
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath("settings.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"portalAddress": "fd00::5", "portalPort": "8080"})");
    file.close();

    Client client(servers, {"--data", folder}, Client::StoredPortal);
    client.tap("setting");
    EXPECT_EVENTUALLY(client.property("addr_text", "text") == "[fd00::5]:8080");
}

// The file that the earlier program wrote, byte for byte, is what an updated one finds: its portal, site and name.
TEST_F(ClassList, SettingsInTheFileOfAnEarlierStartAreRead)
{
    LocalServers stored;
    stored.portal().classes() = {{.number = "1", .name = "Rehearsal"}};
    const QString folder = scratchPath("earlier");
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath("settings.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString(R"({
    "portalAddress": "127.0.0.1",
    "portalPort": "%1",
    "siteDomain": "earlier",
    "userName": "小明 Phone"
}
)")
                   .arg(stored.ports().portal)
                   .toUtf8());
    file.close();

    // The fixture's own portal runs too, so only a client that read the file finds "Rehearsal" and
    // asks the other portal with domain=earlier.
    Client client(servers, {"--data", folder}, Client::StoredPortal);
    client.tap("classRow:Rehearsal");
    EXPECT_EQ(client.property("usernametext", "text"), "小明 Phone");
    EXPECT_EQ(stored.portal().http().requests(LIST).first().body, "key=&device=Android%20Linux&domain=earlier");
}

// Storage that takes no file: the settings screen goes back as after any save, so it must say that nothing was kept.
TEST_F(ClassList, SettingsThatCannotBeStoredSaySo)
{
    // Two ways to make saving fail: a data folder that would have to lie inside a file, and a
    // settings.json that is itself a folder. The third folder takes the file and must bring no
    // message.
    const QString file = scratchPath("a-file");
    QFile(file).open(QIODevice::WriteOnly);
    const QString settingsAFolder = scratchPath("settings-a-folder");
    QDir().mkpath(settingsAFolder + "/settings.json");
    const QString writable = scratchPath("writable");

    for (const auto& [data, language, shown] :
         {std::tuple(file + "/data", "en_US", true), {settingsAFolder, "zh_CN", true}, {writable, "en_US", false}}) {
        SCOPED_TRACE(data.toStdString());
        Client client(servers, {"--data", data, "--language", language}, Client::StoredPortal);
        client.tap("setting");
        client.type("usernametext", "Anna");
        client.tap("modify");
        // The list comes back in all three cases; waiting for it also keeps the check for no
        // message from running too early.
        client.waitFor("classRow:Geometry");
        const QString message = language == QString("en_US")
                                    ? "The settings could not be saved. The device's storage may be full."
                                    : "设置未能保存，存储空间可能已满。";
        if (shown)
            EXPECT_EVENTUALLY(client.shows(message));
        else
            EXPECT_FALSE(client.shows(message));
    }
}

TEST_F(ClassList, TheResourcesTellAnEmptyListFromAPortalThatIsDown)
{
    {
        Client client(servers);
        client.tap("resourceTab");
        EXPECT_EVENTUALLY(client.shows("There is nothing here yet."));
        EXPECT_EQ(client.property("ResourceList/loading", "picture"), "main/resources");
    }
    portal.stop();
    Client client(servers);
    client.tap("resourceTab");
    EXPECT_EVENTUALLY(client.shows("Cannot connect. Please check your network."));
    EXPECT_EQ(client.property("ResourceList/loading", "picture"), "main/noNetwork");
}

// A school's filter answers with a page of its own, well-formed or not: no list, neither an empty one nor one of
// the page's parts.
TEST_F(ClassList, AFiltersPageInPlaceOfTheResourcesIsANetworkThatFails)
{
    // The first page is well-formed, the second leaves br open and writes HTML in capitals, so
    // neither a strict nor a lenient reader may find a list in them.
    for (const QByteArray page : {"<html><head><title>Blocked</title></head><body>Not here.</body></html>",
                                  "<!DOCTYPE html><HTML><body>Sign in<br>to the school network</body></HTML>"}) {
        SCOPED_TRACE(page.toStdString());
        answer("/qz/meeting/getMediaList.do", page);
        Client client(servers);
        client.tap("resourceTab");
        EXPECT_EVENTUALLY(client.shows("Cannot connect. Please check your network."));
        EXPECT_EQ(client.property("ResourceList/loading", "picture"), "main/noNetwork");
    }
}

// A list cut off on its way, or bytes that only begin like one, may have held resources: saying that there are none
// would be a guess. A plain text is an answer without resources.
TEST_F(ClassList, AResourceListThatCannotBeReadIsNoEmptyList)
{
    // The first answer breaks off after a full title and type, so what was read until then must
    // not pass for a list.
    const struct {
        QByteArray answer;
        const char* shown;
        const char* picture;
    } cases[] = {
        {"<r><i><title>Films</title><type>videoFilesLink</type><link>http://127.0.0.1:1/fi",
         "Cannot connect. Please check your network.", "main/noNetwork"},
        {"<\x01\x02 garbage {{", "Cannot connect. Please check your network.", "main/noNetwork"},
        {"nothing today", "There is nothing here yet.", "main/resources"},
    };
    for (const auto& [answerText, shown, picture] : cases) {
        SCOPED_TRACE(answerText.toStdString());
        answer("/qz/meeting/getMediaList.do", answerText);
        Client client(servers);
        client.tap("resourceTab");
        EXPECT_EVENTUALLY(client.shows(shown));
        EXPECT_EQ(client.property("ResourceList/loading", "picture"), picture);
    }
}

TEST_F(ClassList, ARecordingThatThePortalRefusesSaysSo)
{
    answer("/qz/meeting/getMediaList.do", "<r><i><title>Replays</title><type>recordFilesLink</type><link>" +
                                              portal.url("/replays").toEncoded() + "</link></i></r>");
    // Monday's entry carries only a title, with no number or address to play.
    answer("/replays", "<r><i><title>Monday</title></i></r>");

    Client client(servers);
    client.tap("resourceTab");
    client.tap("resourceRow:Replays");
    client.tap("resourceRow:Monday");
    EXPECT_EVENTUALLY(client.shows("There is no class with this number."));
}

TEST_F(ClassList, AResourceListThatCannotBeReachedSaysSo)
{
    // Nothing is expected to listen on port 1 of this machine, so opening Films fails while the
    // list of resources itself loads.
    answer("/qz/meeting/getMediaList.do",
           "<r><i><title>Films</title><type>videoFilesLink</type><link>http://127.0.0.1:1/films</link></i></r>");
    Client client(servers);
    client.tap("resourceTab");
    client.tap("resourceRow:Films");
    client.waitFor("ResourceSubView/loading:Cannot connect");
    client.swipeRight("ResourceSubView");
    client.waitFor("LiveListView");
}

TEST_F(ClassList, PlaysAVideoFromTheResourcesAndPausesWithoutWifi)
{
    const QString video = makeMediaFile("lesson.mp4", 60);
    portal.route("/lesson.mp4", [&](const HttpRequest&) { return HttpReply::file(video); });
    answer("/qz/meeting/getMediaList.do", "<r><i><title>Films</title><type>videoFilesLink</type><link>" +
                                              portal.url("/films").toEncoded() + "</link></i></r>");
    answer("/films",
           "<r><i><title>Song</title><type>audio</type></i><i><title>Lesson</title><type>video</type><stream>" +
               portal.url("/lesson.mp4").toEncoded() + "</stream></i></r>");

    Client client(servers, {"--device", "iphone"});
    client.tap("resourceTab");
    client.tap("resourceRow:Films");
    client.waitFor("resourceRow:Lesson");
    // Entries of type audio are left out; the wait for "Lesson" makes sure that the list has come
    // first.
    EXPECT_FALSE(client.shows("Song"));
    client.tap("resourceRow:Lesson");
    ASSERT_EVENTUALLY(client.hears(880));
    client.screenshot("video-screen");

    client.setWifi(false);
    // These three seconds both hide the title bar and let the loss of Wi-Fi be noticed.
    client.advanceClock(3s);
    EXPECT_FALSE(client.has("title_group"));
    client.waitFor("noticeArea");
    client.screenshot("wifi-notice");
    EXPECT_EVENTUALLY(!client.hears(880));
    client.setWifi(true);
    client.advanceClock(3s);
    EXPECT_EVENTUALLY(client.hears(880) && !client.has("noticeArea"));

    // Put away while Wi-Fi is still gone, the notice ends the watch: the film goes on over what link is left.
    client.setWifi(false);
    client.advanceClock(3s);
    client.waitFor("noticeArea");
    EXPECT_EVENTUALLY(!client.hears(880));
    client.tap("cancel");
    EXPECT_EVENTUALLY(client.hears(880) && !client.has("noticeArea"));
    client.setWifi(true);

    // A tap brings the bar back for three seconds, and a second tap does not postpone its going.
    client.tap("video_group");
    EXPECT_TRUE(client.has("title_group"));
    client.advanceClock(2s);
    // The second tap comes two seconds after the first. If it started the time anew, the bar would
    // still be there one second later.
    client.tap("video_group");
    client.advanceClock(1s);
    EXPECT_FALSE(client.has("title_group"));
    client.tap("video_group");
    client.tap("back");
    EXPECT_EVENTUALLY(client.has("resourceRow:Lesson") && !client.hears(880));
}

} // namespace
} // namespace mirvala::test
