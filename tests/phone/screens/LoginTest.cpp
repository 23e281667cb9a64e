#include "classroom/dialogs/windows/RCInviting.h"
#include "foundation/Config.h"
#include "phone/screens/ClassEntry.h"
#include "phone/screens/MeetingFetch.h"
#include "support/TcpRelay.h"
#include "support/ui/Lesson.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>

namespace mirvala::test {
namespace {

// Paths by which the tests count portal requests, make them fail or swap the answer. They must
// match what the client asks for, or the planned failures would touch nothing.
constexpr char MEETING[] = "/qz/meeting/getMeetingJson.do";
constexpr char PARAMETERS[] = "/qz/meeting/getMeetingParam.do";

// Turns the text into a QR picture and hands the file to the client as what its camera sees. Each
// call overwrites the same code.png, so only the latest code can be held up.
void holdUpQrCode(Client& client, const QString& text)
{
    const ZXing::BitMatrix code =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(8).encode(text.toStdWString(), 480, 480);
    // The size is read back from the matrix because the writer enlarges a code that does not fit
    // the 480 pixels asked for. A set bit is a dark module.
    QImage picture(code.width(), code.height(), QImage::Format_RGB32);
    for (int y = 0; y < code.height(); ++y) {
        for (int x = 0; x < code.width(); ++x)
            picture.setPixelColor(x, y, code.get(x, y) ? Qt::black : Qt::white);
    }
    picture.save(scratchPath("code.png"));
    client.call("holdUp", {{"file", scratchPath("code.png")}});
}

TEST(Login, AsksForWhatIsMissingAndKeepsWhatWasTypedAfterARefusal)
{
    LocalServers servers;
    Client client(servers);
    client.swipeLeft("classRow:Tang");
    EXPECT_EQ(client.property("meetingidtext", "text"), "100002");

    client.type("meetingidtext", "");
    client.tap("login");
    EXPECT_TRUE(client.shows("Please enter the class number") && !client.has("RCPopupWindow"));
    // A line break stands for Enter, which moves to the next field and, in the last one, submits.
    // So this types the number, a name of two blanks and no password, and then tries to join;
    // blanks do not count as a name.
    client.type("meetingidtext", "100002\n  \n\n");
    EXPECT_TRUE(client.shows("Your name cannot be empty."));
    client.screenshot("login");
    // Both refusals came from the client itself: neither the empty number nor the blank name
    // caused a request.
    EXPECT_TRUE(servers.portal().http().requests(MEETING).isEmpty());

    // No field is named here, so the text goes where the focus is. The line works only if the
    // refusal left the focus in the name field.
    client.typeText("Anna\nguess-4711\n");
    ASSERT_EVENTUALLY(client.shows("The class password is wrong."));
    // The request carries the number, but neither the typed name, for which "mobile" stands, nor
    // the password.
    EXPECT_EQ(servers.portal().http().requests(MEETING).last().body,
              "meeting.status=true&meeting.meetingNumber=100002&userName=mobile&userRole=normal");
    // The field still holds the password after the refusal, while the screen shows it masked and
    // the log leaves it out.
    EXPECT_EQ(client.property("roomPWtext", "text"), "guess-4711");
    EXPECT_FALSE(client.shows("guess-4711") || client.log().contains("guess-4711"));

    // "save" starts ticked, so the refused try above has already stored Anna. This tap unticks it,
    // and the next try, refused as well, must not put Forgotten in her place when the login opens
    // for another class.
    client.tap("save");
    client.type("meetingidtext", "555\n Forgotten\n\n");
    ASSERT_EVENTUALLY(client.shows("There is no class with this number."));
    client.back();
    client.tap("classRow:Geometry");
    EXPECT_EQ(client.property("usernametext", "text"), "Anna");
}

// Unticking "remember" holds for the next try too: the refusal brings the screen back as it was left.
TEST(Login, ANameThatIsNotToBeRememberedIsNotStoredOnTheNextTry)
{
    LocalServers servers;
    Client client(servers);
    client.swipeLeft("classRow:Tang");
    client.tap("save");
    client.type("usernametext", "Anna\nguess-4711\n");
    ASSERT_EVENTUALLY(client.shows("The class password is wrong."));
    EXPECT_EQ(client.property("save", "selected"), false);

    // The first toast has to be gone before the second try, or the wait for the same words would
    // be met by the old one.
    client.advanceClock(3s);
    ASSERT_EVENTUALLY(!client.shows("The class password is wrong."));
    client.tap("login");
    ASSERT_EVENTUALLY(client.shows("The class password is wrong."));
    client.back();
    client.tap("classRow:Geometry");
    EXPECT_EQ(client.property("usernametext", "text"), "");
}

// A school's pad passes to the next pupil when a class is over. The class number and the name come back for whoever
// takes it, the room password does not; a look at a class code before joining keeps it, as a refused try does.
TEST(Login, APasswordThatEnteredTheClassIsNotOfferedToWhoeverTakesThePadNext)
{
    LocalServers servers;
    Member pupil(servers);
    pupil.swipeLeft("classRow:Tang");
    // Without a line break at the end the form is filled in but not sent, which leaves time to
    // look at the scanner first.
    pupil.type("usernametext", "Anna\n1234");
    pupil.tap("scan");
    pupil.waitFor("viewfinder");
    pupil.back();
    pupil.waitFor("roomPWtext");
    EXPECT_EQ(pupil.property("roomPWtext", "text"), "1234");

    pupil.tap("login");
    pupil.arrive();
    pupil.leave();
    pupil.waitFor("roomPWtext");
    EXPECT_EQ(pupil.property("meetingidtext", "text"), "100002");
    EXPECT_EQ(pupil.property("usernametext", "text"), "Anna");
    EXPECT_EQ(pupil.property("roomPWtext", "text"), "");
    EXPECT_FALSE(pupil.has("RCPopupWindow"));

    // Nor does it come back with the next showing of the screen.
    pupil.tap("scan");
    pupil.waitFor("viewfinder");
    pupil.back();
    pupil.waitFor("roomPWtext");
    EXPECT_EQ(pupil.property("roomPWtext", "text"), "");
    // A field can look empty while the old password is still kept behind it. The refusal shows
    // that this try really went without 1234.
    pupil.tap("login");
    ASSERT_EVENTUALLY(pupil.shows("The class password is wrong."));
}

// A class can also end for her when her link is lost and the class refuses her on the way back: she is told so, and
// the room password that had let her in is not left for whoever takes the pad next either.
TEST(Login, APasswordIsNotOfferedAfterTheClassRefusedTheWayBackFromALostLink)
{
    LocalServers servers;
    PortalClass& poetry = *servers.portal().find("100002");
    HostedConference& conference = servers.conferences().conference(poetry.number);
    // With one place, Anna fills the class, and whoever takes that place while she is cut off
    // makes it refuse her.
    conference.capacity = 1;
    // Anna reaches the conference through this relay, because the serverPort she is given is the
    // relay's. Her link can then be cut without touching the server.
    TcpRelay line(servers.conferences().port());
    poetry.setParameter("serverPort", QString::number(line.port()));
    Member anna(servers);
    anna.swipeLeft("classRow:Tang");
    anna.type("usernametext", "Anna\n1234");
    anna.tap("login");
    anna.arrive();
    // Takes the relay's port out again, so that Pat connects directly. This relies on serverPort
    // being the last parameter; one set in between would be removed in its stead.
    poetry.parameters.pop_back();

    // Refusing comes before cutting, or Anna could reconnect at once and keep her place. The wait
    // for an empty class then makes sure that Pat finds it free.
    line.setRefusing(true);
    line.cut();
    ASSERT_EVENTUALLY(conference.memberCount() == 0);
    Member pat(servers, {servers.portal().link(UserType::Attendee, "Pat", poetry.number)});
    pat.arrive();
    // The line opens only after Pat is in, so what turns Anna away now is the full class and not
    // the network.
    line.setRefusing(false);
    // Time moves in steps of one second, for 60 at most, so that the client can act on each retry
    // before the next second passes.
    for (int second = 0; second < 60 && !anna.has("roomPWtext"); ++second)
        anna.advanceClock(1s);

    anna.waitFor("roomPWtext");
    EXPECT_TRUE(anna.shows("Could not join the class. It may be full."));
    EXPECT_EQ(anna.property("meetingidtext", "text"), "100002");
    EXPECT_EQ(anna.property("usernametext", "text"), "Anna");
    EXPECT_EQ(anna.property("roomPWtext", "text"), "");
    EXPECT_TRUE(pat.isInClass());
}

// An impatient pupil taps Join again and again: each tap replaces the toast, so one stays and it closes on time.
TEST(Login, TappingJoinAgainReplacesTheToastRatherThanStackingIt)
{
    LocalServers servers;
    Client client(servers);
    client.swipeLeft("classRow:Tang");
    client.type("usernametext", "Anna\nguess-4711\n");
    ASSERT_EVENTUALLY(client.shows("The class password is wrong."));

    client.type("usernametext", "  ");
    for (int tap = 0; tap < 3; ++tap)
        client.tap("login");
    ASSERT_EVENTUALLY(client.shows("Your name cannot be empty."));
    EXPECT_EQ(client.count("RCPopupWindow"), 1);
    EXPECT_FALSE(client.shows("The class password is wrong."));

    client.advanceClock(2500ms);
    ASSERT_EVENTUALLY(!client.has("RCPopupWindow"));
}

// A name pasted longer than the field holds is cut where the room ends, but never between the two halves of a face.
TEST(Login, APastedNameLongerThanTheFieldEndsInAWholeCharacter)
{
    LocalServers servers;
    Client client(servers);
    client.swipeLeft("classRow:Tang");
    // A face takes two UTF-16 units, so the pasted text has 5 + 30 * 2 = 65. With 27 faces it ends
    // at 59 and with 28 at 61: in a field of 60 units a plain cut would keep half of the 28th.
    const QString face = QString::fromUtf8("😀");
    client.setClipboard("Anna " + face.repeated(30));
    // Empties the field and leaves the focus in it, which the key press below needs, as it names
    // no field.
    client.type("usernametext", "");
    client.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(client.property("usernametext", "text").toString(), "Anna " + face.repeated(27));
}

TEST(Login, TakesTheNumberFromAQrCodeAndIgnoresForeignOnes)
{
    LocalServers servers;
    Client client(servers);
    client.tap("classRow:Geometry");
    client.type("usernametext", "Anna");
    // A foreign code that does contain "id=", but at its very start, without the "?" or "&" that
    // stands before it in a link.
    holdUpQrCode(client, "id=at the very start");
    client.call("plugInCameras", {{"present", false}});
    client.tap("scan");
    client.waitFor("errorView");
    // The error view stays for as long as no camera is there. Once one is plugged in, the scanner
    // finds it by itself, without another tap.
    client.advanceClock(4s);
    EXPECT_TRUE(client.has("errorView") && !client.has("viewfinder"));
    client.call("plugInCameras", {{"present", true}});
    client.advanceClock(2s);
    client.waitFor("viewfinder");
    EXPECT_FALSE(client.has("errorView"));
    // Waits until the foreign code has really been read. Otherwise the next picture could replace
    // it first, and nothing would show that it was ignored.
    ASSERT_EVENTUALLY(client.log().contains("onQrImageReadComplete"));
    client.screenshot("scan");

    // The link has "id" twice and the last one counts: 100004, not 1. Its host is not the local
    // portal, yet the number is taken.
    holdUpQrCode(client, "http://school.example/mobile/?id=1&id=100004");
    EXPECT_EQ(client.property("meetingidtext", "text"), "100004");
    EXPECT_EQ(client.property("usernametext", "text"), "Anna");
}

// The class's code as another phone's dark screen shows it, light on dark and 150 pixels wide as the frame's callout
// shows it, held a little turned in the camera's picture.
QImage classCodeOnADarkScreen(const QString& link)
{
    constexpr int SHOWN = 150;
    // Converted to RGB32 first, so that inverting works on plain colours whatever format
    // createQRCode returns.
    QImage code = createQRCode(link).scaled(SHOWN, SHOWN).convertToFormat(QImage::Format_RGB32);
    code.invertPixels();
    QImage seen(640, 640, QImage::Format_RGB32);
    seen.fill(QColor(20, 20, 20));
    QPainter painter(&seen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the middle, so the code turns about its own centre. Turned by 12
    // degrees, its 300 pixels reach about 178 to each side, well within the 320 there are.
    painter.translate(320, 320);
    painter.rotate(12);
    painter.drawImage(QRectF(-150, -150, 300, 300), code);
    // The painter has to let go of the image before it is returned, since its destructor would run
    // only after the return value is made.
    painter.end();
    return seen;
}

TEST(Login, ReadsTheClassCodeLightOnDarkAsWellAsDarkOnLight)
{
    LocalServers servers;
    Client client(servers);
    client.tap("classRow:Geometry");
    const QString link = QString("http://127.0.0.1:%1/mobile/?id=100004").arg(servers.ports().portal);
    ASSERT_TRUE(classCodeOnADarkScreen(link).save(scratchPath("dark.png")));
    client.call("holdUp", {{"file", scratchPath("dark.png")}});
    client.tap("scan");
    client.waitFor("viewfinder");
    ASSERT_EVENTUALLY(client.has("meetingidtext") && !client.has("viewfinder"));
    EXPECT_EQ(client.property("meetingidtext", "text"), "100004");
}

TEST(ClassEntry, KeepsAskingAFailingPortalAndUploadsTheErrorWithoutAnyKey)
{
    LocalServers servers;
    HttpServer& portal = servers.portal().http();
    PortalClass& lesson = *servers.portal().find(Portal::DEMO_CLASS);
    // Both keys begin with "hush", so one search at the end finds either of them in the log or the
    // uploads.
    lesson.hostKey = "hush-host";
    lesson.attendeeKey = "hush-pupil";
    portal.failNext(MEETING, 999);
    portal.failNext(PARAMETERS);
    // A lambda rather than a value, so that each look gathers the uploads that have arrived by
    // then.
    const auto uploaded = [&] {
        QString all;
        for (const HttpRequest& upload : servers.documents().http().requests("/DocSharing/logUpload"))
            all += upload.field("data");
        return all;
    };

    Client client(servers, UserType::Attendee, "Anna");
    ASSERT_EVENTUALLY(client.shows("Cannot connect"));
    client.screenshot("entry-retrying");
    client.advanceClock(5s);
    ASSERT_EVENTUALLY(uploaded().contains("ERROR: getMeetingInfo_ioErrorHandler: HTTP status 500"));

    // Zero ends the failures planned above. The parameters then fail once by their own plan and
    // are asked for again, which makes two requests.
    portal.failNext(MEETING, 0);
    ASSERT_EVENTUALLY(portal.requests(PARAMETERS).size() == 2);
    // The second field of a link is the key; the logged link shows it empty between the two
    // commas.
    EXPECT_TRUE(client.log().contains("Arguments: mirvala://100001,,Anna"));
    EXPECT_FALSE((uploaded() + client.log()).contains("hush"));
}

// A school's filter that blocks one address answers it with its own page, which is well-formed enough to read as XML.
TEST(ClassEntry, AFiltersPageIsNoClassParametersAndIsAskedPast)
{
    LocalServers servers;
    HttpServer& portal = servers.portal().http();
    portal.answerNext(
        PARAMETERS,
        {200, "<html><head><title>Blocked</title></head><body><p>Not allowed here.</p></body></html>", "text/html"});
    Client client(servers, UserType::Attendee, "Anna");
    ASSERT_EVENTUALLY(client.shows("Cannot connect"));
    client.advanceClock(5s);
    ASSERT_EVENTUALLY(portal.requests(PARAMETERS).size() == 2);
    EXPECT_EVENTUALLY(servers.conferences().conference(Portal::DEMO_CLASS).memberCount() == 1);
}

// A school's filter that answers for the class itself, with its own page or with a way to its login page, is a
// network that fails, not a class number that is wrong: the class is asked for again until the portal answers.
TEST(ClassEntry, AFiltersAnswerForTheClassIsNoMissingClass)
{
    // The page contains the letters "flag", which also name a field of the portal's JSON answer,
    // so a mere search for that word would mistake the page for an answer.
    constexpr char PAGE[] =
        "<HTML><body>Sign in to the school network. Sites flagged by the school stay blocked.</body></HTML>";
    HttpServer box;
    ASSERT_TRUE(box.listen());
    box.route("/login", [&](const HttpRequest&) { return HttpReply{200, PAGE, "text/html"}; });
    for (const HttpReply& answer :
         {HttpReply{200, PAGE, "text/html"}, HttpReply{.status = 302, .location = box.url("/login").toEncoded()}}) {
        SCOPED_TRACE(answer.status);
        LocalServers servers;
        servers.portal().http().answerNext(MEETING, answer);
        Client client(servers, UserType::Attendee, "Anna");
        ASSERT_EVENTUALLY(client.shows("Cannot connect"));
        EXPECT_FALSE(client.shows("There is no class with this number."));
        client.advanceClock(5s);
        EXPECT_EVENTUALLY(servers.conferences().conference(Portal::DEMO_CLASS).memberCount() == 1);
    }
    // The redirect was not followed: the client took the 302 itself as a failure and asked the
    // portal again.
    EXPECT_TRUE(box.requests("/login").isEmpty());
}

TEST(ClassEntry, ALinkThatLeadsNowhereSaysSoAndOneWithoutSlashesIsIgnored)
{
    LocalServers servers;
    Client client(servers, {"mirvala:100001"});
    client.waitFor("classRow");
    client.invoke(servers.portal().link(UserType::Attendee, "Anna", "404"));
    EXPECT_EVENTUALLY(client.shows("There is no class with this number."));
}

// A portal on an IPv6 network writes its own address into its links as it writes any other: host, ":", port.
TEST(ClassEntry, ALinkLeadsToItsPortalWrittenAsABareIpv6Address)
{
    LocalServers servers;
    TcpRelay portal{servers.ports().portal, QHostAddress(QHostAddress::LocalHostIPv6)};
    // The class list asks the stored portal, which refuses every link, before the link is read.
    TcpRelay stored{servers.ports().portal};
    stored.setRefusing(true);
    QString link = servers.portal().link(UserType::Attendee, "Anna");
    // The address goes in without brackets, as in "::1:8080", so only the last colon can separate
    // the port.
    link.replace(QString("%1:%2").arg(LOOPBACK).arg(servers.ports().portal), QString("::1:%1").arg(portal.port()));

    Client client(servers, {QString("--portal=%1:%2").arg(LOOPBACK).arg(stored.port()), link});
    EXPECT_EVENTUALLY(servers.conferences().conference(Portal::DEMO_CLASS).memberCount() == 1);
    // The stored portal refuses every connection, so joining needs the link's own address; the
    // count confirms that the IPv6 relay was used.
    EXPECT_GT(portal.acceptedCount(), 0);
}

TEST(ClassEntry, TheKestrinEditionWaitsForLinksAndReturnsToItsCompanion)
{
    LocalServers servers;
    const QString settings =
        servers.settingsFile("[edition]\nkestrin = true\n[links]\ncompanionReturn = courses://back");
    // Started without a link, this client opens the companion and waits behind a placard. A link
    // to an unknown class changes the placard but does not end it, whereas the Android client
    // below asks to quit.
    Client iphone(servers, {"--device", "iphone", "--settings", settings});
    iphone.waitFor("placard:Open a class");
    EXPECT_EQ(iphone.openedLinks(), QStringList{"courses://back"});
    iphone.invoke(servers.portal().link(UserType::Attendee, "Anna", "404"));
    iphone.waitFor("placard:There is no class");
    EXPECT_FALSE(iphone.askedToQuit());

    Client android(servers, {"--settings", settings, servers.portal().link(UserType::Attendee, "Anna", "404")});
    EXPECT_EVENTUALLY(android.askedToQuit());
}

TEST(ClassEntry, TheKestrinEditionOnAndroidJoinsWithTheNameOfTheLinkDecoded)
{
    LocalServers servers;
    Client android(servers, {"--settings", servers.settingsFile("[edition]\nkestrin = true"),
                             servers.portal().link(UserType::Attendee, "张三 Li")});
    EXPECT_EVENTUALLY(servers.conferences().conference(Portal::DEMO_CLASS).memberCount() == 1);
    android.tap("userTab");
    EXPECT_EVENTUALLY(android.shows("张三 Li"));

    using LaunchLink::Name;
    // "100%" is no valid escape. DecodedOrAsItCame keeps it as the name and reads on to user 57;
    // Decoded stops at the name, so user 58 is not read.
    EXPECT_EQ(LaunchLink::apply("app://7,,100%,57,8", Name::DecodedOrAsItCame)->userName, "100%");
    EXPECT_EQ(config().userID, "57");
    EXPECT_EQ(LaunchLink::apply("app://7,,100%,58,8", Name::Decoded)->userId, std::nullopt);
}

// A portal escapes every character of the name that a link would read otherwise, "," among them.
TEST(ClassEntry, APupilOfALinkJoinsByTheNameWithItsCommasAndAmpersands)
{
    LocalServers servers;
    Client client(servers, {servers.portal().link(UserType::Attendee, "李 & Li, Wei+1/2")});
    EXPECT_EVENTUALLY(servers.conferences().conference(Portal::DEMO_CLASS).memberCount() == 1);
    client.tap("userTab");
    EXPECT_EVENTUALLY(client.shows("李 & Li, Wei+1/2"));
}

TEST(ClassEntry, OnlyPupilsOfALiveClassAreSentToItsVideoCdn)
{
    LocalServers servers;
    servers.portal().find(Portal::DEMO_CLASS)->setParameter("videoCDNAddr", "cdn.example");
    config().portalPort = QString::number(servers.ports().portal);
    const auto mediaServerFor = [&](int meetingType, const char* role, const char* kind = "") {
        // The handler stays installed after the lambda returns, so it holds meetingType by value.
        // Each call replaces the route of the one before.
        servers.portal().http().route(MEETING, [meetingType](const HttpRequest&) {
            return HttpReply::json(QString(R"({"flag":"true","meetingType":%1})").arg(meetingType).toUtf8());
        });
        MeetingFetch fetch({.meetingid = Portal::DEMO_CLASS, .userrole = role, .type = kind});
        // The recorder has to listen before the fetch starts, or it could miss READY.
        const Recorder ready(fetch, MeetingFetch::READY);
        fetch.getMeetingInfo();
        EXPECT_EVENTUALLY(!ready.empty());
        return config().mediaServerAddr;
    };

    EXPECT_EQ(mediaServerFor(2, "normal"), "cdn.example");
    EXPECT_EQ(mediaServerFor(2, "host"), "127.0.0.1");
    EXPECT_EQ(mediaServerFor(1, "normal"), "127.0.0.1");
    EXPECT_EQ(config().clientType, Config::CT_LIVEEDUCATION);
    // Type and role are those of the first case, which got the CDN; the kind alone makes this a
    // recording, with the local server and another client type.
    EXPECT_EQ(mediaServerFor(2, "normal", "recordFilesLink"), "127.0.0.1");
    EXPECT_EQ(config().clientType, Config::CT_RECORDPLAYER);
}

// An application that a link started has done its job once that class is left.
class LaunchedByALink : public Lesson {};

TEST_F(LaunchedByALink, EndsOnTheNextLinkOrOnGoingBackFromTheLogin)
{
    Member& anna = enterPupil("Anna");
    anna.leave();
    anna.waitFor("LiveListView");
    EXPECT_FALSE(anna.askedToQuit());
    anna.invoke(servers.portal().link(UserType::Attendee, "Anna", Portal::DEMO_CLASS));
    EXPECT_EVENTUALLY(anna.askedToQuit());
    EXPECT_FALSE(anna.has("MainFrameView"));

    Member& ben = enterPupil("Ben");
    ben.leave();
    ben.tap("classRow:Geometry");
    ben.tap("back");
    EXPECT_EVENTUALLY(ben.askedToQuit());
}

TEST(LaunchLink, StopsAtTheFirstFieldThatItCannotUse)
{
    // The fields are number, key, name, user, role, portal and site, and anything further is
    // ignored. The number starts after the last "//", and "2.0" is read as role 2, the presenter.
    const auto whole = LaunchLink::apply("app://x//7,key,%E5%AE%89%20%26,55,2.0,school.example:81,site,more");
    EXPECT_EQ(whole->meetingid, "7");
    EXPECT_EQ(whole->userName, "安 &");
    EXPECT_EQ(whole->userrole, "presenter");
    EXPECT_EQ(config().portalUrl("/" + config().siteDomain), QUrl("http://school.example:81/site"));

    // Each link gives a usable role but a missing or malformed portal. Reading stops there, so the
    // site "other" is not taken either and the address from the first link stays.
    for (const char* link : {"app://7,,A,56,1", "app://7,,A,56,1,evil.example/x?,other", "app://7,,A,56,1,a@b:80,other",
                             "app://7,,A,56,1,school-:80,other", "app://7,,A,56,1,school..example,other",
                             "app://7,,A,56,1,fe80::1%12:80,other"}) {
        EXPECT_EQ(LaunchLink::apply(link)->userrole, "host");
        EXPECT_EQ(config().portalUrl("/" + config().siteDomain), QUrl("http://school.example:81/site")) << link;
    }
    // The cases build on each other: a refused portal leaves the address of the last good one,
    // here port 85. "::1" and "::1:" lack a usable host and port, 99999 is above 65535, and
    // "va..school" has an empty label.
    for (const auto& [portal, url] : {std::pair{"::1:82", "http://[::1]:82/site"},
                                      {"2001:db8::5:83", "http://[2001:db8::5]:83/site"},
                                      {"::ffff:127.0.0.1:84", "http://[::ffff:127.0.0.1]:84/site"},
                                      {"学校.example:85", "http://学校.example:85/site"},
                                      {"::1", "http://学校.example:85/site"},
                                      {"::1:", "http://学校.example:85/site"},
                                      {"1:2:99999", "http://学校.example:85/site"},
                                      {"va..school.example:86", "http://学校.example:85/site"},
                                      {"vab.school.example:87", "http://vab.school.example:87/site"}}) {
        LaunchLink::apply(QString("app://7,,A,56,8,%1,site").arg(portal));
        EXPECT_EQ(config().portalUrl("/" + config().siteDomain), QUrl(url)) << portal;
    }
    // "%zz" is not hexadecimal and "%E5" is only the first byte of a longer UTF-8 character.
    // Reading stops at the name, so user 57 is not taken and 56 remains from the loop above.
    for (const char* link : {"app://7,,%zz,57,1", "app://7,,%E5,57,1"})
        EXPECT_EQ(LaunchLink::apply(link)->userId, std::nullopt) << link;
    EXPECT_EQ(config().userID, "56");
    EXPECT_FALSE(LaunchLink::apply("//7,key"));
}

} // namespace
} // namespace mirvala::test
