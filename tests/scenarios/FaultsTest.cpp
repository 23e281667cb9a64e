// A lesson among three phones goes through the faults of a real network and comes back by itself: the same roster,
// tabs, page and drawing everywhere, and sound and picture both ways.
#include "BoardPictures.h"
#include "classroom/documents/SampleFiles.h"
#include "runtime/Texts.h"
#include "streaming/MediaTime.h"
#include "streaming/TestSignals.h"
#include "support/TcpRelay.h"
#include "support/ui/Lesson.h"

#include <QJsonArray>

namespace mirvala::test {
namespace {

constexpr QRgb RED = 0xFF0000, GREEN = 0x00C000;
constexpr double TONE = testsignals::MICROPHONE_PITCHES[0], ANNAS_TONE = testsignals::MICROPHONE_PITCHES[1];
constexpr QPointF ON_BOARD{0.4, 0.4};
const QString PICTURE = "page1";

/// What a member shows of the class, in a form that can be compared between members.
struct Shown {
    QStringList roster; ///< sorted, without the "(me)" of the member's own row
    QStringList hands;  ///< the rows with a raised hand
    QStringList tabs;
    int shownTab = 0;

    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    return out << "roster " << shown.roster.join(", ").toStdString() << "; hands "
               << shown.hands.join(", ").toStdString() << "; tabs " << shown.tabs.join(", ").toStdString()
               << "; showing " << shown.shownTab;
}

Shown shownBy(Member& member)
{
    member.tap("userTab");
    Shown shown;
    for (const QString& row : member.texts("row")) {
        shown.roster.append(QString(row).remove("(me)"));
        if (member.has("row:" + row + "/hand"))
            shown.hands.append(shown.roster.last());
    }
    shown.roster.sort();
    const QJsonObject sharing = member.call("sharingTabs").toObject();
    for (const QJsonValue tab : sharing["tabs"].toArray())
        shown.tabs.append(tab.toString());
    shown.shownTab = sharing["shown"].toInt();
    return shown;
}

/// The point is in fractions of the picture's page.
bool showsOnPicture(Member& member, QPointF point, QRgb color)
{
    return member.has(PICTURE) && hasColor(member.grab(PICTURE), around(point), color);
}

/// Whether a picture that this user's camera takes from now on reaches the viewer.
bool getsPicture(Member& viewer, const QString& user, qint64 since)
{
    const QJsonValue reading = viewer.call("livePicture", {{"user", user}});
    return reading.isObject() && reading["capturedAtMs"].toInteger() > since;
}

class Faults : public Lesson {
protected:
    Faults()
    {
        // The host's link to the conference server, and both of Anna's, go through networks that tests can spoil.
        demoClass().setParameter("autoOpenStream", "true");
        demoClass().setParameter("serverPort", QString::number(hostLine.port()));
        host = start("Teacher", UserType::Host);
        demoClass().parameters.pop_back();

        // Anna's devices are opened by the host, by hand, and so have to come back without the class's setting.
        demoClass().parameters.clear();
        for (const char* name : {"serverPort", "mediaServerPort", "recordServerPort"})
            demoClass().setParameter(name, QString::number(name[0] == 's' ? conferenceLine.port() : mediaLine.port()));
        anna = start("Anna", UserType::Attendee);
        demoClass().parameters.clear();
        demoClass().setParameter("autoOpenStream", "true");
        ben = start("Ben", UserType::Attendee, {"--device=pad"});
        members = {host, anna, ben};

        teach();
    }

    /// The host draws on a whiteboard, shares a picture and draws on that, opens Anna's camera and makes her the
    /// presenter; Anna says hello and Ben raises his hand. Anna's microphone has a tone of its own.
    void teach()
    {
        anna->tap("videoTab");
        anna->tap("videoSettings");
        anna->tap("micList/next");
        anna->tap("closeSettings");
        host->newWhiteboard();
        host->drag(BOARD, {ON_BOARD - QPointF(0.1, 0.05), ON_BOARD, ON_BOARD + QPointF(0.1, 0.05)}, Pointer::Finger);
        host->willChooseFile(writeScratchFile("leaf.png", pictureFile(GREEN, {400, 300})));
        host->openSharingList();
        host->tap("upPicBtn");
        host->finishEffects();
        host->tap("selectImgBtn");
        host->finishEffects();
        for (Member* member : members)
            ASSERT_EVENTUALLY(showsOnPicture(*member, {0.5, 0.2}, GREEN));
        drawLine(0.5);

        host->tap("userTab");
        host->tap("row:Anna");
        host->tap("controlVedio");
        host->advanceClock(3s); // the toast
        host->tap("row:Anna");
        setTextLocale("en_US");
        host->tap("setPresenter:" + localized("AuthPresenter"));
        anna->tap("chatTab");
        anna->type("chatInput", "Good morning");
        anna->press(Qt::Key_Return);
        ben->tap("chatTab");
        ben->tap("handUpButton");

        expected = {{"Anna(presenter)", "Ben", "Teacher(host)"}, {"Ben"}, {}, 0};
        SCOPED_TRACE("before any fault");
        ASSERT_NO_FATAL_FAILURE(expectOneClass());
        before = shownBy(*host);
    }

    /// Across the picture, at a height in fractions of it.
    void drawLine(double height)
    {
        host->drag(PICTURE, {{0.3, height}, {0.5, height}, {0.7, height}}, Pointer::Finger);
        lines.append(height);
    }

    /// Starts a client with a launch link of its own and waits until it is in the class.
    Member* start(const QString& name, UserType type, const QStringList& options = {})
    {
        m_starts[name] = options + QStringList{servers.portal().link(type, name)};
        return restart(name);
    }

    /// Starts the client again with the same link, as its user would after the process had died.
    Member* restart(const QString& name)
    {
        auto& member = *m_clients.emplace_back(std::make_unique<Member>(servers, m_starts.value(name)));
        m_names[&member] = name;
        member.arrive();
        return &member;
    }

    QString nameOf(Member* member) const { return m_names.value(member); }

    /// Every member shows the roster that was expected and the same tabs as the host, the picture with its line, and
    /// sees and hears the others.
    void expectOneClass()
    {
        expected.roster.sort();
        Shown atHost;
        EXPECT_EVENTUALLY((atHost = shownBy(*host)).roster == expected.roster &&
                          (before.tabs.isEmpty() || atHost.tabs == before.tabs))
            << atHost;
        for (Member* member : members) {
            EXPECT_EVENTUALLY((shown = shownBy(*member)) == (atHost = shownBy(*host)))
                << shown << "\nand at the host " << atHost;
            EXPECT_EVENTUALLY(std::ranges::all_of(lines,
                                                  [&](double height) {
                                                      return showsOnPicture(*member, {0.5, height}, RED);
                                                  }) &&
                              showsOnPicture(*member, {0.5, 0.2}, GREEN));
        }
        expectMedia();
    }

    /// The host turns to the whiteboard, and everybody sees its drawing.
    void expectTheBoard()
    {
        host->openSharingList();
        host->tap("sharingRow:Whiteboard1");
        host->finishEffects();
        for (Member* member : members)
            EXPECT_EVENTUALLY(showsColor(*member, ON_BOARD, RED));
    }

    void expectMedia()
    {
        for (Member* member : members)
            member->tap("videoTab");
        const qint64 since = mediaNowMs();
        for (Member* viewer : members) {
            for (Member* other : members) {
                const QString name = nameOf(other);
                if (other != viewer) {
                    EXPECT_EVENTUALLY(getsPicture(*viewer, name, since))
                        << name.toStdString() << " at " << nameOf(viewer).toStdString();
                }
            }
            if (viewer == anna)
                EXPECT_EVENTUALLY(anna->hears(TONE));
            else
                EXPECT_EVENTUALLY(viewer->hears(TONE) && viewer->hears(ANNAS_TONE)) << nameOf(viewer).toStdString();
        }
    }

    Member* host = nullptr;
    Member* anna = nullptr;
    Member* ben = nullptr;
    QList<Member*> members;
    QList<double> lines;
    Shown expected;
    Shown before;
    Shown shown;
    TcpRelay conferenceLine{servers.conferences().port()};
    TcpRelay mediaLine{servers.media().port()};
    TcpRelay hostLine{servers.conferences().port()};

private:
    QHash<QString, QStringList> m_starts;
    QHash<Member*, QString> m_names;
    std::vector<std::unique_ptr<Member>> m_clients;
};

TEST_F(Faults, TheMediaServerRestarts)
{
    servers.media().stop();
    EXPECT_EVENTUALLY(!host->hears(TONE) && !anna->hears(TONE));
    ben->tap("bigWindow/cell/refresh"); // as a user would whose picture has stopped
    ASSERT_TRUE(servers.media().listen(servers.media().port()));
    expectOneClass();
}

TEST_F(Faults, TheConferenceServerRestarts)
{
    servers.conferences().stop();
    EXPECT_EVENTUALLY(!host->has("row") && !anna->has("row") && !ben->has("row"));
    ASSERT_TRUE(servers.conferences().restart());
    expectOneClass();
    expectTheBoard();
}

TEST_F(Faults, TheDocumentServerIsDownWhileAPupilComesBack)
{
    servers.documents().http().stop();
    ben->kill();
    ben = restart("Ben");
    members = {host, anna, ben};
    EXPECT_EVENTUALLY(ben->has("RCDocSharingMobile/problem"));
    ASSERT_TRUE(servers.documents().http().listen(servers.ports().documents));
    expectOneClass();
}

TEST_F(Faults, ALinkGoesSilent)
{
    conferenceLine.setSilent(true);
    mediaLine.setSilent(true);
    anna->tap("userTab");
    anna->advanceClock(65s);
    EXPECT_EVENTUALLY(!anna->has("row")) << "she has given the link up";
    settle(2s);
    conferenceLine.setSilent(false);
    mediaLine.setSilent(false);
    expectOneClass();
}

// Her laptop was shut through the break, and the link that the network dropped meanwhile says nothing: she finds it
// dead at the first keep-alive after waking, not a whole silence limit later.
TEST_F(Faults, ALinkIsLostWhileALaptopSleeps)
{
    conferenceLine.setSilent(true);
    mediaLine.setSilent(true);
    anna->tap("userTab");
    anna->sleep(3min);
    anna->advanceClock(8s);
    EXPECT_EVENTUALLY(!anna->has("row")) << "she has given the link up";
    settle(2s);
    conferenceLine.setSilent(false);
    mediaLine.setSilent(false);
    expectOneClass();
}

TEST_F(Faults, TheHostsLinkGoesSilent)
{
    hostLine.setSilent(true);
    host->tap("userTab");
    host->advanceClock(65s);
    EXPECT_EVENTUALLY(!host->has("row"));
    settle(2s);
    hostLine.setSilent(false);
    expectOneClass();
}

// Long enough for several attempts to connect anew, each of which the silent line swallows.
TEST_F(Faults, TheHostsLinkStaysSilentForMinutes)
{
    hostLine.setSilent(true);
    host->tap("userTab");
    for (int step = 0; step < 20; ++step) {
        host->advanceClock(10s);
        settle(100ms);
    }
    EXPECT_EVENTUALLY(!host->has("row"));
    hostLine.setSilent(false);
    expectOneClass();
}

TEST_F(Faults, ALinkIsSlow)
{
    conferenceLine.delay(400ms);
    mediaLine.delay(400ms);
    drawLine(0.7);
    expectOneClass();
    conferenceLine.delay(0ms);
    mediaLine.delay(0ms);
    expectOneClass();
}

TEST_F(Faults, TheHostsProcessIsKilled)
{
    host->kill();
    expected.roster.removeAll("Teacher(host)");
    EXPECT_EVENTUALLY((shown = shownBy(*anna)).roster == expected.roster) << shown;
    host = restart("Teacher");
    members = {host, anna, ben};
    expected.roster.append("Teacher(host)");
    expectOneClass();
    expectTheBoard();
}

} // namespace
} // namespace mirvala::test
