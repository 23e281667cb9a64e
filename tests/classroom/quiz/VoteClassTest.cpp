// Votes and quizzes between real desktop clients and a phone, over the local servers.
#include "protocol/RCConst.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/ui/Lesson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <thread>

namespace mirvala::test {
namespace {

class VoteClass : public Lesson {
protected:
    /// A classic desktop client in the demo class, in its classroom.
    Client& desktop(const QString& role, const QString& name, const QStringList& options = {},
                    const QString& userId = {})
    {
        const QString file = scratchPath(QUuid::createUuid().toString(QUuid::Id128) + ".json");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(servers.portal().launch({.role = role, .userName = name, .customer = "classic", .userId = userId}));
        out.close();
        m_desktops.push_back(std::make_unique<Client>(servers, QStringList{"--launch", file} + options));
        Client& client = *m_desktops.back();
        client.waitFor("middleGroup");
        // The device guide of a first run comes up soon after joining, modal.
        client.advanceClock(2s);
        for (int wait = 0; wait < 40 && !client.has("mediaSettingGuide/skipButton"); ++wait)
            std::this_thread::sleep_for(50ms);
        if (client.has("mediaSettingGuide/skipButton"))
            client.tap("mediaSettingGuide/skipButton");
        return client;
    }
    void drop(Client& client)
    {
        std::erase_if(m_desktops, [&](const auto& held) { return held.get() == &client; });
    }
    /// Ends the host's program at once, as a crash does, and starts it again on the same data folder, in a class of
    /// `members` with him.
    Client& bringBack(Client& host, const QStringList& hostData, const QString& userId, int members)
    {
        host.kill();
        drop(host);
        EXPECT_EVENTUALLY(conference().memberCount() == members - 1);
        Client& back = desktop("host", "Teacher", hostData, userId);
        EXPECT_EVENTUALLY(conference().memberCount() == members);
        return back;
    }
    /// The answers that the host of this data folder and user id keeps of his running vote or quiz; -1 while he
    /// keeps none. The disk is written beside the window, a moment after the count shows.
    static int keptAnswers(const QString& dataFolder, const QString& userId, const QString& store = "running-votes")
    {
        QFile file(dataFolder + '/' + store + ".json");
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object();
        for (auto each = kept.begin(); each != kept.end(); ++each) {
            if (each.key().endsWith('/' + userId))
                return int(each->toObject().value("answers").toArray().size());
        }
        return -1;
    }
    bool voteRowExists() { return conference().rowIds(RCConst_E::CONFERENCE_OBJ_TABLE_ID).contains(VOTE_ROW); }
    bool quizRowExists() { return conference().rowIds(RCConst_E::CONFERENCE_OBJ_TABLE_ID).contains(QUIZ_ROW); }

    static constexpr qint32 VOTE_ROW = RCConst_E::VOTE_OBJ_TABLE_ID;
    static constexpr qint32 QUIZ_ROW = RCConst_E::POLL_OBJ_TABLE_ID;

private:
    std::vector<std::unique_ptr<Client>> m_desktops;
};

/// The host opens the vote's popup from the more menu, and waits for it to fade in.
void openVoteCards(Client& host)
{
    host.tap("more");
    host.tap("moreMenu/polling");
    host.waitFor("RCVote/card0");
    host.advanceClock(1s);
}

/// A pupil answers the running vote and the running quiz's first question with the same choice.
void answerBoth(Client& pupil, int choice)
{
    const QString chosen = QString::number(choice);
    pupil.tap("RCVoteStudent/choice" + chosen);
    pupil.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY(!pupil.has("RCVoteStudent"));
    pupil.tap("QuizMaker/question0/option" + chosen);
    pupil.tap("QuizMaker/commitButton");
    pupil.tap("QuizAlertWindow/confirmButton");
    EXPECT_EVENTUALLY(!pupil.has("QuizMaker"));
}

void publishCard(Client& host, int card)
{
    const QString path = "RCVote/card" + QString::number(card);
    host.hover(path);
    host.tap(path + "/publishButton");
}

TEST_F(VoteClass, ALetterVoteIsAnsweredTalliedAndEndsAtItsLimitWhileThePhoneShowsNothing)
{
    setTextLocale("en_US");
    Client& host = desktop("host", "Teacher");
    Client& dora = desktop("normal", "Dora");
    Client& emil = desktop("normal", "Emil");
    Client& finn = desktop("normal", "Finn");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 5);

    // A letter card without limit: A, A and B.
    openVoteCards(host);
    host.screenshot("vote-editor");
    publishCard(host, 0);
    host.waitFor("RCVote/stopButton");
    EXPECT_EVENTUALLY(voteRowExists());
    // The bars slide up in a second of each client's clock.
    for (Client* pupil : {&dora, &emil, &finn}) {
        pupil->waitFor("RCVoteStudent/choice3");
        pupil->advanceClock(1s);
    }
    EXPECT_FALSE(dora.has("RCVoteStudent/clockBlock"));
    dora.screenshot("vote-bar");

    dora.tap("RCVoteStudent/choice0");
    dora.tap("RCVoteStudent/submitButton");
    emil.tap("RCVoteStudent/choice0");
    emil.tap("RCVoteStudent/submitButton");
    finn.tap("RCVoteStudent/choice2");
    finn.tap("RCVoteStudent/choice1");
    finn.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY(!dora.has("RCVoteStudent") && !finn.has("RCVoteStudent"));
    // Answers count a second after they arrive.
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 3 answered")));
    EXPECT_EQ(host.texts("RCVote/resultRow0/percentage"), QStringList{"66.67%"});
    EXPECT_EQ(host.texts("RCVote/resultRow1/percentage"), QStringList{"33.33%"});
    EXPECT_EQ(host.texts("RCVote/resultRow2/percentage"), QStringList{"0%"});
    host.hover("RCVote/resultRow0/filledBar");
    EXPECT_EVENTUALLY(host.shows("Dora、Emil", "RCVoteResultTip"));
    host.screenshot("vote-results");
    host.tap("RCVote/stopButton");
    EXPECT_EVENTUALLY(!voteRowExists());
    host.waitFor("RCVote/card0");

    // A 30 s number card that nobody answers ends on the 31st tick, with the popup hidden.
    host.tap("RCVote/timeLimit_open");
    host.tap("timeLimit_entry:30s");
    publishCard(host, 1);
    for (Client* pupil : {&dora, &emil, &finn}) {
        pupil->waitFor("RCVoteStudent/clockBlock");
        pupil->advanceClock(1s);
    }
    EXPECT_EQ(dora.texts("RCVoteStudent/clockBlock"), (QStringList{"Time left", "00", "min", "29", "s"}));
    host.tap("RCVote/hideButton");
    EXPECT_EVENTUALLY(!host.has("RCVote"));
    host.advanceClock(30s);
    EXPECT_TRUE(voteRowExists());
    host.advanceClock(1s);
    EXPECT_EVENTUALLY(!voteRowExists());
    for (Client* pupil : {&dora, &emil, &finn})
        EXPECT_EVENTUALLY(!pupil->has("RCVoteStudent"));
    host.tap("more");
    host.tap("moreMenu/polling");
    host.waitFor("RCVote/card0");

    EXPECT_FALSE(phone.has("RCVoteStudent"));
    EXPECT_TRUE(phone.isInClass());
}

// Answers go to the teacher alone: while no teacher is in the class they would be lost, so the pupil keeps them and
// sends them once the teacher is back.
TEST_F(VoteClass, APupilKeepsTheAnswersThatFindNoTeacherAndSendsThemOnceTheTeacherIsBack)
{
    setTextLocale("en_US");
    Client* host = &desktop("host", "Teacher");
    Client& dora = desktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    openVoteCards(*host);
    publishCard(*host, 0);
    host->tap("RCVote/hideButton");
    host->tap("more");
    host->tap("moreMenu/quiz");
    host->waitFor("QuizMaker/publishButton");
    host->advanceClock(1s);
    host->type("QuizMaker/editorRow0/qTitle", "Which is prime?");
    host->type("QuizMaker/editorRow0/option0", "4");
    host->type("QuizMaker/editorRow0/option1", "7");
    host->tap("QuizMaker/publishButton");
    EXPECT_EVENTUALLY(voteRowExists() && quizRowExists());
    dora.waitFor("RCVoteStudent/choice1");
    EXPECT_EVENTUALLY((dora.advanceClock(1s), dora.has("QuizMaker/question0")));

    host->kill();
    drop(*host);
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    dora.tap("RCVoteStudent/choice1");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY(dora.shows(localized("SendFailedNoHost"), "RCVoteStudent"));
    dora.tap("QuizMaker/question0/option1");
    dora.tap("QuizMaker/commitButton");
    dora.tap("QuizAlertWindow/confirmButton");
    EXPECT_EVENTUALLY(dora.shows(localized("SendFailedNoHost"), "QuizAlertWindow"));
    dora.tap("QuizAlertWindow/confirmButton");
    EXPECT_TRUE(dora.has("QuizMaker/question0"));

    host = &desktop("host", "Teacher");
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->has("QuizMaker/resultList")));
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY(!dora.has("RCVoteStudent"));
    dora.tap("QuizMaker/commitButton");
    dora.tap("QuizAlertWindow/confirmButton");
    EXPECT_EVENTUALLY(!dora.has("QuizMaker"));
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->shows("Which is prime?(1)")));
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->shows("Total: 1 answered")));
    EXPECT_EQ(host->texts("RCVote/resultRow1/percentage"), QStringList{"100%"});
}

// A pupil whose client restarts gets the running vote again, and her bar closes on her new answer: that one counts in
// place of the first. A pupil of the same name is another pupil.
TEST_F(VoteClass, APupilWhoComesBackIsCountedOnceWithHerLatestAnswer)
{
    setTextLocale("en_US");
    Client& host = desktop("host", "Teacher");
    auto* dora = &desktop("normal", "Dora", {}, "pupil-41");
    Client& namesake = desktop("normal", "Dora", {}, "pupil-42");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    openVoteCards(host);
    publishCard(host, 0);
    host.waitFor("RCVote/stopButton");

    const auto answer = [](Client& pupil, int choice) {
        pupil.waitFor("RCVoteStudent/choice3");
        pupil.advanceClock(1s);
        pupil.tap("RCVoteStudent/choice" + QString::number(choice));
        pupil.tap("RCVoteStudent/submitButton");
        EXPECT_EVENTUALLY(!pupil.has("RCVoteStudent"));
    };
    answer(*dora, 0);
    answer(namesake, 0);
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 2 answered")));

    dora->kill();
    drop(*dora);
    dora = &desktop("normal", "Dora", {}, "pupil-41");
    answer(*dora, 1);
    // An answer that counted would show by the time a later one does.
    Client& emil = desktop("normal", "Emil");
    answer(emil, 2);
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 3 answered")));
    EXPECT_EQ(host.texts("RCVote/resultRow0/percentage"), QStringList{"33.33%"});
    EXPECT_EQ(host.texts("RCVote/resultRow1/percentage"), QStringList{"33.33%"});
    EXPECT_EQ(host.texts("RCVote/resultRow2/percentage"), QStringList{"33.33%"});
}

// The answers of a vote reach the host once. A host whose program ends during a vote comes back to those counted
// before; a vote ended since keeps none, though its card is the same.
TEST_F(VoteClass, AHostWhoComesBackDuringAVoteFindsTheAnswersCountedBefore)
{
    setTextLocale("en_US");
    const QString hostFolder = scratchPath("host-data");
    const QStringList hostData{"--data=" + hostFolder};
    Client* host = &desktop("host", "Teacher", hostData, "teacher-50");
    Client& dora = desktop("normal", "Dora", {}, "pupil-51");
    Client& emil = desktop("normal", "Emil", {}, "pupil-52");
    Client& finn = desktop("normal", "Finn", {}, "pupil-53");
    EXPECT_EVENTUALLY(conference().memberCount() == 4);
    const auto publish = [&] {
        openVoteCards(*host);
        publishCard(*host, 0);
        host->waitFor("RCVote/stopButton");
    };
    const auto answer = [](Client& pupil, int choice) {
        pupil.waitFor("RCVoteStudent/choice3");
        pupil.advanceClock(1s);
        pupil.tap("RCVoteStudent/choice" + QString::number(choice));
        pupil.tap("RCVoteStudent/submitButton");
        EXPECT_EVENTUALLY(!pupil.has("RCVoteStudent"));
    };
    const auto hostComesBack = [&](int counted) {
        EXPECT_EVENTUALLY(keptAnswers(hostFolder, "teacher-50") == counted);
        host = &bringBack(*host, hostData, "teacher-50", 4);
    };

    publish();
    answer(dora, 0);
    answer(emil, 1);
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->shows("Total: 2 answered")));
    hostComesBack(2);
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->shows("Total: 2 answered")));
    answer(finn, 0);
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->shows("Total: 3 answered")));
    EXPECT_EQ(host->texts("RCVote/resultRow0/percentage"), QStringList{"66.67%"});
    EXPECT_EQ(host->texts("RCVote/resultRow1/percentage"), QStringList{"33.33%"});
    host->hover("RCVote/resultRow0/filledBar");
    EXPECT_EVENTUALLY(host->shows("Dora、Finn", "RCVoteResultTip"));

    host->tap("RCVote/stopButton");
    EXPECT_EVENTUALLY(!voteRowExists());
    host->waitFor("RCVote/card0");
    publish();
    answer(dora, 1);
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->shows("Total: 1 answered")));
    hostComesBack(1);
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->shows("Total: 1 answered")));
    EXPECT_EQ(host->texts("RCVote/resultRow0/percentage"), QStringList{"0%"});
    EXPECT_EQ(host->texts("RCVote/resultRow1/percentage"), QStringList{"100%"});
}

// The host who comes back shows no clock, and a pupil's clock has stood at 00:00 since the time ran out: the vote
// still ends when its time is up.
TEST_F(VoteClass, ATimedVoteEndsAtItsTimeThoughItsHostCameBackMeanwhile)
{
    setTextLocale("en_US");
    const QString hostFolder = scratchPath("host-data");
    const QStringList hostData{"--data=" + hostFolder};
    auto* host = &desktop("host", "Teacher", hostData, "teacher-60");
    Client& dora = desktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    openVoteCards(*host);
    host->tap("RCVote/timeLimit_open");
    host->tap("timeLimit_entry:1min");
    publishCard(*host, 5);
    dora.waitFor("RCVoteStudent/clockBlock");
    EXPECT_EVENTUALLY(keptAnswers(hostFolder, "teacher-60") == 0);

    host = &bringBack(*host, hostData, "teacher-60", 2);
    host->waitFor("RCVote/stopButton");
    EXPECT_TRUE(voteRowExists());
    // Its time runs from the publish, not from the return: a third of the minute later, the vote still runs.
    host->advanceClock(20s);
    EXPECT_TRUE(host->has("RCVote/stopButton"));
    EXPECT_TRUE(voteRowExists());
    host->advanceClock(41s);
    EXPECT_EVENTUALLY(!voteRowExists());
    EXPECT_EVENTUALLY(!dora.has("RCVoteStudent"));
    host->waitFor("RCVote/card0");
}

// The answers of a quiz reach the host once too. A host whose program ends during a quiz comes back to those
// committed before and counts the later ones with them; a quiz that he has ended keeps none.
TEST_F(VoteClass, AHostWhoComesBackDuringAQuizFindsTheAnswersCommittedBefore)
{
    setTextLocale("en_US");
    const QString hostFolder = scratchPath("quiz-host-data");
    const QStringList hostData{"--data=" + hostFolder};
    Client* host = &desktop("host", "Teacher", hostData, "teacher-70");
    Client& dora = desktop("normal", "Dora", {}, "pupil-71");
    Client& emil = desktop("normal", "Emil", {}, "pupil-72");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    publishPrimeQuiz(*host);
    const auto commit = [](Client& pupil, int option) {
        EXPECT_EVENTUALLY((pupil.advanceClock(1s), pupil.has("QuizMaker/question0")));
        pupil.tap(QString("QuizMaker/question0/option%1").arg(option));
        pupil.tap("QuizMaker/commitButton");
        EXPECT_EVENTUALLY(pupil.has("QuizAlertWindow/confirmButton"));
        pupil.tap("QuizAlertWindow/confirmButton");
        EXPECT_EVENTUALLY(!pupil.has("QuizMaker"));
    };

    commit(dora, 1);
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->shows("Which is prime?(1)")));
    EXPECT_EVENTUALLY(keptAnswers(hostFolder, "teacher-70", "running-quizzes") == 1);
    host = &bringBack(*host, hostData, "teacher-70", 3);
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->shows("Which is prime?(1)")))
        << host->texts("QuizMaker").join("|").toStdString();
    commit(emil, 1);
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->shows("Which is prime?(2)")));
    host->hover("QuizMaker/result0/column1");
    EXPECT_EVENTUALLY(host->texts("QuizMaker/result0/column1/dataTip").join("\n") == "7\n2(100%)\nDora,Emil")
        << host->texts("QuizMaker/result0/column1/dataTip").join("|").toStdString();

    host->tap("QuizMaker/publishButton");
    EXPECT_EVENTUALLY(!quizRowExists());
    EXPECT_EVENTUALLY(keptAnswers(hostFolder, "teacher-70", "running-quizzes") == -1);
}

// A host whose program ends during a vote and a quiz leaves them running. An assistant who takes the class over
// with the key takes them over as a host who came back would: she sees their results, counts the answers that come
// to her and ends them. The pupils' answers to a vote reach the whole class, so she counts those that her
// predecessor had counted too, each once; the answers committed to a quiz went to him alone.
TEST_F(VoteClass, AnAssistantWhoTakesTheClassOverFromAHostWhoWentCountsAndEndsHisVoteAndQuiz)
{
    setTextLocale("en_US");
    Client& host = desktop("host", "Teacher");
    Client& asta = desktop("assistant", "Asta", {}, "assistant-81");
    Client& dora = desktop("normal", "Dora", {}, "pupil-82");
    Client& emil = desktop("normal", "Emil", {}, "pupil-83");
    EXPECT_EVENTUALLY(conference().memberCount() == 4);
    openVoteCards(host);
    publishCard(host, 0);
    host.tap("RCVote/hideButton");
    publishPrimeQuiz(host);
    EXPECT_EVENTUALLY(voteRowExists() && quizRowExists());
    for (Client* each : {&asta, &dora, &emil}) {
        each->waitFor("RCVoteStudent/choice3");
        EXPECT_EVENTUALLY((each->advanceClock(1s), each->has("QuizMaker/question0")));
    }
    answerBoth(dora, 0);
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Which is prime?(1)")));

    host.kill();
    drop(host);
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    asta.tap("row:Asta/authority");
    asta.tap("grabHost");
    asta.waitFor("RCGrabHost");
    asta.type("RCGrabHost/passwordInput", Portal::DEMO_HOST_KEY);
    asta.tap("RCGrabHost/conformButton");
    ASSERT_EVENTUALLY(asta.has("invite"));

    EXPECT_EVENTUALLY(!asta.has("RCVoteStudent"));
    EXPECT_EVENTUALLY((asta.advanceClock(1s), asta.has("RCVote/stopButton")));
    EXPECT_EVENTUALLY(asta.shows("Total: 1 answered"));
    EXPECT_EVENTUALLY((asta.advanceClock(1s), asta.has("QuizMaker/resultList")));
    EXPECT_FALSE(asta.has("QuizMaker/commitButton"));

    answerBoth(emil, 1);
    EXPECT_EVENTUALLY((asta.advanceClock(1s), asta.shows("Total: 2 answered")));
    EXPECT_EVENTUALLY((asta.advanceClock(1s), asta.shows("Which is prime?(1)")));
    asta.advanceClock(2s);
    EXPECT_TRUE(asta.shows("Total: 2 answered"));
    EXPECT_EQ(asta.texts("RCVote/resultRow0/percentage"), QStringList{"50%"});
    EXPECT_EQ(asta.texts("RCVote/resultRow1/percentage"), QStringList{"50%"});
    asta.hover("QuizMaker/result0/column1");
    EXPECT_EVENTUALLY(asta.texts("QuizMaker/result0/column1/dataTip").join("\n") == "7\n1(100%)\nEmil")
        << asta.texts("QuizMaker/result0/column1/dataTip").join("|").toStdString();
    asta.screenshot("vote-taken-over");

    asta.tap("QuizMaker/publishButton");
    EXPECT_EVENTUALLY(!quizRowExists());
    asta.tap("more");
    asta.tap("moreMenu/polling");
    asta.tap("RCVote/stopButton");
    EXPECT_EVENTUALLY(!voteRowExists());
    asta.waitFor("RCVote/card0");
}

} // namespace
} // namespace mirvala::test
