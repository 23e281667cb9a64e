// A full class: fifty pupils, each on a link of its own, come and go, raise hands, talk and answer at once while
// real desktop windows follow.
#include "DesktopLesson.h"
#include "devserver/conference/HostedConference.h"
#include "foundation/Config.h"
#include "meeting/proxies/ClassRequests.h"
#include "meeting/proxies/MeetingConnection.h"
#include "protocol/RCApeEvent.h"
#include "protocol/pdu/PduCodec.h"
#include "runtime/Bytes.h"

namespace mirvala::test {
namespace {

/// One pupil of the crowd: the meeting model's own connection and entities, with no window.
class Classmate {
public:
    Classmate(quint16 port, int node, const QString& name)
        : m_name(name), m_connection(m_notifications,
                                     [this](RCApe& entity) {
                                         entity.listen(RCApeEvent::E_POLL_DELIVER, &m_connection,
                                                       [this](const OwnedRow& row) { m_quiz = row.bytes; });
                                         entity.listen(RCApeEvent::E_VOTE_PUBLISH, &m_connection,
                                                       [this](const OwnedRow& row) { m_vote = row.bytes; });
                                     }),
          m_requests(m_notifications, m_connection)
    {
        m_connection.conference().connect("127.0.0.1", port, name, node, QString(Portal::DEMO_CLASS),
                                          HostedConference::TOP_NODE_ID);
    }
    ~Classmate() { m_connection.conference().disconnect(); }

    bool isIn() const
    {
        return m_connection.isReady() && m_connection.entities().conference->conf_inited() &&
               !m_connection.entities().conference->ownRowInFlight();
    }

    void raiseHand(bool raise) { m_connection.entities().conference->hand_up(raise); }
    void say(const QString& text)
    {
        m_requests.SendChatNotify({._initiator = m_connection.conference().node_id(),
                                   ._is_public = true,
                                   ._data = ByteWriter().utf(text).data(),
                                   ._userName = ByteWriter().utf(m_name).data()});
    }
    /// Ticks the options of a letter or yes-no card, "1" for each chosen one and "0" for the others.
    void answer(const QStringList& answers)
    {
        m_requests.SendSubmitVoteRequest(0, NT_VOTE_SUBMIT, {.answers = answers});
    }

    bool hasQuiz() const { return !m_quiz.isEmpty(); }
    bool hasVote() const { return !m_vote.isEmpty(); }
    /// Picks one option of each question of the running quiz.
    void answerQuiz(int option)
    {
        RCVotingPollRecordPdu quiz = decodePdu<RCVotingPollRecordPdu>(m_quiz);
        for (RCVotingPollQuestionPdu& question : quiz.questions) {
            question.selections = QList<qint32>(question.options.size(), 0);
            question.selections[option] = 1;
        }
        m_requests.commitPollRequest(quiz);
    }

private:
    QString m_name;
    QByteArray m_quiz; ///< the running quiz's row
    QByteArray m_vote; ///< the running vote's row
    Dispatcher m_notifications;
    MeetingConnection m_connection;
    ClassRequests m_requests;
};

class DesktopCrowd : public DesktopLesson {
protected:
    DesktopCrowd()
    {
        // Each pupil is a guest without an account, so that none is taken for another's earlier login.
        config().userID.reset();
    }

    static QString name(int number) { return QString("Pupil %1").arg(number, 2, 10, QChar('0')); }

    /// Pupils `first` to `last` join at once.
    void join(int first, int last)
    {
        for (int number = first; number <= last; ++number)
            m_crowd[number] = std::make_unique<Classmate>(servers.conferences().port(), 70000 + number, name(number));
    }
    void leave(int first, int last)
    {
        for (int number = first; number <= last; ++number)
            m_crowd.erase(number);
    }
    bool allIn() const
    {
        return std::ranges::all_of(m_crowd, [](const auto& each) { return each.second->isIn(); });
    }
    bool everyone(bool (Classmate::*has)() const) const
    {
        return std::ranges::all_of(m_crowd, [has](const auto& each) { return (*each.second.*has)(); });
    }
    template <typename Action>
    void each(Action action)
    {
        for (auto& [number, member] : m_crowd)
            action(number, *member);
    }
    static QString count(int members) { return QString("\uFF08%1\uFF09").arg(members); }

    std::map<int, std::unique_ptr<Classmate>> m_crowd;
};

// Fifty pupils who come and go in waves, raise and lower hands, talk and answer a vote and a quiz all at once: the
// host's window counts each of them once, whatever order their links deliver in.
TEST_F(DesktopCrowd, FiftyWhoComeAndGoRaiseHandsTalkAndAnswerAtOnceAreEachCountedOnce)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    ASSERT_EVENTUALLY(host.has("row:Dora"));

    join(1, 50);
    ASSERT_EVENTUALLY(allIn());
    EXPECT_EVENTUALLY(host.shows(count(52), "userListTitle") && dora.shows(count(52), "userListTitle"));
    leave(1, 25);
    EXPECT_EVENTUALLY(host.shows(count(27), "userListTitle") && dora.shows(count(27), "userListTitle"));
    join(1, 25);
    ASSERT_EVENTUALLY(allIn());
    EXPECT_EVENTUALLY(host.shows(count(52), "userListTitle") && dora.shows(count(52), "userListTitle"));

    // Every second pupil raises a hand in the same moment: they stand first, in the order of their hands.
    each([](int number, Classmate& member) { member.raiseHand(number % 2 == 0); });
    const QStringList raised{name(2), name(4), name(6), name(8)};
    EXPECT_EVENTUALLY(host.texts("userListView/row/userName").mid(1, 4) == raised)
        << host.texts("userListView/row/userName").join(", ").toStdString();
    EXPECT_EQ(host.count("userListView/row/hand"), host.count("userListView/row") - 1);
    each([](int, Classmate& member) { member.raiseHand(false); });
    EXPECT_EVENTUALLY(host.count("userListView/row/hand") == 0);

    // Forty write at once; each line is shown once, with its sender's name above it.
    each([](int number, Classmate& member) {
        if (number <= 40)
            member.say(QString("Line from %1").arg(number));
    });
    const auto paragraphs = [&host] { return host.property("chatContainer/history", "count").toInt(); };
    // A time line stands above the first.
    EXPECT_TRUE(waitUntil([&] { return paragraphs() == 81; }, 20s)) << paragraphs();
    settle(500ms);
    EXPECT_EQ(paragraphs(), 81);

    // A vote that all fifty answer in the same second: odd numbers A, even ones B.
    publishCard(host, "card0");
    host.waitFor("RCVote/stopButton");
    ASSERT_EVENTUALLY(everyone(&Classmate::hasVote));
    each([](int number, Classmate& member) {
        QStringList answers(4, "0");
        answers[number % 2] = "1";
        member.answer(answers);
    });
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 50 answered")));
    EXPECT_EQ(host.texts("RCVote/resultRow0/percentage"), QStringList{"50%"});
    EXPECT_EQ(host.texts("RCVote/resultRow1/percentage"), QStringList{"50%"});
    host.tap("RCVote/stopButton");
    host.back();

    // A quiz that all fifty answer in the same second: a third of them 4, the others 7.
    publishPrimeQuiz(host);
    ASSERT_EVENTUALLY(everyone(&Classmate::hasQuiz));
    each([](int number, Classmate& member) { member.answerQuiz(number % 3 == 0 ? 0 : 1); });
    EXPECT_EVENTUALLY((host.advanceClock(100ms), host.shows("Which is prime?(50)", "QuizMaker/result0")));
    host.hover("QuizMaker/result0/column1/bar");
    EXPECT_EVENTUALLY(host.shows("34(68%)", "QuizMaker/result0/column1/dataTip"));
}

// Nobody knows of an observer: the teacher's results hold the pupils' answers alone, whatever an observer's client
// sends, and the observer's window asks for none.
TEST_F(DesktopCrowd, AnObserverIsNotAskedToAnswerAndIsNotCounted)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    Client& olek = enterDesktop("invisible", "Olek");
    // One more observer on the bare model, which sends what it is asked whatever its window would show.
    config().clientType = Config::CT_LIVEEDUCATION;
    config().userRole = "invisible";
    join(1, 1);
    ASSERT_EVENTUALLY(allIn() && host.has("row:Dora"));
    EXPECT_FALSE(host.has("row:Olek") || host.has("row:" + name(1)));

    publishCard(host, "card0");
    host.waitFor("RCVote/stopButton");
    dora.waitFor("RCVoteStudent/choice1");
    ASSERT_EVENTUALLY(everyone(&Classmate::hasVote));
    each([](int, Classmate& member) { member.answer({"1", "0", "0", "0"}); });
    dora.advanceClock(1s);
    dora.tap("RCVoteStudent/choice1");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 1 answered")));
    host.advanceClock(2s);
    EXPECT_TRUE(host.shows("Total: 1 answered"));
    EXPECT_EQ(host.texts("RCVote/resultRow0/percentage"), QStringList{"0%"});
    EXPECT_EQ(host.texts("RCVote/resultRow1/percentage"), QStringList{"100%"});
    olek.advanceClock(1s);
    EXPECT_FALSE(olek.has("RCVoteStudent"));
    host.tap("RCVote/stopButton");
    host.back();

    publishPrimeQuiz(host);
    ASSERT_EVENTUALLY(everyone(&Classmate::hasQuiz));
    each([](int, Classmate& member) { member.answerQuiz(0); });
    EXPECT_EVENTUALLY((dora.advanceClock(1s), dora.has("QuizMaker/question0")));
    dora.tap("QuizMaker/question0/option1");
    dora.tap("QuizMaker/commitButton");
    dora.tap("QuizAlertWindow/confirmButton");
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Which is prime?(1)", "QuizMaker/result0")));
    host.advanceClock(2s);
    EXPECT_TRUE(host.shows("Which is prime?(1)", "QuizMaker/result0"));
    olek.advanceClock(2s);
    EXPECT_FALSE(olek.has("QuizMaker"));
}

} // namespace
} // namespace mirvala::test
