#include "BoardPictures.h"
#include "runtime/Texts.h"
#include "support/ui/Lesson.h"

namespace mirvala::test {
namespace {

class Entering : public Lesson {
protected:
    static void logIn(Member& member, const QString& number, const QString& key = {})
    {
        member.type("meetingidtext", number);
        member.type("usernametext", "Anna");
        if (!key.isEmpty())
            member.type("roomPWtext", key);
        member.tap("login");
    }

    /// From the list, as a pupil types her way in.
    static void enterFromList(Member& member, const PortalClass& lesson)
    {
        member.waitFor("LiveListView");
        member.tap("classRow:" + lesson.name);
        member.type("usernametext", "Anna");
        if (!lesson.attendeeKey.isEmpty())
            member.type("roomPWtext", lesson.attendeeKey);
        member.tap("login");
        member.arrive();
    }

    PortalClass& poetryClass() { return *servers.portal().find("100002"); }

    static void expectRefusal(Member& member, const char* textKey)
    {
        setTextLocale("en_US");
        EXPECT_EVENTUALLY(member.shows(localized(textKey)));
        EXPECT_TRUE(member.has("LoginView"));
        member.advanceClock(3s);
    }
};

TEST_F(Entering, ByTheListThenByNumberWithNothingLeftOfTheFirstClass)
{
    PortalClass& other = servers.portal().classes().last();
    other.attendeeKey = "sesame";
    HostedConference& otherConference = servers.conferences().conference(other.number);
    Member& host = enterHost();
    host.newWhiteboard();

    Member anna(servers);
    anna.tap("classRow:" + demoClass().name);
    anna.type("usernametext", "Anna");
    anna.tap("login");
    anna.arrive();
    anna.waitFor("RCWhiteBoard");
    EXPECT_EQ(conference().memberCount(), 2);

    anna.leave();
    anna.waitFor("LoginView");
    EXPECT_EVENTUALLY(conference().memberCount() == 1);

    logIn(anna, other.number, "sesame");
    anna.arrive();
    EXPECT_TRUE(anna.has("noSharing"));
    EXPECT_EQ(otherConference.memberCount(), 1);
    anna.leave();

    logIn(anna, Portal::DEMO_CLASS);
    anna.arrive();
    anna.waitFor("RCWhiteBoard");
    EXPECT_EQ(conference().memberCount(), 2);
    EXPECT_EQ(otherConference.memberCount(), 0);

    ASSERT_EVENTUALLY(anna.shows("(2)", "userTab"));
    for (const char* line : {"Back again", "Sorry"}) {
        anna.type("chatInput", line);
        anna.press(Qt::Key_Return);
        anna.advanceClock(5s);
    }
    for (Member* reader : {&host, &anna}) {
        ASSERT_EVENTUALLY(reader->shows("Sorry"));
        EXPECT_EQ(reader->texts().filter("Back again").size(), 1);
    }
}

TEST_F(Entering, EachRefusalHasItsMessageAndLeavesTheDoorOpen)
{
    demoClass().attendeeKey = "sesame";
    conference().capacity = 1;
    Member& host = enterHost();
    Member anna(servers);
    anna.tap("classRow:" + demoClass().name);

    logIn(anna, Portal::DEMO_CLASS, "barley");
    expectRefusal(anna, "mobilePasswordWrong");
    logIn(anna, "999999", "sesame");
    expectRefusal(anna, "mobileMeetingNotExit");

    // A full class is asked again every second, for a while.
    logIn(anna, Portal::DEMO_CLASS, "sesame");
    EXPECT_EVENTUALLY(!anna.has("LoginView"));
    EXPECT_EVENTUALLY(anna.has("LoginView") || (anna.advanceClock(500ms), false));
    expectRefusal(anna, "mobileTipJoinClassFail");

    host.leave();
    anna.advanceClock(10s);
    EXPECT_EVENTUALLY(conference().memberCount() == 0) << "the refused client has stopped asking";
    logIn(anna, Portal::DEMO_CLASS, "sesame");
    anna.arrive();
    EXPECT_EQ(conference().memberCount(), 1);
}

TEST_F(Entering, TheBackKeyGetsOutOfAJoinThatHangs)
{
    servers.conferences().stop();
    Member anna(servers, UserType::Attendee, "Anna");
    setTextLocale("en_US");
    EXPECT_EVENTUALLY(anna.shows(localized("mobileLoadingInitMeeting")));
    anna.leave();
    anna.waitFor("LiveListView");

    ASSERT_TRUE(servers.conferences().restart());
    anna.advanceClock(30s);
    settle(200ms);
    EXPECT_EQ(conference().memberCount(), 0);
}

TEST_F(Entering, InTheKestrinEditionOnlyAnotherLinkEndsTheClass)
{
    const QString settings = servers.settingsFile("[edition]\nkestrin = true");
    const QString link = servers.portal().link(UserType::Attendee, "Anna");
    const QString otherLink = servers.portal().link(UserType::Attendee, "Anna", "100004");
    Member anna(servers, {"--device", "iphone", "--settings", settings, link});
    anna.arrive();

    anna.invoke(link);
    anna.advanceClock(1s);
    EXPECT_TRUE(anna.isInClass());

    anna.invoke(otherLink);
    EXPECT_EVENTUALLY(!anna.isInClass() && conference().memberCount() == 0);
    anna.invoke(otherLink);
    anna.arrive();
    anna.leave();
    anna.waitFor("placard:You have left");

    anna.invoke(otherLink);
    anna.arrive();
    EXPECT_EQ(servers.conferences().conference("100004").memberCount(), 1);
}

// An iPhone of the Kestrin edition has no login screen to go back to, so what stays on its screen after a link that
// leads nowhere is all that the user learns: why, and never that a class was left that the user never entered.
TEST_F(Entering, InTheKestrinEditionARefusedLinkSaysWhyOnTheIphone)
{
    const QString settings = servers.settingsFile("[edition]\nkestrin = true");
    const QString withoutKey = servers.portal().link(UserType::Attendee, "Anna");
    demoClass().attendeeKey = "sesame";
    const QString withKey = servers.portal().link(UserType::Attendee, "Anna");
    QString wrongKey = withKey;
    wrongKey.replace(",sesame,", ",barley,");
    setTextLocale("en_US");

    Member anna(servers, {"--device", "iphone", "--settings", settings, withoutKey});
    anna.waitFor("placard:" + localized("mobilePasswordWrong"));
    EXPECT_FALSE(anna.shows(localized("mobileBgTipExitClass")));
    anna.invoke(servers.portal().link(UserType::Attendee, "Anna", "999999"));
    anna.waitFor("placard:" + localized("mobileMeetingNotExit"));
    anna.invoke(wrongKey);
    anna.waitFor("placard:" + localized("mobilePasswordWrong"));

    anna.invoke(withKey);
    anna.arrive();
    anna.leave();
    anna.waitFor("placard:" + localized("mobileBgTipExitClass"));
    EXPECT_EQ(conference().memberCount(), 0);
}

// The link that ends a class names its own user, and already holds for the next class: the class that it ends still
// files its last log under the pupil who was in it.
TEST_F(Entering, AClassThatALinkEndsSendsItsLastLogUnderItsOwnPupil)
{
    const QString settings = servers.settingsFile("[edition]\nkestrin = true");
    const QString link = servers.portal().link(UserType::Attendee, "Anna");
    const QString bensLink = servers.portal().link(UserType::Attendee, "Ben", "100004");
    const auto userOf = [](const QString& link) { return link.split(',').value(3); };
    ASSERT_NE(userOf(link), userOf(bensLink));
    Member tablet(servers, {"--settings", settings, link});
    tablet.arrive();

    tablet.invoke(bensLink);
    const auto lastLogs = [&] {
        QList<HttpRequest> sent = servers.documents().http().requests("/DocSharing/logUpload");
        sent.removeIf([](const HttpRequest& upload) {
            return upload.field("meetingid") != Portal::DEMO_CLASS || !upload.field("data").contains("prepareLogout");
        });
        return sent;
    };
    ASSERT_EVENTUALLY(!tablet.isInClass() && !lastLogs().isEmpty());
    for (const HttpRequest& upload : lastLogs())
        EXPECT_TRUE(upload.field("fileName").startsWith(userOf(link) + '_')) << upload.field("fileName").toStdString();
}

TEST_F(Entering, ASecondLoginOfTheSameAccountEndsTheFirst)
{
    const QStringList link{servers.portal().link(UserType::Attendee, "Anna")};
    Member first(servers, link);
    first.arrive();
    Member second(servers, link);
    second.arrive();

    setTextLocale("en_US");
    EXPECT_EVENTUALLY(first.shows(localized("LoginOther")) && !first.isInClass());
    first.finishEffects();
    first.screenshot("logged-in-elsewhere");
    EXPECT_TRUE(second.isInClass());
}

// A double click opens one login and enters once: leaving the class leads back to the login, not into the class
// again, and going back from the login leads to the list.
TEST_F(Entering, ADoubleClickOnAClassOrOnEnterOpensItOnce)
{
    Member anna(servers);
    anna.doubleTap("classRow:" + demoClass().name);
    anna.type("usernametext", "Anna");
    anna.doubleTap("login");
    anna.arrive();
    EXPECT_EQ(conference().memberCount(), 1);

    anna.leave();
    anna.waitFor("LoginView");
    EXPECT_FALSE(anna.has("MainFrameView"));
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
    anna.back();
    anna.waitFor("LiveListView");
}

// A double tap on the title bar's back button, as on a loaded phone that handles both taps together, goes back one
// screen: from the scanner to the login, and from the login to the list, rather than past it and out of the program.
TEST_F(Entering, ADoubleTapOnBackGoesBackOneScreen)
{
    Member anna(servers);
    anna.tap("classRow:" + demoClass().name);
    anna.tap("scan");
    anna.waitFor("ScanView");
    anna.doubleTap("back");
    anna.waitFor("LoginView");
    anna.doubleTap("back");
    anna.waitFor("LiveListView");
    EXPECT_FALSE(anna.askedToQuit());
}

// Anna has her hand up and the presenter's rights when she leaves for another teacher's class: there she is a pupil
// with no rights and her hand down, at her own phone and at the teacher's, and the first class's chat stays behind.
TEST_F(Entering, NoHandRightOrLineOfTheFirstClassFollowsAPupilIntoTheNext)
{
    Member& rivera = enterHost();
    rivera.newWhiteboard();
    Member li(servers, {servers.portal().link(UserType::Host, "Li", poetryClass().number)});
    li.arrive();

    Member anna(servers);
    enterFromList(anna, demoClass());
    anna.tap("handUpButton");
    rivera.tap("userTab");
    rivera.waitFor("row:Anna/hand");
    rivera.openRow("Anna");
    rivera.tap("setPresenter");
    ASSERT_EVENTUALLY(anna.authority() != 0);
    anna.type("chatInput", "From the first class");
    anna.press(Qt::Key_Return);
    anna.advanceClock(5s);
    anna.leave();
    anna.waitFor("LoginView");
    anna.back();

    enterFromList(anna, poetryClass());
    EXPECT_TRUE(anna.has("noSharing"));
    EXPECT_EQ(anna.authority(), 0);
    EXPECT_FALSE(anna.property("handUpButton", "selected").toBool());
    EXPECT_TRUE(anna.texts().filter("From the first class").isEmpty());
    li.tap("userTab");
    ASSERT_EVENTUALLY(li.texts("row") == (QStringList{"Li(me)(host)", "Anna"}));
    EXPECT_FALSE(li.has("row:Anna/hand"));
    anna.tap("userTab");
    EXPECT_EQ(anna.texts("row"), (QStringList{"Li(host)", "Anna(me)"}));

    anna.tap("chatTab");
    anna.tap("handUpButton");
    li.waitFor("row:Anna/hand");
    EXPECT_EQ(rivera.texts("row"), QStringList{"Teacher(me)(host)"});
}

// Anna watched a board and had her camera opened in the first class. In the next, where another teacher has a board
// of her own under the same tab id (each class counts its ids from the same start), nothing of the first board or
// camera shows, and back in the first class the board is as she left it.
TEST_F(Entering, NoStrokeOrCameraOfTheFirstClassShowsInTheNext)
{
    constexpr QRgb RED = 0xFF0000;
    constexpr QPointF MARK{0.4, 0.4};
    Member& rivera = enterHost();
    rivera.newWhiteboard();
    rivera.tap("calloutMenu");
    rivera.tap("calloutMenu");
    rivera.waitFor("canvas");
    rivera.drag(BOARD, {MARK - QPointF(0.1, 0.05), MARK, MARK + QPointF(0.1, 0.05)}, Pointer::Finger);
    ASSERT_EVENTUALLY(showsColor(rivera, MARK, RED));
    Member li(servers, {servers.portal().link(UserType::Host, "Li", poetryClass().number)});
    li.arrive();
    li.newWhiteboard();

    Member anna(servers);
    enterFromList(anna, demoClass());
    ASSERT_EVENTUALLY(showsColor(anna, MARK, RED));
    rivera.openRow("Anna");
    rivera.tap("controlVedio");
    rivera.advanceClock(3s);
    rivera.tap("videoTab");
    ASSERT_EVENTUALLY(rivera.has("bigWindow/cell:Anna"));
    anna.leave();
    anna.waitFor("LoginView");
    anna.back();
    EXPECT_EVENTUALLY(!rivera.has("bigWindow/cell:Anna"));

    enterFromList(anna, poetryClass());
    anna.waitFor("canvas");
    anna.advanceClock(2s);
    EXPECT_FALSE(showsColor(anna, MARK, RED));
    li.tap("videoTab");
    anna.tap("videoTab");
    anna.advanceClock(2s);
    EXPECT_FALSE(li.has("bigWindow/cell:Anna"));
    EXPECT_TRUE(anna.has("noVideo"));
    anna.leave();
    anna.waitFor("LoginView");
    anna.back();

    enterFromList(anna, demoClass());
    EXPECT_EVENTUALLY(showsColor(anna, MARK, RED));
}

} // namespace
} // namespace mirvala::test
