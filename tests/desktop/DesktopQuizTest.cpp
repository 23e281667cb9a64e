// Votes and quizzes between desktop windows, with a phone in the class: a fill card, and a Chinese quiz whose results
// go through LibreOffice Calc and come back to the pupils.
#include "DesktopLesson.h"
#include "protocol/RCConst.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/LibreOffice.h"
#include "support/TcpRelay.h"

#include <QFile>

namespace mirvala::test {
namespace {

class DesktopQuiz : public DesktopLesson {
protected:
    Client& enterDesktop(const QString& role, const QString& name, const QString& language = "en_US")
    {
        Client& client =
            launchDesktop({.role = role, .userName = name, .customer = "classic"}, {"--language=" + language});
        client.waitFor("middleGroup");
        client.skipDeviceGuide();
        return client;
    }
    bool rowExists(qint32 row) { return conference().rowIds(RCConst_E::CONFERENCE_OBJ_TABLE_ID).contains(row); }
    /// Dora, whose link to the class runs through `line`, which the test can cut, before the bar of the teacher's
    /// first card. A `userId` of "0" makes her a guest.
    Client& pupilAskedThrough(const TcpRelay& line, Client& host, const QString& userId = {})
    {
        Client& dora = enterDesktopThrough(line, "normal", "Dora", userId);
        EXPECT_EVENTUALLY(conference().memberCount() == 2);
        publishCard(host, "card0");
        dora.waitFor("RCVoteStudent/choice1");
        return dora;
    }
    /// A letter card and a quiz at once, both before the pupil.
    void publishVoteAndQuiz(Client& host, Client& pupil)
    {
        publishCard(host, "card0");
        host.waitFor("RCVote/stopButton");
        host.tap("RCVote/hideButton");
        publishPrimeQuiz(host);
        pupil.waitFor("RCVoteStudent/choice0");
        EXPECT_EVENTUALLY((pupil.advanceClock(1s), pupil.has("QuizMaker/question0")));
    }
    /// The host ends the running quiz from its popup, and the vote from the menu's popup.
    static void endQuizAndVote(Client& host)
    {
        host.tap("QuizMaker/publishButton");
        host.tap("more");
        host.tap("moreMenu/polling");
        host.tap("RCVote/stopButton");
    }
    struct Lesson {
        Client& host;
        Client& dora;
    };
    /// The teacher and Dora, each through a line that the test can cut, and Emil; Dora has committed the prime quiz,
    /// and the teacher counts her.
    Lesson doraCommittedThePrimeQuiz(const TcpRelay& hostsLine, const TcpRelay& dorasLine)
    {
        Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
        Client& dora = enterDesktopThrough(dorasLine, "normal", "Dora");
        enterDesktop("normal", "Emil");
        EXPECT_EVENTUALLY(conference().memberCount() == 3);
        publishPrimeQuiz(host);
        EXPECT_EVENTUALLY((dora.advanceClock(1s), dora.has("QuizMaker/question0")));
        dora.tap("QuizMaker/question0/option1");
        dora.tap("QuizMaker/commitButton");
        EXPECT_EVENTUALLY(dora.has("QuizAlertWindow/confirmButton"));
        dora.tap("QuizAlertWindow/confirmButton");
        EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Which is prime?(1)")));
        return {host, dora};
    }
    enum class Asked { Card, Quiz };
    /// The teacher's link and Dora's drop after she answered, and he is back first, under a new node: he ends what runs
    /// and asks it again as it was, the letter card or the prime quiz, whose row holds the bytes that she knew. Then
    /// her link comes back.
    void bothDropAndTheHostAsksAgain(TcpRelay& hostsLine, TcpRelay& dorasLine, Client& host, Client& dora, Asked asked)
    {
        dorasLine.setSilent(true);
        dorasLine.cut();
        hostsLine.cut();
        EXPECT_EVENTUALLY(conference().memberCount() == 1);
        EXPECT_EVENTUALLY(conference().memberCount() == 2 || (host.advanceClock(5s), false));
        host.advanceClock(2s);
        if (asked == Asked::Card) {
            host.tap("RCVote/stopButton");
            EXPECT_EVENTUALLY(!rowExists(RCConst_E::VOTE_OBJ_TABLE_ID));
            publishCard(host, "card0");
            EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 0 answered")));
        } else {
            host.tap("QuizMaker/publishButton");
            EXPECT_EVENTUALLY(!rowExists(RCConst_E::POLL_OBJ_TABLE_ID));
            publishPrimeQuiz(host);
            EXPECT_EVENTUALLY(host.shows("Which is prime?"));
        }
        dorasLine.setSilent(false);
        EXPECT_EVENTUALLY(conference().memberCount() == 3 || (dora.advanceClock(5s), false));
    }
    /// Whether the teacher's results count that many respondents of the letter card or the prime quiz.
    static bool counts(Client& host, Asked asked, int respondents)
    {
        return host.shows(asked == Asked::Card ? QString("Total: %1 answered").arg(respondents)
                                               : QString("Which is prime?(%1)").arg(respondents));
    }
    /// The teacher asks the letter card or the prime quiz, and waits until each pupil has it before her.
    void ask(Client& host, Asked asked, std::initializer_list<Client*> pupils)
    {
        if (asked == Asked::Card)
            publishCard(host, "card0");
        else
            publishPrimeQuiz(host);
        for (Client* pupil : pupils) {
            if (asked == Asked::Card)
                pupil->waitFor("RCVoteStudent/choice1");
            else
                EXPECT_EVENTUALLY((pupil->advanceClock(1s), pupil->has("QuizMaker/question0")));
        }
    }
    /// The pupil answers B, or commits the second option of the prime quiz.
    static void answer(Client& pupil, Asked asked)
    {
        if (asked == Asked::Card) {
            pupil.advanceClock(2s);
            pupil.tap("RCVoteStudent/choice1");
            pupil.tap("RCVoteStudent/submitButton");
            EXPECT_EVENTUALLY(!pupil.has("RCVoteStudent"));
        } else {
            pupil.tap("QuizMaker/question0/option1");
            pupil.tap("QuizMaker/commitButton");
            EXPECT_EVENTUALLY(pupil.has("QuizAlertWindow/confirmButton"));
            pupil.tap("QuizAlertWindow/confirmButton");
            EXPECT_EVENTUALLY(!pupil.has("QuizMaker"));
        }
        pupil.advanceClock(2s);
    }
    /// The teacher, through a line that the test can cut, asks the guests Gus and Hana the letter card or the prime
    /// quiz. Gus answers before the teacher's link dies unnoticed, Hana while it is dead; then he is back under a new
    /// node, and counts each of them once.
    void guestsAnswerAroundTheHostsDeadLink(Asked asked)
    {
        TcpRelay hostsLine(servers.conferences().port());
        Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
        Client& gus = enterGuest("Gus");
        Client& hana = enterGuest("Hana");
        EXPECT_EVENTUALLY(conference().memberCount() == 3);
        ask(host, asked, {&gus, &hana});
        answer(gus, asked);
        EXPECT_EVENTUALLY((host.advanceClock(1s), counts(host, asked, 1)));

        hostsLine.setSilent(true);
        answer(hana, asked);
        hostsLine.cut();
        hostsLine.setSilent(false);
        EXPECT_EVENTUALLY(conference().memberCount() == 2);
        EXPECT_EVENTUALLY(conference().memberCount() == 3 || (host.advanceClock(5s), false));
        EXPECT_EVENTUALLY((host.advanceClock(1s), counts(host, asked, 2))) << "Hana's answers reach him";
        EXPECT_FALSE(waitUntil(
            [&] {
                gus.advanceClock(1s);
                hana.advanceClock(1s);
                host.advanceClock(1s);
                return !counts(host, asked, 2);
            },
            5s))
            << "each guest counts once";
    }
    /// Gus, a guest, answers the letter card or commits the prime quiz, and the teacher counts him. Then the teacher's
    /// link and Gus's drop together, as on one Wi-Fi, while Hana's holds; both come back under new nodes. The copy
    /// that reached the teacher stays the only one: from Gus's new node a second would count as another pupil.
    void aGuestWhoAnsweredDropsWithTheHost(Asked asked)
    {
        TcpRelay hostsLine(servers.conferences().port());
        TcpRelay gussLine(servers.conferences().port());
        Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
        Client& gus = enterDesktopThrough(gussLine, "normal", "Gus", "0");
        Client& hana = enterGuest("Hana");
        EXPECT_EVENTUALLY(conference().memberCount() == 3);
        ask(host, asked, {&gus, &hana});
        answer(gus, asked);
        EXPECT_EVENTUALLY((host.advanceClock(1s), counts(host, asked, 1)));

        for (TcpRelay* line : {&hostsLine, &gussLine})
            line->setSilent(true);
        for (TcpRelay* line : {&hostsLine, &gussLine}) {
            line->cut();
            line->setSilent(false);
        }
        EXPECT_EVENTUALLY(conference().memberCount() == 1);
        EXPECT_EVENTUALLY(conference().memberCount() == 3 || (host.advanceClock(5s), gus.advanceClock(5s), false));
        EXPECT_FALSE(waitUntil(
            [&] {
                gus.advanceClock(1s);
                hana.advanceClock(1s);
                host.advanceClock(1s);
                return !counts(host, asked, 1);
            },
            5s))
            << "Gus counts once";
    }
    /// A pupil without an account.
    Client& enterGuest(const QString& name)
    {
        Client& guest = launchDesktop({.role = "normal", .userName = name, .customer = "classic", .userId = "0"},
                                      {"--language=en_US"});
        guest.waitFor("middleGroup");
        guest.skipDeviceGuide();
        return guest;
    }
};

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(DesktopQuiz, AFillCardRefusesAnEmptyBlankAndKeepsLetterCase)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    Client& emil = enterDesktop("normal", "Emil");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 4);

    host.tap("more");
    host.tap("moreMenu/polling");
    host.waitFor("RCVote/card2");
    host.advanceClock(1s);
    host.type("RCVote/card2/option0/blank", "x");
    host.type("RCVote/card2/option1/blank", "   ");
    host.type("RCVote/card2/option2/blank", "Yes");
    host.hover("RCVote/card2");
    host.tap("RCVote/card2/publishButton");
    EXPECT_EVENTUALLY(host.shows(localized("voteFillAnswerEmpty"), "RCVoteEmptyPrompt"));
    EXPECT_FALSE(rowExists(RCConst_E::VOTE_OBJ_TABLE_ID));
    host.tap("RCVoteEmptyPrompt/closeButton");

    host.type("RCVote/card2/option1/blank", " two ");
    host.hover("RCVote/card2");
    host.tap("RCVote/card2/publishButton");
    host.waitFor("RCVote/stopButton");
    for (Client* pupil : {&dora, &emil}) {
        pupil->waitFor("RCVoteStudent/blank2");
        pupil->advanceClock(1s);
    }
    dora.type("RCVoteStudent/blank0/input", "x");
    dora.type("RCVoteStudent/blank1/input", "two");
    dora.type("RCVoteStudent/blank2/input", "yes");
    dora.tap("RCVoteStudent/submitButton");
    emil.type("RCVoteStudent/blank0/input", "X");
    emil.type("RCVoteStudent/blank1/input", "two ");
    emil.type("RCVoteStudent/blank2/input", " Yes");
    emil.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY(!dora.has("RCVoteStudent") && !emil.has("RCVoteStudent"));

    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 2 answered")));
    EXPECT_EQ(host.texts("RCVote/resultRow0/percentage"), QStringList{"50%"});
    EXPECT_EQ(host.texts("RCVote/resultRow1/percentage"), QStringList{"100%"});
    EXPECT_EQ(host.texts("RCVote/resultRow2/percentage"), QStringList{"50%"});
    host.hover("RCVote/resultRow2/filledBar");
    EXPECT_EVENTUALLY(host.shows("Emil", "RCVoteResultTip"));
    EXPECT_FALSE(host.shows("Dora", "RCVoteResultTip"));
    host.screenshot("desktop-vote-fill-results");
    host.tap("RCVote/stopButton");
    EXPECT_EVENTUALLY(!rowExists(RCConst_E::VOTE_OBJ_TABLE_ID));

    // The phone saw nothing of it and still talks to the class.
    EXPECT_FALSE(phone.has("RCVoteStudent"));
    phone.tap("chatTab");
    phone.type("chatInput", "Still here");
    phone.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(host.shows("Still here"));
}

TEST_F(DesktopQuiz, ChineseResultsGoThroughCalcAndComeBackToThePupils)
{
    setTextLocale("zh_CN");
    Client& host = enterDesktop("host", "Teacher", "zh_CN");
    Client& dora = enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);

    host.tap("more");
    host.tap("moreMenu/quiz");
    host.waitFor("QuizMaker/publishButton");
    host.advanceClock(1s);
    host.type("QuizMaker/titleInput", "第三周");
    host.type("QuizMaker/editorRow0/qTitle", "哪个是质数");
    host.type("QuizMaker/editorRow0/option0", "4");
    host.type("QuizMaker/editorRow0/option1", "7");
    host.tap("QuizMaker/addEssay");
    host.type("QuizMaker/editorRow1/qTitle", "感想");
    host.tap("QuizMaker/publishButton");
    host.waitFor("QuizMaker/resultList");

    EXPECT_EVENTUALLY((dora.advanceClock(1s), dora.has("QuizMaker/question1")));
    dora.tap("QuizMaker/question0/option1");
    dora.type("QuizMaker/question1/essay", "有趣");
    dora.tap("QuizMaker/commitButton");
    dora.tap("QuizAlertWindow/confirmButton");
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("哪个是质数(1)")));

    // The results as Calc shows them, then edited there and saved as a workbook of its own.
    const QString exported = scratchPath("quiz.xls");
    host.willChooseFile(exported);
    host.tap("QuizMaker/exportButton");
    EXPECT_EVENTUALLY(host.shows(localized("QuizExportSuccess")));
    host.tap("Alert/ok");
    LibreOffice calc;
    QByteArray sheet = calc.convert("quiz.xls", readFile(exported), LibreOffice::CSV);
    for (const char* line :
         {"(单选题)Q1:哪个是质数,1,", "4,0(0%),", "7,1(100%),Dora", "(问答题)Q2:感想,1,", "Dora：有趣"})
        EXPECT_TRUE(sheet.contains(line)) << line << " in\n" << sheet.toStdString();
    sheet.replace("哪个是质数", "哪个数是质数").replace("\n4,0(0%),", "\n9,0(0%),");
    const QString edited = scratchPath("edited.xls");
    writeFile(edited, calc.convert("quiz.csv", sheet, "xls", "CSV:44,34,76"));

    // The host ends the quiz; a junk file leaves a new editor as it was and says why in Chinese.
    host.tap("QuizMaker/publishButton");
    EXPECT_EVENTUALLY(!rowExists(RCConst_E::POLL_OBJ_TABLE_ID));
    EXPECT_EVENTUALLY((dora.advanceClock(1s), !dora.has("QuizMaker")));
    host.tap("more");
    host.tap("moreMenu/quiz");
    host.waitFor("QuizMaker/editorRow0");
    host.advanceClock(1s);
    host.type("QuizMaker/editorRow0/qTitle", "保留");
    const QString junk = scratchPath("junk.xls");
    writeFile(junk, "this is no workbook");
    host.willChooseFile(junk);
    host.tap("QuizMaker/importButton");
    EXPECT_EVENTUALLY(host.shows(localized("QuizImportFailed").arg(localized("QuizWorkbookNotAWorkbook")), "Alert"))
        << host.texts("Alert").join("|").toStdString();
    host.tap("Alert/ok");
    EXPECT_EQ(host.texts("QuizMaker/editorRow0/qTitle"), QStringList{"保留"});

    // The edited file becomes the quiz that the pupil answers next.
    host.willChooseFile(edited);
    host.tap("QuizMaker/importButton");
    EXPECT_EVENTUALLY(host.texts("QuizMaker/editorRow0/qTitle") == QStringList{"哪个数是质数"});
    EXPECT_EQ(host.texts("QuizMaker/editorRow0/option0"), QStringList{"9"});
    EXPECT_EQ(host.texts("QuizMaker/editorRow1/qTitle"), QStringList{"感想"});
    host.screenshot("desktop-quiz-imported-zh");
    host.tap("QuizMaker/publishButton");
    EXPECT_EVENTUALLY(rowExists(RCConst_E::POLL_OBJ_TABLE_ID));
    EXPECT_EVENTUALLY((dora.advanceClock(1s), dora.shows("1.哪个数是质数", "QuizMaker")));
    EXPECT_TRUE(dora.shows("9", "QuizMaker/question0"));
    EXPECT_TRUE(dora.shows("2.感想", "QuizMaker"));
    dora.screenshot("desktop-quiz-imported-pupil");

    EXPECT_FALSE(phone.has("QuizMaker"));
    EXPECT_TRUE(phone.isInClass());
}

// An end that cannot go out while the conference server is away would leave the vote running for the pupils who
// have it, and one who has answered would never be asked the next vote of the same card. The vote goes on until its
// end reaches the class.
TEST_F(DesktopQuiz, AVoteEndedWhileTheServerIsAwayRunsOnUntilItsEndCanReachThePupils)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    const auto publishTheFirstCard = [&host] {
        publishCard(host, "card0");
        host.waitFor("RCVote/stopButton");
    };
    publishTheFirstCard();
    dora.waitFor("RCVoteStudent/choice1");
    dora.advanceClock(1s);
    dora.tap("RCVoteStudent/choice1");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY(!dora.has("RCVoteStudent"));
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 1 answered")));

    servers.conferences().stop();
    EXPECT_EVENTUALLY(host.texts("row/userName").isEmpty()) << "the host has lost the link";
    host.tap("RCVote/stopButton");
    EXPECT_TRUE(host.has("RCVote/stopButton")) << "the vote still runs";
    ASSERT_TRUE(servers.conferences().restart());
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (host.advanceClock(5s), dora.advanceClock(5s), false));
    EXPECT_EVENTUALLY(rowExists(RCConst_E::VOTE_OBJ_TABLE_ID)) << "the host writes the running vote again";
    EXPECT_FALSE(dora.has("RCVoteStudent")) << "Dora is not asked again what she has answered";

    host.tap("RCVote/stopButton");
    EXPECT_EVENTUALLY(!rowExists(RCConst_E::VOTE_OBJ_TABLE_ID));
    publishTheFirstCard();
    EXPECT_EVENTUALLY(dora.has("RCVoteStudent/choice1")) << "Dora is asked the next vote";
}

TEST_F(DesktopQuiz, AQuizEndedWhileTheServerIsAwayRunsOnUntilItsEndCanReachThePupils)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    publishPrimeQuiz(host);
    EXPECT_EVENTUALLY((dora.advanceClock(1s), dora.has("QuizMaker/question0")));

    servers.conferences().stop();
    EXPECT_EVENTUALLY(host.texts("row/userName").isEmpty()) << "the host has lost the link";
    host.tap("QuizMaker/publishButton");
    EXPECT_TRUE(host.has("QuizMaker/resultList")) << "the quiz still runs";
    ASSERT_TRUE(servers.conferences().restart());
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (host.advanceClock(5s), dora.advanceClock(5s), false));
    EXPECT_EVENTUALLY(rowExists(RCConst_E::POLL_OBJ_TABLE_ID)) << "the host writes the running quiz again";

    host.tap("QuizMaker/publishButton");
    EXPECT_EVENTUALLY(!rowExists(RCConst_E::POLL_OBJ_TABLE_ID));
    EXPECT_EVENTUALLY((dora.advanceClock(1s), !dora.has("QuizMaker"))) << "the end reaches Dora";
}

// A pupil whose computer sleeps loses his link; the vote and the quiz that the host ends meanwhile must not stay
// open on his window when he is back, asking for answers that nobody takes any more.
TEST_F(DesktopQuiz, APupilAwayWhileTheVoteAndTheQuizEndFindsBothEndedWhenBack)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    TcpRelay dorasLine(servers.conferences().port());
    Client& dora = enterDesktopThrough(dorasLine, "normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);

    publishVoteAndQuiz(host, dora);

    dorasLine.setRefusing(true);
    dorasLine.cut();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    endQuizAndVote(host);
    EXPECT_EVENTUALLY(!rowExists(RCConst_E::VOTE_OBJ_TABLE_ID) && !rowExists(RCConst_E::POLL_OBJ_TABLE_ID));

    dorasLine.setRefusing(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (dora.advanceClock(5s), false));
    EXPECT_EVENTUALLY((dora.advanceClock(1s), !dora.has("RCVoteStudent") && !dora.has("QuizMaker")))
        << "both have ended";

    // The next vote is asked as any other.
    publishCard(host, "card0");
    EXPECT_EVENTUALLY(dora.has("RCVoteStudent/choice1"));
}

// The class holds one vote at a time. A pupil away while the host ends his vote and publishes another finds only the
// new one when back: the bar left of the ended vote would send its answers into the new one, under the other card.
TEST_F(DesktopQuiz, APupilAwayWhileTheVoteIsReplacedFindsOnlyTheNewOneWhenBack)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    TcpRelay dorasLine(servers.conferences().port());
    Client& dora = pupilAskedThrough(dorasLine, host);

    dorasLine.setRefusing(true);
    dorasLine.cut();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    host.tap("RCVote/stopButton");
    EXPECT_EVENTUALLY(!rowExists(RCConst_E::VOTE_OBJ_TABLE_ID));
    publishCard(host, "card1");
    EXPECT_EVENTUALLY(rowExists(RCConst_E::VOTE_OBJ_TABLE_ID));

    dorasLine.setRefusing(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (dora.advanceClock(5s), false));
    EXPECT_EVENTUALLY((dora.advanceClock(1s), dora.texts("RCVoteStudent/choice0") == QStringList{"1"}))
        << dora.texts("RCVoteStudent/choice0").join(' ').toStdString();
    dora.advanceClock(2s);
    EXPECT_EQ(dora.count("RCVoteStudent"), 1) << "the bar of the ended vote has gone";
    dora.tap("RCVoteStudent/choice0");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 1 answered")));
    EXPECT_FALSE(dora.has("RCVoteStudent"));
}

// An answer names no vote. A pupil's answer to a letter card, held up in her stalled line, reaches the host after he
// has ended that card and published a yes-or-no card: it cannot be an answer to that one and does not count in it,
// and her answer on the new card counts alone.
TEST_F(DesktopQuiz, AnAnswerHeldUpUntilAnotherCardRunsDoesNotCountInIt)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    TcpRelay dorasLine(servers.conferences().port());
    Client& dora = pupilAskedThrough(dorasLine, host);
    dora.advanceClock(2s); // the bar slides up

    dorasLine.setSilent(true);
    dora.tap("RCVoteStudent/choice1");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_FALSE(dora.has("RCVoteStudent"));
    host.tap("RCVote/stopButton");
    EXPECT_EVENTUALLY(!rowExists(RCConst_E::VOTE_OBJ_TABLE_ID));
    publishCard(host, "card5");
    host.waitFor("RCVote/stopButton");
    EXPECT_EVENTUALLY(rowExists(RCConst_E::VOTE_OBJ_TABLE_ID));
    dorasLine.setSilent(false);

    // Her line has given up what it held once the new card reaches her.
    EXPECT_EVENTUALLY(dora.shows("Yes", "RCVoteStudent"));
    EXPECT_FALSE(waitUntil(
        [&] {
            host.advanceClock(1s);
            return !host.shows("Total: 0 answered");
        },
        3s))
        << host.texts("RCVote/resultRow1/percentage").join(' ').toStdString();
    dora.advanceClock(2s);
    dora.tap("RCVoteStudent/choice0");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 1 answered")));
    EXPECT_EQ(host.texts("RCVote/resultRow0/percentage"), QStringList{"100%"});
}

// A guest's answer that reached the host is not sent again when her link dies later and she comes back: a guest has no
// account by which the host could tell a second copy of her answer from another pupil's.
TEST_F(DesktopQuiz, AGuestsAnswerThatGotThroughIsNotSentAgainWhenHerLinkDiesLater)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    TcpRelay dorasLine(servers.conferences().port());
    Client& dora = pupilAskedThrough(dorasLine, host, "0");
    dora.advanceClock(2s);
    dora.tap("RCVoteStudent/choice1");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 1 answered")));
    dora.advanceClock(2s);

    dorasLine.setSilent(true);
    dorasLine.cut();
    dorasLine.setSilent(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (dora.advanceClock(5s), false));
    EXPECT_FALSE(waitUntil(
        [&] {
            dora.advanceClock(1s);
            host.advanceClock(1s);
            return !host.shows("Total: 1 answered");
        },
        5s))
        << "an answer that came back is not sent again";
}

// A pupil answers into a link that has died though neither end knows it yet: her bar closes as the answer goes, and
// the answer is lost with the link. Back in the class, with the vote still running, it reaches the host, once.
TEST_F(DesktopQuiz, AnAnswerLostWithALinkThatDiedUnnoticedReachesTheHostWhenThePupilIsBack)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    TcpRelay dorasLine(servers.conferences().port());
    Client& dora = pupilAskedThrough(dorasLine, host);
    dora.advanceClock(2s); // the bar slides up

    dorasLine.setSilent(true);
    dora.tap("RCVoteStudent/choice1");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_FALSE(dora.has("RCVoteStudent")) << "the answer has gone out, as far as she can tell";
    dorasLine.cut();
    dorasLine.setSilent(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    host.advanceClock(2s);
    EXPECT_TRUE(host.shows("Total: 0 answered")) << "the answer was lost with the link";

    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (dora.advanceClock(5s), false));
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 1 answered")));
    dora.advanceClock(5s);
    host.advanceClock(2s);
    EXPECT_TRUE(host.shows("Total: 1 answered")) << "counted once";
    EXPECT_FALSE(dora.has("RCVoteStudent")) << "she is not asked again";
}

// The same for a quiz, whose answers go to the host alone and come back to nobody: a pupil with an account commits
// them again when she is back, and the host counts her once, whether or not the first copy reached him. A guest's
// answers, which the host could not tell from another pupil's, are not sent twice.
TEST_F(DesktopQuiz, AQuizCommittedIntoALinkThatDiedUnnoticedReachesTheHostOnceWhenThePupilIsBack)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    TcpRelay dorasLine(servers.conferences().port());
    TcpRelay guestsLine(servers.conferences().port());
    Client& dora = enterDesktopThrough(dorasLine, "normal", "Dora");
    Client& guest = enterDesktopThrough(guestsLine, "normal", "Gus", "0");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    publishPrimeQuiz(host);
    for (Client* pupil : {&dora, &guest})
        EXPECT_EVENTUALLY((pupil->advanceClock(1s), pupil->has("QuizMaker/question0")));
    const auto commit = [](Client& pupil) {
        pupil.tap("QuizMaker/question0/option1");
        pupil.tap("QuizMaker/commitButton");
        EXPECT_EVENTUALLY(pupil.has("QuizAlertWindow/confirmButton"));
        pupil.tap("QuizAlertWindow/confirmButton");
        EXPECT_EVENTUALLY(!pupil.has("QuizMaker")) << "the answers have gone out, as far as she can tell";
    };

    // The guest's answers get through; Dora's go into a dead link.
    commit(guest);
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Which is prime?(1)")));
    dorasLine.setSilent(true);
    commit(dora);
    dorasLine.cut();
    dorasLine.setSilent(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    host.advanceClock(2s);
    EXPECT_TRUE(host.shows("Which is prime?(1)")) << "her answers were lost with the link";

    EXPECT_EVENTUALLY(conference().memberCount() == 3 || (dora.advanceClock(5s), false));
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Which is prime?(2)")));
    // The guest's link dies after her answers got through, and she comes back.
    guestsLine.cut();
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    EXPECT_EVENTUALLY(conference().memberCount() == 3 || (guest.advanceClock(5s), false));
    EXPECT_FALSE(waitUntil(
        [&] {
            dora.advanceClock(1s);
            guest.advanceClock(1s);
            host.advanceClock(1s);
            return !host.shows("Which is prime?(2)");
        },
        5s))
        << "each pupil counts once";
    host.hover("QuizMaker/result0/column1");
    EXPECT_EVENTUALLY(host.texts("QuizMaker/result0/column1/dataTip").join("\n") == "7\n2(100%)\nGus,Dora");
    EXPECT_FALSE(dora.has("QuizMaker")) << "she is not asked again";
}

// The host's link dies unnoticed while a pupil answers his vote: the class hears her answer, and the host does not.
// When he is back under a new node, the answer goes out again, and he counts her once.
TEST_F(DesktopQuiz, AnAnswerGivenWhileTheHostsLinkHadDiedUnnoticedReachesHimWhenHeIsBack)
{
    setTextLocale("en_US");
    TcpRelay hostsLine(servers.conferences().port());
    Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    publishCard(host, "card0");
    dora.waitFor("RCVoteStudent/choice1");
    dora.advanceClock(2s);

    hostsLine.setSilent(true);
    dora.tap("RCVoteStudent/choice1");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY(!dora.has("RCVoteStudent"));
    dora.advanceClock(2s);
    hostsLine.cut();
    hostsLine.setSilent(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (host.advanceClock(5s), false));
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 1 answered")));
    EXPECT_FALSE(waitUntil(
        [&] {
            dora.advanceClock(1s);
            host.advanceClock(1s);
            return !host.shows("Total: 1 answered");
        },
        5s))
        << "counted once";
    EXPECT_EQ(host.texts("RCVote/resultRow1/percentage"), QStringList{"100%"});
}

// The teacher's link and a pupil's drop, and the teacher is back first, under a new node. He asks the next question on
// the same card, whose row holds the same bytes as the last one. The pupil who answered the last one comes back to a
// vote that she has not answered: her earlier answer must not count in it.
TEST_F(DesktopQuiz, AnAnswerToTheLastVoteDoesNotCountInTheNextOnTheSameCardAfterTheHostCameBack)
{
    setTextLocale("en_US");
    TcpRelay hostsLine(servers.conferences().port());
    Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
    TcpRelay dorasLine(servers.conferences().port());
    Client& dora = pupilAskedThrough(dorasLine, host);
    enterDesktop("normal", "Emil");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    dora.advanceClock(2s);
    dora.tap("RCVoteStudent/choice1");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 1 answered")));

    bothDropAndTheHostAsksAgain(hostsLine, dorasLine, host, dora, Asked::Card);
    EXPECT_FALSE(waitUntil(
        [&] {
            dora.advanceClock(1s);
            host.advanceClock(1s);
            return !host.shows("Total: 0 answered");
        },
        5s))
        << "her answer to the last question is not counted in this one";
}

// The teacher's link and a pupil's drop after she answered, and he is back first, under a new node, and asks the next
// question on the same card. She missed its end, and the new row holds the bytes that she knew: she is asked it all
// the same, and her new answer counts alone.
TEST_F(DesktopQuiz, APupilAwayWhileTheHostBackUnderANewNodeAsksTheSameCardAgainIsAskedIt)
{
    setTextLocale("en_US");
    TcpRelay hostsLine(servers.conferences().port());
    Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
    TcpRelay dorasLine(servers.conferences().port());
    Client& dora = pupilAskedThrough(dorasLine, host);
    enterDesktop("normal", "Emil");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    dora.advanceClock(2s);
    dora.tap("RCVoteStudent/choice1");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 1 answered")));
    EXPECT_FALSE(dora.has("RCVoteStudent"));

    bothDropAndTheHostAsksAgain(hostsLine, dorasLine, host, dora, Asked::Card);
    EXPECT_EVENTUALLY((dora.advanceClock(1s), dora.has("RCVoteStudent/choice0"))) << "she is asked the new question";
    dora.advanceClock(2s);
    dora.tap("RCVoteStudent/choice0");
    dora.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Total: 1 answered")));
    EXPECT_EQ(host.texts("RCVote/resultRow0/percentage"), QStringList{"100%"});
}

// The same for a quiz run again as it was by the host back under a new node: the pupil who missed the end of the last
// run is given this one.
TEST_F(DesktopQuiz, APupilAwayWhileTheHostBackUnderANewNodeRunsTheSameQuizAgainIsGivenIt)
{
    setTextLocale("en_US");
    TcpRelay hostsLine(servers.conferences().port());
    TcpRelay dorasLine(servers.conferences().port());
    const auto [host, dora] = doraCommittedThePrimeQuiz(hostsLine, dorasLine);
    EXPECT_EVENTUALLY((dora.advanceClock(1s), !dora.has("QuizMaker/question0")));

    bothDropAndTheHostAsksAgain(hostsLine, dorasLine, host, dora, Asked::Quiz);
    EXPECT_EVENTUALLY((dora.advanceClock(1s), dora.has("QuizMaker/question0"))) << "she is given the quiz run again";
}

// The same for a quiz that the teacher runs again as it was: the answers committed to the last run do not count in
// this one.
TEST_F(DesktopQuiz, AnswersToTheLastQuizDoNotCountInTheSameQuizRunAgainAfterTheHostCameBack)
{
    setTextLocale("en_US");
    TcpRelay hostsLine(servers.conferences().port());
    TcpRelay dorasLine(servers.conferences().port());
    const auto [host, dora] = doraCommittedThePrimeQuiz(hostsLine, dorasLine);

    bothDropAndTheHostAsksAgain(hostsLine, dorasLine, host, dora, Asked::Quiz);
    EXPECT_FALSE(waitUntil(
        [&] {
            dora.advanceClock(1s);
            host.advanceClock(1s);
            return host.shows("Which is prime?(1)");
        },
        5s))
        << "her answers to the last run are not counted in this one";
}

// The host's link dies unnoticed while a pupil commits: the class hands her answers to a node that is gone. When the
// host is back under a new node, she commits them again to him, and he counts her once; the guest whose answers he
// had before counts once too.
TEST_F(DesktopQuiz, AQuizCommittedToAHostWhoseLinkDiedUnnoticedReachesHimWhenHeIsBack)
{
    setTextLocale("en_US");
    TcpRelay hostsLine(servers.conferences().port());
    Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    Client& guest = launchDesktop({.role = "normal", .userName = "Gus", .customer = "classic", .userId = "0"},
                                  {"--language=en_US"});
    guest.waitFor("middleGroup");
    guest.skipDeviceGuide();
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    publishPrimeQuiz(host);
    for (Client* pupil : {&dora, &guest})
        EXPECT_EVENTUALLY((pupil->advanceClock(1s), pupil->has("QuizMaker/question0")));
    const auto commit = [](Client& pupil) {
        pupil.tap("QuizMaker/question0/option1");
        pupil.tap("QuizMaker/commitButton");
        EXPECT_EVENTUALLY(pupil.has("QuizAlertWindow/confirmButton"));
        pupil.tap("QuizAlertWindow/confirmButton");
        EXPECT_EVENTUALLY(!pupil.has("QuizMaker"));
    };
    commit(guest);
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Which is prime?(1)")));

    hostsLine.setSilent(true);
    commit(dora);
    hostsLine.cut();
    hostsLine.setSilent(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    EXPECT_EVENTUALLY(conference().memberCount() == 3 || (host.advanceClock(5s), false));
    EXPECT_EVENTUALLY((host.advanceClock(1s), host.shows("Which is prime?(2)")))
        << host.texts("QuizMaker/result0").join("|").toStdString();
    EXPECT_FALSE(waitUntil(
        [&] {
            dora.advanceClock(1s);
            guest.advanceClock(1s);
            host.advanceClock(1s);
            return !host.shows("Which is prime?(2)");
        },
        5s))
        << "each pupil counts once";
}

// The same for guests, whom the host knows by their node alone: a guest whose own link held sends her answers again
// from the node that sent them first, and a copy that did reach him takes its place.
TEST_F(DesktopQuiz, AGuestsVoteAnswerGivenWhileTheHostsLinkHadDiedUnnoticedReachesHimOnceWhenHeIsBack)
{
    setTextLocale("en_US");
    guestsAnswerAroundTheHostsDeadLink(Asked::Card);
}

TEST_F(DesktopQuiz, AGuestsQuizCommittedWhileTheHostsLinkHadDiedUnnoticedReachesHimOnceWhenHeIsBack)
{
    setTextLocale("en_US");
    guestsAnswerAroundTheHostsDeadLink(Asked::Quiz);
}

// A guest whose own link drops with the teacher's sends nothing again: the teacher, back under a new node, still holds
// the copy that reached him, under the node that she has left.
TEST_F(DesktopQuiz, AGuestsVoteAnswerThatReachedTheHostIsNotSentAgainWhenBothTheirLinksDrop)
{
    setTextLocale("en_US");
    aGuestWhoAnsweredDropsWithTheHost(Asked::Card);
}

TEST_F(DesktopQuiz, AGuestsQuizCommitThatReachedTheHostIsNotSentAgainWhenBothTheirLinksDrop)
{
    setTextLocale("en_US");
    aGuestWhoAnsweredDropsWithTheHost(Asked::Quiz);
}

// A host whose computer slept past the end of his vote ends it as he wakes, into a link that the server gave up
// meanwhile: that end never arrives, and the server keeps the vote and the quiz for the pupils. Back in the class, the
// host finds them under his old node id and ends them again.
TEST_F(DesktopQuiz, AVoteAndAQuizThatTheHostEndedIntoALostLinkAreEndedWhenHeIsBack)
{
    setTextLocale("en_US");
    TcpRelay hostsLine(servers.conferences().port());
    Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    publishVoteAndQuiz(host, dora);

    hostsLine.setSilent(true);
    endQuizAndVote(host);
    EXPECT_FALSE(host.has("RCVote/stopButton")) << "the host takes his vote for ended";
    hostsLine.cut();
    hostsLine.setSilent(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    EXPECT_TRUE(rowExists(RCConst_E::VOTE_OBJ_TABLE_ID) && rowExists(RCConst_E::POLL_OBJ_TABLE_ID))
        << "both ends were lost with the link";

    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (host.advanceClock(5s), false));
    EXPECT_EVENTUALLY(!rowExists(RCConst_E::VOTE_OBJ_TABLE_ID) && !rowExists(RCConst_E::POLL_OBJ_TABLE_ID));
    EXPECT_EVENTUALLY((dora.advanceClock(1s), !dora.has("RCVoteStudent") && !dora.has("QuizMaker")));
}

// The same host ends his vote and asks another card into the lost link: the server still holds the vote that he ended,
// under his old node id. Back in the class, he gives it his new vote, which the pupils are asked, a guest too; the
// answers to the last card do not count in it.
TEST_F(DesktopQuiz, AVoteThatTheHostAskedIntoALostLinkAfterEndingTheLastReachesThePupilsWhenHeIsBack)
{
    setTextLocale("en_US");
    TcpRelay hostsLine(servers.conferences().port());
    Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    Client& gus = enterGuest("Gus");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    ask(host, Asked::Card, {&dora, &gus});
    answer(dora, Asked::Card);
    answer(gus, Asked::Card);
    EXPECT_EVENTUALLY((host.advanceClock(1s), counts(host, Asked::Card, 2)));

    hostsLine.setSilent(true);
    host.tap("RCVote/stopButton");
    publishCard(host, "card1");
    EXPECT_EVENTUALLY((host.advanceClock(1s), counts(host, Asked::Card, 0)));
    hostsLine.cut();
    hostsLine.setSilent(false);
    EXPECT_EVENTUALLY(conference().memberCount() == 2);

    EXPECT_EVENTUALLY(conference().memberCount() == 3 || (host.advanceClock(5s), false));
    for (Client* pupil : {&dora, &gus}) {
        EXPECT_EVENTUALLY((pupil->advanceClock(1s), pupil->has("RCVoteStudent/choice1"))) << "asked the new card";
        EXPECT_EQ(pupil->texts("RCVoteStudent/choice0"), QStringList{"1"});
    }
    EXPECT_FALSE(waitUntil(
        [&] {
            dora.advanceClock(1s);
            gus.advanceClock(1s);
            host.advanceClock(1s);
            return !counts(host, Asked::Card, 0);
        },
        5s))
        << "their answers to the letter card count nowhere in it";
}

// On a slow line the end of the last card comes back to the teacher after he has asked the next one.
TEST_F(DesktopQuiz, TheEndOfTheLastVoteComingBackLateLeavesTheNextRunningAfterTheHostsLinkDrops)
{
    setTextLocale("en_US");
    TcpRelay hostsLine(servers.conferences().port());
    Client& host = enterDesktopThrough(hostsLine, "host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    ask(host, Asked::Card, {&dora});

    hostsLine.delay(1500ms);
    host.tap("RCVote/stopButton");
    publishCard(host, "card1");
    EXPECT_EVENTUALLY((dora.advanceClock(1s),
                       dora.has("RCVoteStudent/choice1") && dora.texts("RCVoteStudent/choice0") == QStringList{"1"}));
    // The end has come back to him by now.
    settle(4s);
    hostsLine.delay(0ms);

    hostsLine.cut();
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    EXPECT_EVENTUALLY(conference().memberCount() == 2 || (host.advanceClock(5s), false));
    EXPECT_FALSE(waitUntil(
        [&] {
            host.advanceClock(1s);
            dora.advanceClock(1s);
            return !rowExists(RCConst_E::VOTE_OBJ_TABLE_ID) || !dora.has("RCVoteStudent/choice1");
        },
        5s))
        << "the number card still runs";
}

TEST_F(DesktopQuiz, APupilWhoLeavesKeepsNeitherTheBarNorTheQuizOnTheEmptiedWindow)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = launchDesktop(
        {.role = "normal", .userName = "Dora", .customer = "classic", .backUrl = "https://school.example/timetable"},
        {"--language=en_US"});
    dora.waitFor("middleGroup");
    dora.skipDeviceGuide();
    EXPECT_EVENTUALLY(conference().memberCount() == 2);

    publishCard(host, "card0");
    host.tap("RCVote/hideButton");
    publishPrimeQuiz(host);
    dora.waitFor("RCVoteStudent/choice0");
    EXPECT_EVENTUALLY((dora.advanceClock(1s), dora.has("QuizMaker/question0")));
    dora.tap("QuizMaker/question0/option1");

    // Leaving empties the window: what is left is the way back, and nothing that could still be answered.
    dora.tap("more");
    dora.tap("exit");
    dora.tap("RCLogOutAlertWindow/exitButton");
    dora.waitFor("RCClassOverConfirm");
    dora.advanceClock(1s);
    dora.screenshot("desktop-quiz-left");
    EXPECT_FALSE(dora.has("RCVoteStudent"));
    EXPECT_FALSE(dora.has("QuizMaker"));
    dora.tap("RCClassOverConfirm/closeButton");
    dora.advanceClock(1s);
    EXPECT_FALSE(dora.has("RCVoteStudent") || dora.has("QuizMaker"));
    // The class goes on for the host, whose vote and quiz still run.
    EXPECT_EVENTUALLY(conference().memberCount() == 1);
    EXPECT_TRUE(rowExists(RCConst_E::VOTE_OBJ_TABLE_ID) && rowExists(RCConst_E::POLL_OBJ_TABLE_ID));
}

} // namespace
} // namespace mirvala::test
