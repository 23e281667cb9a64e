// A quiz between real desktop clients over the local servers: publishing, answering, a late joiner and a host who
// comes back.
#include "protocol/RCConst.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/ui/Lesson.h"

#include <QFile>
#include <QUuid>

#include <thread>

namespace mirvala::test {
namespace {

// Owns its clients through pointers, so a reference from desktop() stays valid while more are
// started, until drop() or the end of the test.
class QuizClass : public Lesson {
protected:
    // Writes the portal's launch data to a file, starts a client on it and returns once the main
    // window is up and any settings guide has been skipped. Passing an earlier userId brings the
    // same person back in a new process.
    Client& desktop(const QString& role, const QString& name, const QString& userId = {})
    {
        // A random name keeps the clients of one test from overwriting each other's launch file.
        const QString file = scratchPath(QUuid::createUuid().toString(QUuid::Id128) + ".json");
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(servers.portal().launch({.role = role, .userName = name, .customer = "classic", .userId = userId}));
        // Closing flushes the data, so the client started next finds the whole file.
        out.close();
        m_desktops.push_back(std::make_unique<Client>(servers, QStringList{"--launch", file}));
        Client& client = *m_desktops.back();
        client.waitFor("middleGroup");
        client.advanceClock(2s);
        // The guide need not appear, so it gets at most 40 waits of 50 ms, two seconds in all,
        // before the client is used without it.
        for (int wait = 0; wait < 40 && !client.has("mediaSettingGuide/skipButton"); ++wait)
            std::this_thread::sleep_for(50ms);
        if (client.has("mediaSettingGuide/skipButton"))
            client.tap("mediaSettingGuide/skipButton");
        return client;
    }
    // Looks at the conference's table and not at a window: the row is there while a quiz runs and
    // goes when the quiz is ended.
    bool quizRowExists()
    {
        return conference().rowIds(RCConst_E::CONFERENCE_OBJ_TABLE_ID).contains(RCConst_E::POLL_OBJ_TABLE_ID);
    }
    // Matches by address and destroys the client, so the caller's reference or pointer must not be
    // used again until it is set to a new one.
    void drop(Client& client)
    {
        std::erase_if(m_desktops, [&](const auto& held) { return held.get() == &client; });
    }

private:
    std::vector<std::unique_ptr<Client>> m_desktops;
};

/// Waits for a popup that shows a second after its notice.
void awaitQuiz(Client& client, const QString& path)
{
    // Each try moves the client's clock on before looking. The extra parentheses keep the comma
    // expression a single macro argument.
    EXPECT_EVENTUALLY((client.advanceClock(1s), client.has(path)));
}

TEST_F(QuizClass, AQuizOfThreeKindsIsAnsweredTalliedAndEndedByAHostWhoCameBack)
{
    setTextLocale("en_US");
    // A pointer, since a second client takes the teacher's place further down.
    auto* host = &desktop("host", "Teacher", "teacher-1");
    Client& dora = desktop("normal", "Dora");

    host->tap("more");
    host->tap("moreMenu/quiz");
    host->waitFor("QuizMaker/publishButton");
    host->advanceClock(1s);
    host->tap("QuizMaker/publishButton");
    EXPECT_EVENTUALLY(host->shows(localized("QuizEditorCanNotBeNull"), "QuizAlertWindow"));
    host->tap("QuizAlertWindow/confirmButton");

    host->type("QuizMaker/titleInput", "Week 3");
    host->type("QuizMaker/editorRow0/qTitle", "Which is prime?");
    host->type("QuizMaker/editorRow0/option0", "4");
    // One filled option is too few for a choice question; the second, typed after the alert, lets
    // the quiz through.
    host->tap("QuizMaker/publishButton");
    EXPECT_EVENTUALLY(host->shows(localized("QuizOptionIsNotEnough"), "QuizAlertWindow"));
    host->tap("QuizAlertWindow/confirmButton");
    host->type("QuizMaker/editorRow0/option1", "7");
    host->tap("QuizMaker/addMulti");
    host->type("QuizMaker/editorRow1/qTitle", "Fruit");
    host->type("QuizMaker/editorRow1/option0", "Apple");
    host->type("QuizMaker/editorRow1/option1", "Potato");
    host->type("QuizMaker/editorRow1/option2", "Pear");
    host->tap("QuizMaker/addEssay");
    host->type("QuizMaker/editorRow2/qTitle", "Your thoughts");
    host->screenshot("quiz-editor");
    host->tap("QuizMaker/publishButton");
    host->waitFor("QuizMaker/resultList");
    EXPECT_EVENTUALLY(quizRowExists());

    // The pupil answers two of three and is told so.
    awaitQuiz(dora, "QuizMaker/question2");
    dora.screenshot("quiz-answering");
    dora.tap("QuizMaker/question0/option1");
    dora.tap("QuizMaker/question1/option0");
    dora.tap("QuizMaker/question1/option2");
    dora.tap("QuizMaker/commitButton");
    EXPECT_EVENTUALLY(dora.shows("Questions left unanswered: 1. Submit anyway?", "QuizAlertWindow"));
    // Cancelling keeps the choices already made, so only the essay is filled in before the second
    // commit.
    dora.tap("QuizAlertWindow/cancelButton");
    dora.type("QuizMaker/question2/essay", "Fun");
    dora.tap("QuizMaker/commitButton");
    EXPECT_EVENTUALLY(dora.shows(localized("QuizPrompt1"), "QuizAlertWindow"));
    dora.tap("QuizAlertWindow/confirmButton");
    EXPECT_EVENTUALLY(!dora.has("QuizMaker"));

    // The number after the title is how many have answered the question, here Dora alone.
    EXPECT_EVENTUALLY((host->advanceClock(1s), host->shows("Which is prime?(1)")));
    EXPECT_TRUE(host->shows("Dora：Fun"));
    host->hover("QuizMaker/result1/column2");
    // The tip gives the option, its count with the share, and the names: one of one respondent
    // chose the third option.
    EXPECT_EVENTUALLY(host->texts("QuizMaker/result1/column2/dataTip").join("\n") == "Pear\n1(100%)\nDora")
        << host->texts("QuizMaker/result1").join("|").toStdString();
    host->screenshot("quiz-results");

    // A late joiner gets the running quiz.
    Client& emil = desktop("normal", "Emil");
    awaitQuiz(emil, "QuizMaker/question0");

    // The host leaves without ending it and comes back to its results, and may stop it.
    host->kill();
    drop(*host);
    host = &desktop("host", "Teacher", "teacher-1");
    awaitQuiz(*host, "QuizMaker/resultList");
    // The quiz has outlived the process of the host who published it.
    EXPECT_TRUE(quizRowExists());
    // The button that published the quiz now ends it, which also closes the window of a pupil who
    // has not answered.
    host->tap("QuizMaker/publishButton");
    EXPECT_EVENTUALLY(!quizRowExists());
    EXPECT_EVENTUALLY(!emil.has("QuizMaker"));
    EXPECT_FALSE(host->has("QuizMaker"));
}

// A pupil is known by her user id: coming back after a crash, she answers in place of her first answer, and a
// namesake still counts as someone else.
TEST_F(QuizClass, APupilWhoComesBackAnswersInPlaceOfHerFirstAnswer)
{
    setTextLocale("en_US");
    Client& host = desktop("host", "Teacher", "teacher-1");
    auto* dora = &desktop("normal", "Dora", "pupil-31");
    Client& namesake = desktop("normal", "Dora", "pupil-32");

    writePrimeQuestion(host);
    host.tap("QuizMaker/addEssay");
    host.type("QuizMaker/editorRow1/qTitle", "Why?");
    host.tap("QuizMaker/publishButton");
    host.waitFor("QuizMaker/resultList");

    // Waits for the last question so that the whole sheet is there, and returns once the window
    // has closed after the confirmation.
    const auto commit = [](Client& pupil, int option, const QString& essay) {
        awaitQuiz(pupil, "QuizMaker/question1");
        pupil.tap(QString("QuizMaker/question0/option%1").arg(option));
        pupil.type("QuizMaker/question1/essay", essay);
        pupil.tap("QuizMaker/commitButton");
        EXPECT_EVENTUALLY(pupil.has("QuizAlertWindow/confirmButton"));
        pupil.tap("QuizAlertWindow/confirmButton");
        EXPECT_EVENTUALLY(!pupil.has("QuizMaker"));
    };
    commit(*dora, 1, "first");
    commit(namesake, 1, "mine");
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Which is prime?(2)")));
    EXPECT_TRUE(host.shows("Dora：first"));

    dora->kill();
    drop(*dora);
    dora = &desktop("normal", "Dora", "pupil-31");
    // The quiz opens for her again although she has already answered, and this time she picks the
    // other option.
    commit(*dora, 0, "second");
    // Her essay line takes the place of the earlier one, although the last line of the list stays the same.
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Dora：second")))
        << host.texts("QuizMaker/result1").join("|").toStdString();
    EXPECT_FALSE(host.shows("Dora：first"));
    EXPECT_TRUE(host.shows("Dora：mine"));
    host.hover("QuizMaker/result0/column0");
    // One of two respondents is 50%. Counted as a third person, she would bring the share down to
    // 33.33%.
    EXPECT_EVENTUALLY(
        (host.advanceClock(1s), host.texts("QuizMaker/result0/column0/dataTip").join("\n") == "4\n1(50%)\nDora"))
        << host.texts("QuizMaker/result0").join("|").toStdString();
    EXPECT_TRUE(host.shows("Which is prime?(2)"));
    host.hover("QuizMaker/result0/column1");
    // Her first vote for 7 has been taken back and only the namesake's is left; with both still
    // counted this would read 2(100%).
    EXPECT_EVENTUALLY(host.texts("QuizMaker/result0/column1/dataTip").join("\n") == "7\n1(50%)\nDora");
}

} // namespace
} // namespace mirvala::test
