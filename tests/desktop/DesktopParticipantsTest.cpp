// A host manages a class from the participant list of a desktop window: private chat, devices, roles and removal.
#include "DesktopLesson.h"
#include "classroom/documents/SampleFiles.h"
#include "devserver/conference/HostedConference.h"
#include "protocol/RCApe.h"
#include "protocol/RCApeEvent.h"
#include "protocol/RCConference.h"
#include "protocol/pdu/PduCodec.h"
#include "protocol/registry/RowOperators.h"
#include "runtime/Texts.h"
#include "streaming/TestSignals.h"
#include "support/MediaPeers.h"
#include "support/TcpRelay.h"

namespace mirvala::test {
namespace {

/// A full class without a process for each pupil: one peer that, once in, writes the roster rows of many pupils.
class Crowd : public QObject {
public:
    static constexpr int FIRST_NODE = 70000;

    Crowd(quint16 port, int size) : m_size(size)
    {
        m_conference.register_ape(RCConst_E::CONFERENCE_SESSION_ID, &m_ape);
        m_conference.listen(RCApeEvent::E_JOIN_CONFERENCE_SUCCESS, this, &Crowd::fill);
        m_conference.connect("127.0.0.1", port, "Crowd", FIRST_NODE - 1, QString(Portal::DEMO_CLASS),
                             HostedConference::TOP_NODE_ID);
    }

    bool isIn() const { return m_isIn; }
    static QString name(int number) { return QString("Pupil %1").arg(number, 3, 10, QChar('0')); }

private:
    class Ape : public RCApe {
    public:
        Ape() : RCApe("Crowd", RCConst_E::CONFERENCE_SESSION_ID, "name", "tag") {}
        using RCApe::_join_session, RCApe::_update_object;
    };

    void fill()
    {
        RCRegistryOperator key;
        key.add_register_key(RCConst_E::CONFERENCE_SESSION_ID, {}, {});
        m_ape._join_session(key);
        RCRegistryRosterOperator rows(ROT_UPDATE);
        for (int number = 1; number <= m_size; ++number) {
            const int node = FIRST_NODE + number;
            rows.add_item(node,
                          encodePdu(RCNodeInfoRecordPdu{.nodeId = node, .name = name(number), .role = NR_NORMAL}));
        }
        m_ape._update_object(RCPDU_REG_ROSTER_UPDATE_PDU, RCConst_E::CONFERENCE_OBJ_ROSTER_ID, rows.pack());
        m_isIn = true;
    }

    int m_size;
    bool m_isIn = false;
    Ape m_ape;
    RCConference m_conference; // goes before the entity that it knows
};

class DesktopParticipants : public DesktopLesson {
protected:
    /// The stream of the demo class's first channels that is published under this suffix, without it, or none.
    QString publishedChannel(const QString& suffix)
    {
        for (int channel = 983041; channel < 983041 + 4; ++channel) {
            const QString name = "100001_" + QString::number(channel);
            if (servers.media().isPublished(name + suffix))
                return name;
        }
        return {};
    }

    /// A Quobel stream whose owner's role has changed: it goes on under the name of the new role alone, and `viewers`
    /// play it there.
    void expectGoingOnUnder(const QString& channel, const QString& now, const QString& was, int viewers,
                            const char* who)
    {
        EXPECT_EVENTUALLY(servers.media().isPublished(channel + now));
        EXPECT_FALSE(servers.media().isPublished(channel + was));
        EXPECT_EVENTUALLY(servers.media().videoPlayerCount(channel + now) == viewers) << who;
        EXPECT_EQ(servers.media().playerCount(channel + was), 0);
    }

    /// The teacher and two pupils, Dora and Eli, who came in that order.
    struct TeacherDoraAndEli {
        Client& host;
        Client& dora;
        Client& eli;

        /// Whether the first row stands above the second in the teacher's list.
        bool above(const QString& first, const QString& second) const
        {
            return host.bounds("row:" + first).y() < host.bounds("row:" + second).y();
        }
    };

    TeacherDoraAndEli enterTeacherDoraAndEli()
    {
        setTextLocale("en_US");
        Client& host = enterDesktop("host", "Teacher");
        Client& dora = enterDesktop("normal", "Dora");
        Client& eli = enterDesktop("normal", "Eli");
        EXPECT_EVENTUALLY(conference().memberCount() == 3);
        EXPECT_EVENTUALLY(host.has("row:Dora") && host.has("row:Eli"));
        return {host, dora, eli};
    }
};

TEST_F(DesktopParticipants, TheHostTalksToOnePupilOpensItsMicrophoneMakesItPresenterAndRemovesIt)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& pupil = enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    ASSERT_EVENTUALLY(host.has("row:Dora"));

    // A double click on a row starts a private conversation, which nobody else sees.
    host.doubleTap("row:Dora/userName");
    EXPECT_EVENTUALLY(host.shows("Dora", "speakTo"));
    host.type("chatContainer/chatInput", "Only for Dora");
    host.tap("chatContainer/send");
    EXPECT_EVENTUALLY(pupil.shows("Only for Dora"));
    EXPECT_EVENTUALLY(host.shows("Only for Dora"));
    phone.tap("chatTab");
    EXPECT_FALSE(phone.shows("Only for Dora"));

    // The host asks the pupil's client to open its microphone; nobody's was open, so the tone that the host and the
    // phone then hear is hers.
    constexpr double TONE = testsignals::MICROPHONE_PITCHES[0];
    EXPECT_FALSE(host.hears(TONE) || phone.hears(TONE));
    host.tap("row:Dora/mic");
    EXPECT_TRUE(host.property("row:Dora/mic", "selected").toBool());
    EXPECT_EVENTUALLY(pupil.property("row:Dora/mic", "selected").toBool());
    EXPECT_EVENTUALLY(host.hears(TONE) && phone.hears(TONE));

    // The host makes the pupil presenter through the row's menu.
    host.tap("row:Dora/authority");
    host.tap("setPresenter");
    const QString presenter = "Dora (" + localized("UserTeacher") + ")";
    EXPECT_EVENTUALLY(host.shows(presenter));
    EXPECT_EVENTUALLY(pupil.shows(presenter));
    host.screenshot("desktop-participants-host");

    // A removal asks first; the removed pupil's client leaves the class.
    host.tap("row:Dora/authority");
    host.tap("kickOut");
    host.tap("Alert/ok");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    EXPECT_EVENTUALLY(!host.has("row:Dora"));
    // Her own window closes once she has read why.
    ASSERT_EVENTUALLY(pupil.shows(localized("KickOutInfo"), "Alert"));
    pupil.tap("Alert/ok");
    EXPECT_EVENTUALLY(pupil.hasEnded());
}

// The pen on the board and the sharing of documents are the presenter's, so either single right lends the pupil the
// presenter's role, from whoever held it, until the host takes the rights back.
TEST_F(DesktopParticipants, ASingleRightLendsThePupilThePresentersPenAndSharingUntilItIsTakenBack)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& presenter = enterDesktop("presenter", "Petra");
    Client& pupil = enterDesktop("normal", "Dora");
    const QString petraPresents = "Petra (" + localized("UserTeacher") + ")";
    const QString doraPresents = "Dora (" + localized("UserTeacher") + ")";
    ASSERT_EVENTUALLY(host.has("row:Dora") && host.shows(petraPresents));
    host.tap("whiteboard");
    pupil.waitFor("shareContentArea/RCWhiteBoard");
    EXPECT_FALSE(pupil.has("sharingControlBar/docshare"));

    for (const QString box : {"annotate", "shareDoc"}) {
        SCOPED_TRACE(box.toStdString());
        host.tap("row:Dora/authority");
        host.tap(box);
        host.press(Qt::Key_Escape);
        EXPECT_EVENTUALLY(host.shows(doraPresents) && pupil.shows(doraPresents));
        EXPECT_EVENTUALLY(pupil.has("sharingControlBar/docshare"));
        EXPECT_EVENTUALLY(!presenter.has("sharingControlBar/whiteboard")) << "one presenter at a time";
        EXPECT_FALSE(host.shows(petraPresents));
        if (box == "annotate") {
            pupil.hover("brush_collection");
            pupil.tap("brush_button");
            pupil.drag("shareContentArea/RCWhiteBoard", {{0.2, 0.3}, {0.4, 0.5}, {0.6, 0.3}, {0.8, 0.5}});
            EXPECT_EVENTUALLY(inked(host.grab("shareContentArea/RCWhiteBoard")) > 20);
        }

        // She presents with every right, so the presenter box takes them back.
        host.tap("row:Dora/authority");
        EXPECT_TRUE(host.property("setPresenter", "selected").toBool());
        host.tap("setPresenter");
        host.press(Qt::Key_Escape);
        EXPECT_EVENTUALLY(!host.shows(doraPresents) && !pupil.shows(doraPresents));
        EXPECT_EVENTUALLY(!pupil.has("sharingControlBar/docshare"));
        EXPECT_FALSE(pupil.has("sharingControlBar/whiteboard"));
    }
}

// A Quobel host's rows have no presenter box: the right that lent the assistant the pen takes it back, unticked.
TEST_F(DesktopParticipants, AQuobelHostTakesThePenLentWithARightBackWithIt)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", "quobel");
    Client& assistant = enterDesktop("assistant", "Asta", "quobel");
    const QString presenting = "Asta (" + localized("UserTeacher") + ")";
    const QString assisting = "Asta (" + localized("UserAssistant") + ")";
    ASSERT_EVENTUALLY(host.shows(assisting));
    host.tap("whiteboard");
    assistant.waitFor("shareContentArea/RCWhiteBoard");
    EXPECT_FALSE(assistant.has("brush_collection"));

    host.tap("row:Asta/authority");
    EXPECT_FALSE(host.has("setPresenter"));
    host.tap("annotate");
    EXPECT_EVENTUALLY(host.shows(presenting));
    EXPECT_EVENTUALLY(assistant.has("brush_collection"));

    host.tap("annotate");
    host.press(Qt::Key_Escape);
    EXPECT_EVENTUALLY(host.shows(assisting));
    EXPECT_EVENTUALLY(!assistant.has("brush_collection"));
}

TEST_F(DesktopParticipants, AnAssistantWhoPresentedForAWhileAssistsAgain)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& assistant = enterDesktop("assistant", "Asta");
    Client& pupil = enterDesktop("normal", "Dora");
    const QString presenting = "Asta (" + localized("UserTeacher") + ")";
    const QString assisting = "Asta (" + localized("UserAssistant") + ")";
    ASSERT_EVENTUALLY(host.shows(assisting) && pupil.shows(assisting));
    ASSERT_TRUE(host.has("backgroundMusic"));

    host.tap("row:Asta/authority");
    host.tap("setPresenter");
    ASSERT_EVENTUALLY(pupil.shows(presenting) && assistant.has("sharingControlBar/whiteboard"));
    EXPECT_EVENTUALLY(!host.has("backgroundMusic")) << "the presenter plays the music";

    host.tap("row:Asta/authority");
    host.tap("setPresenter");
    for (Client* each : {&host, &assistant, &pupil})
        EXPECT_EVENTUALLY(each->shows(assisting)) << qPrintable(each->texts("row:Asta").join('|'));
    EXPECT_EVENTUALLY(!assistant.has("sharingControlBar/whiteboard"));
    EXPECT_EVENTUALLY(host.has("backgroundMusic")) << "with nobody presenting the music is the host's again";

    // She reads, as staff do, what a pupil writes to the host.
    pupil.type("chatContainer/chatInput", "Only for the teacher");
    pupil.tap("chatContainer/send");
    EXPECT_EVENTUALLY(host.shows("Only for the teacher"));
    EXPECT_EVENTUALLY(assistant.shows("Only for the teacher"));
    assistant.screenshot("desktop-participants-assistant-after-presenting");
}

TEST_F(DesktopParticipants, AfterTheHostFreesTheChatEveryLineReachesEveryoneLateJoinersToo)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& pupil = enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);

    // The host picks free chat in the class settings.
    freeTheChat(host);
    EXPECT_EVENTUALLY(pupil.shows(localized("Chatlabel2"), "chatContainer"));

    pupil.type("chatContainer/chatInput", "Dora to all");
    pupil.tap("chatContainer/send");
    EXPECT_EVENTUALLY(host.shows("Dora to all"));
    phone.tap("chatTab");
    EXPECT_EVENTUALLY(phone.shows("Dora to all"));

    // A pupil who comes in later is in free chat at once: it reaches all, and all reach it.
    Client& late = enterDesktop("normal", "Lale");
    EXPECT_EVENTUALLY(conference().memberCount() == 4);
    EXPECT_EVENTUALLY(late.shows(localized("Chatlabel2"), "chatContainer"));
    late.type("chatContainer/chatInput", "Lale to all");
    late.tap("chatContainer/send");
    for (Driver* other : std::initializer_list<Driver*>{&host, &pupil, &phone})
        EXPECT_EVENTUALLY(other->shows("Lale to all"));
    pupil.type("chatContainer/chatInput", "Welcome Lale");
    pupil.tap("chatContainer/send");
    EXPECT_EVENTUALLY(late.shows("Welcome Lale"));
    late.screenshot("desktop-participants-free-chat");
}

TEST_F(DesktopParticipants, RaisedHandsSortByTheirTimeAndTheHostLowersOne)
{
    const TeacherDoraAndEli in = enterTeacherDoraAndEli();
    ASSERT_FALSE(HasFailure());
    auto& [host, dora, eli] = in;
    const auto above = [&in](const QString& first, const QString& second) { return in.above(first, second); };
    // Without hands Dora, who came first, stands above Eli; Eli raises a hand first, and so goes above her.
    EXPECT_TRUE(above("Dora", "Eli"));
    const bool resting = eli.property("handup", "selected").toBool();
    eli.tap("handup");
    EXPECT_EVENTUALLY(host.has("row:Eli/hand"));
    EXPECT_NE(eli.property("handup", "selected").toBool(), resting);
    dora.tap("handup");
    EXPECT_EVENTUALLY(host.has("row:Dora/hand"));
    EXPECT_EVENTUALLY(above("Eli", "Dora"));
    host.screenshot("desktop-participants-hands");

    // The host lowers Eli's hand from its row: the mark goes, Eli's own toggle drops, and Dora's hand stays up.
    host.tap("row:Eli/hand");
    EXPECT_EVENTUALLY(!host.has("row:Eli/hand"));
    EXPECT_EVENTUALLY(eli.property("handup", "selected").toBool() == resting);
    EXPECT_TRUE(dora.property("handup", "selected").toBool() != resting);
    EXPECT_TRUE(host.has("row:Dora/hand"));
    EXPECT_EVENTUALLY(above("Dora", "Eli"));
    EXPECT_EVENTUALLY(!eli.has("row:Eli/hand"));
}

// The teacher double-clicks Eli's hand. The first click lowers it, Eli's row goes below Dora's, and Dora's hand comes
// to the spot before the second click: that click lowers nobody's hand, as she is still waiting to be seen.
TEST_F(DesktopParticipants, ADoubleClickThatLowersOneHandLeavesTheHandThatMovesUnderItUp)
{
    const TeacherDoraAndEli in = enterTeacherDoraAndEli();
    ASSERT_FALSE(HasFailure());
    auto& [host, dora, eli] = in;
    eli.tap("handup");
    ASSERT_EVENTUALLY(host.has("row:Eli/hand"));
    dora.tap("handup");
    ASSERT_EVENTUALLY(host.has("row:Dora/hand") && in.above("Eli", "Dora"));
    const QRectF spot = host.bounds("row:Eli/hand");

    host.firstOfDoubleTap("row:Eli/hand");
    ASSERT_EVENTUALLY(!host.has("row:Eli/hand") && in.above("Dora", "Eli"));
    ASSERT_EQ(host.bounds("row:Dora/hand"), spot);
    host.tap("row:Dora/hand");
    settle(1s);
    EXPECT_TRUE(host.has("row:Dora/hand"));
    EXPECT_TRUE(dora.property("handup", "selected").toBool() != eli.property("handup", "selected").toBool());

    // A click a moment later is a click of its own.
    host.tap("row:Dora/hand");
    EXPECT_EVENTUALLY(!host.has("row:Dora/hand"));
}

// A double click on a toggle of one's own is one click: the camera opened, the microphone opened or the hand raised
// stays so, and is not closed or lowered again at once where the first click stood.
TEST_F(DesktopParticipants, ADoubleClickOnTheOwnCameraMicrophoneOrHandIsOneClick)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    ASSERT_EVENTUALLY(host.has("row:Dora") && dora.has("row:Teacher"));
    const auto on = [](Client& client, const QString& control) {
        return client.property(control, "selected").toBool();
    };

    host.doubleTap("row:Teacher/mic");
    EXPECT_EVENTUALLY(on(dora, "row:Teacher/mic"));
    host.doubleTap("row:Teacher/camera");
    EXPECT_EVENTUALLY(on(dora, "row:Teacher/camera"));
    const bool resting = on(dora, "handup");
    dora.doubleTap("handup");
    EXPECT_EVENTUALLY(host.has("row:Dora/hand"));
    settle(1s);
    for (Client* client : {&host, &dora})
        EXPECT_TRUE(on(*client, "row:Teacher/mic") && on(*client, "row:Teacher/camera"));
    EXPECT_TRUE(host.has("row:Dora/hand"));
    EXPECT_NE(on(dora, "handup"), resting);

    // Clicks a moment apart are two.
    host.tap("row:Teacher/camera");
    EXPECT_EVENTUALLY(!on(dora, "row:Teacher/camera"));
    host.tap("row:Teacher/camera");
    EXPECT_EVENTUALLY(on(dora, "row:Teacher/camera"));
}

// A hand carries the time of its raiser's computer. Dora's clock runs two hours fast and Eli's three years slow: the
// teacher still sees the hands in the order in which they went up, also after Dora lowers hers and raises it again.
TEST_F(DesktopParticipants, HandsStandInTheOrderTheyWentUpWhateverTheRaisersClocksSay)
{
    const TeacherDoraAndEli in = enterTeacherDoraAndEli();
    ASSERT_FALSE(HasFailure());
    auto& [host, dora, eli] = in;
    const auto above = [&in](const QString& first, const QString& second) { return in.above(first, second); };
    const auto raise = [&](Client& pupil, const QString& name, Millis clockOff) {
        pupil.stepCalendar(clockOff);
        pupil.tap("handup");
        pupil.stepCalendar(-clockOff);
        EXPECT_EVENTUALLY(host.has("row:" + name + "/hand"));
    };

    raise(dora, "Dora", 2h);
    raise(eli, "Eli", -24h * 365 * 3);
    settle(300ms);
    EXPECT_TRUE(above("Dora", "Eli"));

    dora.tap("handup");
    EXPECT_EVENTUALLY(!host.has("row:Dora/hand"));
    raise(dora, "Dora", -24h * 365 * 6);
    EXPECT_EVENTUALLY(above("Eli", "Dora"));
    settle(300ms);
    EXPECT_TRUE(above("Eli", "Dora"));
}

// A lost link takes a raised hand with it: the pupil's toggle says so, and one tap raises the hand again.
TEST_F(DesktopParticipants, ALostLinkLowersTheRaisedHand)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    const bool resting = dora.property("handup", "selected").toBool();
    dora.tap("handup");
    ASSERT_EVENTUALLY(host.has("row:Dora/hand"));

    servers.conferences().stop();
    EXPECT_EVENTUALLY(conference().memberCount() == 0);
    ASSERT_TRUE(servers.conferences().restart());
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (host.advanceClock(5s), dora.advanceClock(5s), false));
    ASSERT_EVENTUALLY(host.has("row:Dora"));
    EXPECT_FALSE(host.has("row:Dora/hand"));
    EXPECT_EVENTUALLY(dora.property("handup", "selected").toBool() == resting);
    dora.tap("handup");
    EXPECT_EVENTUALLY(host.has("row:Dora/hand"));
}

TEST_F(DesktopParticipants, AnOpenedMicrophoneMovesThePupilsMeterOnEveryDesktopList)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    Client& eli = enterDesktop("normal", "Eli");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    const std::initializer_list<Client*> lists{&host, &dora, &eli};
    for (Client* list : lists)
        ASSERT_EVENTUALLY(list->has("row:Dora/mic"));
    const auto step = [](Client& list) { return list.property("row:Dora/mic", "step").toInt(); };
    for (Client* list : lists)
        EXPECT_EQ(step(*list), 1);

    host.tap("row:Dora/mic");
    for (Client* list : lists) {
        EXPECT_EVENTUALLY(list->property("row:Dora/mic", "selected").toBool());
        EXPECT_EVENTUALLY(step(*list) > 1) << list->log().toStdString();
    }
    eli.screenshot("desktop-participants-meter");
}

TEST_F(DesktopParticipants, OneMicrophoneOverTheClassLimitGivesTheHostAnAlertAndSendsNothing)
{
    setTextLocale("en_US");
    demoClass().setParameter("maxAudioChannels", "1");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    Client& eli = enterDesktop("normal", "Eli");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    ASSERT_EVENTUALLY(host.has("row:Dora/mic") && host.has("row:Eli/mic"));

    // The first opening takes the class's one channel at once, before Dora's client has answered.
    host.tap("row:Dora/mic");
    host.tap("row:Eli/mic");
    EXPECT_EVENTUALLY(host.shows(localized("CannotOpenDeviceAnyMore"), "Alert"));
    EXPECT_FALSE(host.property("row:Eli/mic", "selected").toBool());
    // The box fades in; the picture is taken once it has.
    host.call("wait", {{"ms", 500}});
    host.screenshot("desktop-participants-channel-limit");
    host.tap("Alert/ok");
    EXPECT_EVENTUALLY(dora.property("row:Dora/mic", "selected").toBool());

    // Commands to the class keep their order: once a later one has come through, Eli's would have too.
    host.tap("row:Dora/mic");
    EXPECT_EVENTUALLY(!dora.property("row:Dora/mic", "selected").toBool());
    EXPECT_EVENTUALLY(!host.property("row:Dora/mic", "selected").toBool());
    EXPECT_FALSE(eli.property("row:Eli/mic", "selected").toBool());
    EXPECT_FALSE(host.property("row:Eli/mic", "selected").toBool());

    // With the channel free again the same press goes through.
    host.tap("row:Eli/mic");
    EXPECT_EVENTUALLY(eli.property("row:Eli/mic", "selected").toBool());
    EXPECT_FALSE(host.has("Alert"));
}

TEST_F(DesktopParticipants, TheHostHandsTheHostRoleToAPupilAndEveryClientFollows)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    ASSERT_EVENTUALLY(host.has("row:Dora"));
    EXPECT_FALSE(dora.has("docshare"));

    host.tap("row:Dora/authority");
    host.tap("setHost");
    const QString newHost = "Dora (" + localized("UserHost") + ")";
    const QString oldHost = "Teacher (" + localized("UserHost") + ")";
    for (Client* desktop : {&host, &dora}) {
        EXPECT_EVENTUALLY(desktop->shows(newHost, "userListView"));
        EXPECT_EVENTUALLY(!desktop->shows(oldHost, "userListView"));
    }
    phone.tap("userTab");
    EXPECT_EVENTUALLY(phone.shows(localized("UserHost"), "row:Dora"));
    EXPECT_FALSE(phone.shows(localized("UserHost"), "row:Teacher"));

    // Dora now has the host's controls, and the teacher has lost them.
    EXPECT_EVENTUALLY(dora.has("docshare"));
    EXPECT_EVENTUALLY(!host.has("docshare"));
    dora.tap("row:Teacher/authority");
    EXPECT_TRUE(dora.has("kickOut"));
    dora.screenshot("desktop-participants-new-host");
}

// A phone teacher who takes the presenter role back while the pupil's file dialog is open: the dialog closes with the
// role, as the class's other dialogs do, and the document, video or music that the pupil picks is shared with nobody.
TEST_F(DesktopParticipants, APresenterWhoLosesTheRoleWhileChoosingAFileSharesNone)
{
    setTextLocale("en_US");
    Member& teacher = enterHost();
    Client& dora = enterDesktop("normal", "Dora");
    const struct {
        QStringList taps;
        QString file;
    } kinds[] = {
        {{"docshare"}, writeScratchFile("Lesson.pdf", pdfFile(2))},
        {{"mediashare", "normalUpload"}, makeMediaFile("Waves.mp4", 5)},
        {{"backgroundMusic", "addMusicButton"}, makeMediaFile("Tune.mp3", 5)},
    };
    for (const auto& kind : kinds) {
        teacher.tap("userTab");
        teacher.tap("row:Dora");
        teacher.tap("setPresenter:" + localized("AuthPresenter"));
        dora.holdNextFileDialog();
        for (const QString& control : kind.taps)
            dora.tap(control);
        ASSERT_EVENTUALLY(dora.fileDialogIsOpen()) << kind.file.toStdString();

        teacher.tap("row:Dora(presenter)");
        teacher.tap("setPresenter:" + localized("DisablePresenter"));
        ASSERT_EVENTUALLY(!dora.has(kind.taps.first())) << kind.file.toStdString();
        EXPECT_EVENTUALLY(!dora.fileDialogIsOpen()) << kind.file.toStdString();
        dora.answerFileDialog(kind.file);
        settle(2s);
        EXPECT_TRUE(teacher.call("groupTabs")["tabs"].toArray().isEmpty()) << kind.file.toStdString();
        EXPECT_TRUE(dora.call("groupTabs")["tabs"].toArray().isEmpty()) << kind.file.toStdString();
    }
}

// A presenter who has turned to a kind that holds nothing yet, to share a video or a document, and loses the role
// before anything is shared there, could not leave it again: the buttons that lead away go with the role. She is
// shown the board that the class sees, and the class is told nothing.
TEST_F(DesktopParticipants, APresenterWhoLosesTheRoleOnAnEmptyKindSeesTheClasssBoardAgain)
{
    setTextLocale("en_US");
    const struct {
        QString customer;
        QString kind;
    } cases[] = {{"", "mediashare"}, {"classic", "docshare"}};
    for (const auto& [customer, kind] : cases) {
        SCOPED_TRACE((customer + " " + kind).toStdString());
        Client& host = enterDesktop("host", "Teacher", customer);
        Client& petra = enterDesktop("normal", "Petra", customer);
        EXPECT_EVENTUALLY(conference().memberCount() == 2);
        host.tap("whiteboard");
        petra.waitFor("shareContentArea/RCWhiteBoard");

        host.tap("row:Petra/authority");
        host.tap("setPresenter");
        const QString presenter = "row:Petra (" + localized("UserTeacher") + ")";
        ASSERT_EVENTUALLY(petra.has(presenter) && petra.has(kind));
        petra.holdNextFileDialog();
        petra.tap(kind);
        ASSERT_EVENTUALLY(!petra.has("shareContentArea/RCWhiteBoard"));

        host.tap(presenter + "/authority");
        host.tap("setPresenter");
        EXPECT_EVENTUALLY(petra.has("row:Petra"));
        EXPECT_EVENTUALLY(petra.has("shareContentArea/RCWhiteBoard"));
        settle(1s);
        EXPECT_TRUE(host.has("shareContentArea/RCWhiteBoard"));
        EXPECT_EQ(petra.call("groupTabs")["tabs"], host.call("groupTabs")["tabs"]);
        closeDesktops();
        EXPECT_EVENTUALLY(conference().memberCount() == 0);
    }
}

TEST_F(DesktopParticipants, AClassOfThreeHundredShowsAWindowOfRowsFindsNumber250AndALateHostInPlace)
{
    setTextLocale("en_US");
    Client& dora = enterDesktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    Crowd crowd(servers.conferences().port(), 298);
    ASSERT_EVENTUALLY(crowd.isIn());
    ASSERT_EVENTUALLY(dora.shows(Crowd::name(1), "userListView"));

    // The list holds a hundred and makes rows only for what is in sight.
    const int made = dora.count("userListView/row");
    EXPECT_GT(made, 5);
    EXPECT_LT(made, 40);
    EXPECT_FALSE(dora.shows(Crowd::name(250), "userListView"));

    // The host comes last and stands at the top at once.
    Client& host = enterDesktop("host", "Teacher");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    const QString hostRow = "row:Teacher (" + localized("UserHost") + ")";
    ASSERT_EVENTUALLY(dora.has(hostRow));
    EXPECT_LT(dora.bounds(hostRow).y(), dora.bounds("row:" + Crowd::name(1)).y());
    EXPECT_EVENTUALLY(host.shows(Crowd::name(1), "userListView"));

    // The search reaches beyond the hundred shown.
    host.tap("search");
    host.type("searchGroup/search", "250");
    EXPECT_EVENTUALLY(host.shows(Crowd::name(250), "userListView"));
    EXPECT_EQ(host.count("userListView/row"), 1);
    host.screenshot("desktop-participants-three-hundred");
}

// Opening the search takes the keys: a name typed at once goes into the search, not into the chat.
TEST_F(DesktopParticipants, TheOpenedSearchTakesTheKeysFromTheChat)
{
    setTextLocale("en_US");
    for (const QString customer : {"classic", ""}) {
        SCOPED_TRACE(customer.toStdString());
        Client& host = enterDesktop("host", "Teacher", customer);
        enterDesktop("normal", "Dora", customer);
        ASSERT_EVENTUALLY(host.has("row:Dora"));
        host.type("chatContainer/chatInput", "half a line");
        host.tap("search");
        host.typeText("Do");
        EXPECT_EQ(host.property("searchGroup/search", "text").toString(), "Do");
        EXPECT_EQ(host.property("chatContainer/chatInput", "text").toString(), "half a line");
        EXPECT_EVENTUALLY(host.count("userListView/row") == 1);
        closeDesktops();
        EXPECT_EVENTUALLY(conference().memberCount() == 0);
    }
}

// The host's speaker goes silent and comes back with what it played, and the count follows who is in.
TEST_F(DesktopParticipants, TheSpeakerMutesAndComesBackAndTheCountFollowsTheRoster)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(host.shows("\uFF083\uFF09", "userListTitle"));
    ASSERT_EVENTUALLY(host.has("row:Dora/mic"));

    constexpr double TONE = testsignals::MICROPHONE_PITCHES[0];
    host.tap("row:Dora/mic");
    EXPECT_EVENTUALLY(host.hears(TONE));
    host.tap("speaker");
    EXPECT_TRUE(host.property("speaker", "selected").toBool());
    EXPECT_EVENTUALLY(!host.hears(TONE));
    settle(500ms);
    EXPECT_FALSE(host.hears(TONE));
    host.tap("speaker");
    EXPECT_EVENTUALLY(host.hears(TONE));

    phone.leave();
    EXPECT_EVENTUALLY(host.shows("\uFF082\uFF09", "userListTitle"));
    EXPECT_EVENTUALLY(!host.has("row:Pia"));
}

// While the host's link is down his list is empty, and its header counts nobody; the rejoin brings both back.
TEST_F(DesktopParticipants, TheHeaderCountsWhatTheListShowsWhileTheLinkIsDown)
{
    setTextLocale("zh_CN");
    TcpRelay hostsLine(servers.conferences().port());
    Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
    enterDesktop("normal", "Dora");
    ASSERT_EVENTUALLY(host.shows("\uFF082\uFF09", "userListTitle") && host.has("row:Dora"));

    hostsLine.setRefusing(true);
    hostsLine.cut();
    EXPECT_EVENTUALLY(!host.has("row:Dora") && host.shows("\uFF080\uFF09", "userListTitle"));

    hostsLine.setRefusing(false);
    EXPECT_EVENTUALLY(host.has("row:Dora") || (host.advanceClock(5s), false));
    EXPECT_EVENTUALLY(host.shows("\uFF082\uFF09", "userListTitle"));
}

// Two teachers who open the class at the same moment each see the other as host: one of them keeps the role.
TEST_F(DesktopParticipants, TwoHostsWhoEnterAtOnceLeaveTheClassWithExactlyOneHost)
{
    setTextLocale("en_US");
    Client& first = startDesktop("host", "Teacher");
    Client& second = startDesktop("host", "Tutor");
    for (Client* desktop : {&first, &second}) {
        desktop->waitFor("middleGroup");
        desktop->skipDeviceGuide();
    }
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    const QString host = " (" + localized("UserHost") + ")";
    const auto hosts = [&](Client& desktop) {
        return int(desktop.shows("Teacher" + host, "userListView")) +
               int(desktop.shows("Tutor" + host, "userListView"));
    };
    EXPECT_EVENTUALLY(hosts(first) == 1 && hosts(second) == 1);
    EXPECT_EVENTUALLY(first.has("docshare") != second.has("docshare"));
    settle(3s);
    EXPECT_EQ(hosts(first), 1);
    EXPECT_EQ(hosts(second), 1);
    EXPECT_NE(first.has("docshare"), second.has("docshare"));
    EXPECT_EQ(first.shows("Teacher" + host, "userListView"), second.shows("Teacher" + host, "userListView"));

    // A host who comes later still takes the role over from the one there.
    Client& third = enterDesktop("host", "Head");
    for (Client* desktop : {&first, &second, &third}) {
        EXPECT_EVENTUALLY(desktop->shows("Head" + host, "userListView"));
        EXPECT_EVENTUALLY(hosts(*desktop) == 0);
    }
    EXPECT_EVENTUALLY(!first.has("docshare") && !second.has("docshare"));
    EXPECT_TRUE(third.has("docshare"));
}

// In the Quobel edition the name of a stream tells whether its owner teaches. A teacher whose role a second teacher
// takes goes on under a pupil's name, since that is the name which the second teacher and a pupil who comes later ask
// for.
TEST_F(DesktopParticipants, AQuobelTeacherReplacedByASecondOneIsStillSeenByThemAndByALatePupil)
{
    setTextLocale("en_US");
    servers.startPlugins();
    const QString teachers = "100001_983041";
    Client& first = enterDesktop("host", "Teacher", "quobel");
    first.tap("row:Teacher/camera");
    ASSERT_EVENTUALLY(servers.media().isPublished(teachers + "_tav"));

    Client& second = enterDesktop("host", "Tutor", "quobel");
    const QString host = " (" + localized("UserHost") + ")";
    ASSERT_EVENTUALLY(first.shows("Tutor" + host, "userListView") && !first.shows("Teacher" + host, "userListView"));
    enterDesktop("normal", "Pia", "quobel");
    ASSERT_EVENTUALLY(conference().memberCount() == 3);

    expectGoingOnUnder(teachers, "_sav", "_tav", 2, "the tutor and the pupil");
    EXPECT_TRUE(second.has("docshare"));
}

// The other way round: a Quobel presenter on camera who takes the class over with the key goes on under the teacher's
// name, where the teacher she replaced and a pupil who comes later look for her.
TEST_F(DesktopParticipants, AQuobelPresenterOnCameraWhoTakesTheClassOverWithTheKeyIsStillSeen)
{
    setTextLocale("en_US");
    servers.startPlugins();
    Client& teacher = enterDesktop("host", "Teacher", "quobel");
    Client& pupil = enterDesktop("presenter", "Pia", "quobel");
    ASSERT_EVENTUALLY(conference().memberCount() == 2);
    teacher.tap("row:Pia/camera");
    // The first channel that is free is hers.
    QString pias;
    ASSERT_EVENTUALLY(!(pias = publishedChannel("_sav")).isEmpty());
    ASSERT_EVENTUALLY(servers.media().videoPlayerCount(pias + "_sav") == 1) << "the teacher";

    pupil.tap("row:Pia/authority");
    pupil.tap("grabHost");
    pupil.waitFor("RCGrabHost");
    pupil.type("RCGrabHost/passwordInput", Portal::DEMO_HOST_KEY);
    pupil.tap("RCGrabHost/conformButton");
    const QString host = " (" + localized("UserHost") + ")";
    ASSERT_EVENTUALLY(teacher.shows("Pia" + host, "userListView") && !teacher.shows("Teacher" + host, "userListView"));
    enterDesktop("normal", "Lale", "quobel");
    ASSERT_EVENTUALLY(conference().memberCount() == 3);

    expectGoingOnUnder(pias, "_tav", "_sav", 2, "the teacher and the late pupil");
}

// A pupil who comes into a running class finds it as it is: a raised hand, the presenter, an open microphone, and
// the board with the host's ink on it, in the classic and the newer frame and in both languages.
TEST_F(DesktopParticipants, APupilWhoComesLaterFindsTheHandsRolesMicrophonesAndInkOfTheClass)
{
    for (const auto& [customer, locale] : {std::pair{"classic", "zh_CN"}, std::pair{"webnew", "en_US"}}) {
        SCOPED_TRACE(customer);
        setTextLocale(locale);
        const auto enter = [&](const QString& role, const QString& name) -> Client& {
            Client& client = launchDesktop({.role = role, .userName = name, .customer = customer},
                                           {"--test-devices", QString("--language=") + locale});
            client.waitFor("middleGroup");
            client.skipDeviceGuide();
            return client;
        };
        Client& host = enter("host", "Teacher");
        Client& dora = enter("normal", "Dora");
        Client& eli = enter("normal2", "Eli");
        ASSERT_EVENTUALLY(host.has("row:Dora") && host.has("row:Eli"));
        dora.tap("handup");
        ASSERT_EVENTUALLY(host.has("row:Dora/hand"));
        host.tap("row:Eli/mic");
        ASSERT_EVENTUALLY(eli.property("row:Eli/mic", "selected").toBool());
        host.tap("row:Dora/authority");
        host.tap("setPresenter");
        const QString presenter = "Dora (" + localized("UserTeacher") + ")";
        ASSERT_EVENTUALLY(host.shows(presenter));
        host.tap("whiteboard");
        host.waitFor("shareContentArea/RCWhiteBoard");
        host.hover("brush_collection");
        host.tap("brush_button");
        host.drag("shareContentArea/RCWhiteBoard", {{0.2, 0.3}, {0.4, 0.5}, {0.6, 0.3}, {0.8, 0.5}});
        ASSERT_EVENTUALLY(inked(dora.grab("shareContentArea/RCWhiteBoard")) > 20);

        Client& late = enter("normal", "Late");
        ASSERT_EVENTUALLY(late.has("row:Dora") && late.has("row:Eli"));
        EXPECT_EVENTUALLY(late.has("row:Dora/hand"));
        EXPECT_EVENTUALLY(late.shows(presenter));
        EXPECT_EVENTUALLY(late.property("row:Eli/mic", "selected").toBool());
        late.waitFor("shareContentArea/RCWhiteBoard");
        EXPECT_EVENTUALLY(inked(late.grab("shareContentArea/RCWhiteBoard")) > 20);
        late.screenshot(QString("desktop-participants-late-%1").arg(customer));
        closeDesktops();
        EXPECT_EVENTUALLY(conference().memberCount() == 0);
    }
}

// An observer who took the class over and opened a camera as its teacher goes unseen when the teacher is host again.
// Nobody sees or hears an observer, and its own row cannot switch the devices: they close.
TEST_F(DesktopParticipants, AnObserverWhoTaughtOnCameraClosesItWhenUnseenAgain)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& observer = enterDesktop("invisible", "Olek");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    ASSERT_EVENTUALLY(observer.has("row:Olek") && observer.has("row:Teacher"));
    EXPECT_FALSE(host.has("row:Olek"));
    const auto cells = [](Client& client) {
        return client.count("presenterVideo/cell") + client.count("attendeeVideo/cell");
    };
    constexpr double TONE = testsignals::MICROPHONE_PITCHES[0];

    observer.tap("row:Olek/authority");
    observer.tap("grabHost");
    observer.waitFor("RCGrabHost");
    observer.type("RCGrabHost/passwordInput", Portal::DEMO_HOST_KEY);
    observer.tap("RCGrabHost/conformButton");
    ASSERT_EVENTUALLY(observer.has("invite") && host.has("row:Olek"));
    observer.tap("row:Olek/camera");
    ASSERT_EVENTUALLY(cells(host) == 1 && host.hears(TONE));

    observer.tap("row:Teacher/authority");
    observer.tap("setHost");
    EXPECT_EVENTUALLY(host.has("invite") && !host.has("row:Olek"));
    EXPECT_EVENTUALLY(cells(observer) == 0) << "the observer's own picture";
    EXPECT_FALSE(observer.property("row:Olek/camera", "selected").toBool());
    EXPECT_FALSE(observer.property("row:Olek/mic", "selected").toBool());
    EXPECT_EQ(cells(host), 0);
    EXPECT_FALSE(waitUntil([&] { return host.hears(TONE); }, 2s));

    // An observer still watches: the teacher's own camera reaches him.
    host.tap("row:Teacher/camera");
    EXPECT_EVENTUALLY(cells(observer) == 1 && cells(host) == 1);
}

// A class may open every participant's camera and microphone as they come in. An observer's would show nobody, be
// heard by nobody, and hold a channel of the class that nobody could close: they stay closed.
TEST_F(DesktopParticipants, AClassThatOpensTheDevicesByItselfLeavesAnObserversClosed)
{
    setTextLocale("en_US");
    demoClass().setParameter("autoOpenStream", "true");
    Client& host = enterDesktop("host", "Teacher");
    const auto cells = [](Client& client) {
        return client.count("presenterVideo/cell") + client.count("attendeeVideo/cell");
    };
    ASSERT_EVENTUALLY(cells(host) == 1) << "the teacher's camera opens by itself";
    Client& observer = enterDesktop("invisible", "Olek");
    ASSERT_EVENTUALLY(cells(observer) == 1 && observer.has("row:Olek")) << "the observer watches the teacher";
    settle(2s);
    EXPECT_EQ(cells(observer), 1) << "and has no picture of his own";
    EXPECT_FALSE(observer.property("row:Olek/camera", "selected").toBool());
    EXPECT_FALSE(observer.property("row:Olek/mic", "selected").toBool());
    EXPECT_EQ(cells(host), 1);
}

} // namespace
} // namespace mirvala::test
