// The vote's popup, cards, answering bar and results in the test's own process, driven by real input.
#include "classroom/quiz/FrameVotes.h"
#include "classroom/sharing/RCVoteEvent.h"
#include "foundation/Config.h"
#include "runtime/LocalStore.h"
#include "runtime/Numbers.h"
#include "runtime/SavedFile.h"
#include "runtime/Sleep.h"
#include "runtime/Texts.h"
#include "support/SlowDisk.h"
#include "support/ui/Items.h"
#include "support/ui/Ui.h"
#include "toolkit/GestureArea.h"
#include "toolkit/Theme.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QTextLayout>

namespace mirvala::test {
namespace {

using namespace VoteCards;

/// A quiz of one single-choice question, as its host published it.
RCVotingPollRecordPdu quizOfOneQuestion()
{
    RCVotingPollRecordPdu quiz{.title = "Week 3split*Vote split*"};
    quiz.questions << RCVotingPollQuestionPdu{.type = Quiz::SINGLE_CHOICE, .title = "T", .options = {"a", "b"}};
    return quiz;
}

class VoteViews : public testing::Test {
protected:
    VoteViews() { setTextLocale("en_US"); }

    RCVote& openVote()
    {
        vote = makeView<RCVote>(&owner);
        vote->open();
        vote->center();
        return *vote;
    }

    /// A fill card's expected answer, a pupil's, and whether the result counts the pupil's as that one.
    struct FillAnswer {
        QString expected, given;
        bool counts;
    };
    void expectCounted(std::initializer_list<FillAnswer> answers)
    {
        RCVote& popup = openVote();
        for (const FillAnswer& each : answers) {
            SCOPED_TRACE(each.given.toStdString());
            popup.showResultView({.questionType = QUESTION_TYPE_FILL, .optionNumber = 1, .options = {each.expected}});
            popup.receiveVoteResult({each.given}, "Dora");
            EXPECT_EVENTUALLY(ui.shows("Total: 1 answered"));
            EXPECT_EQ(ui.texts("RCVote/resultRow0/percentage"), QStringList{each.counts ? "100%" : "0%"});
        }
    }
    void publish(int card)
    {
        const QString path = "RCVote/card" + QString::number(card);
        ui.hover(path);
        ui.tap(path + "/publishButton");
    }
    /// Publishes a letter card that the pupils have thirty seconds to answer.
    void publishForThirtySeconds()
    {
        ui.tap("RCVote/timeLimit_open");
        ui.tap("timeLimit_entry:30s");
        publish(QUESTION_TYPE_LETTER);
    }

    /// A pupil's bar of a yes-or-no card of a minute, a second after it opened.
    void openAMinutesBarForASecond()
    {
        auto* bar = makeView<RCVoteStudent>(&owner, 900, 125);
        bar->setQuestions({.questionType = QUESTION_TYPE_YES, .optionNumber = 4, .timeLimit = 60});
        bar->open();
        ui.advanceClock(1s);
    }

    /// A host's frame in a class of its own: the running vote and quiz that he keeps are kept under the class and him.
    View& showHostsFrame(const QString& confID, const QString& userID, const QString& beginTime)
    {
        config().userRole = "host";
        config().confID = confID;
        config().userID = userID;
        config().beginTime = beginTime;
        return ui.show<View>();
    }

    Ui ui{"desktop"};
    QObject owner;
    RCVote* vote = nullptr;
};

TEST_F(VoteViews, TheCardsKeepTheirLimitsAndPublishWhatTheHostShaped)
{
    RCVote& popup = openVote();
    Recorder published(popup, RCVoteEvent::VOTE_PUBLISH);
    RCVoteEdit& editor = *popup.editor();

    // The "+" stands level with the option boxes that it adds to.
    for (const QString card : {"RCVote/card0", "RCVote/card2"}) {
        EXPECT_EQ(ui.bounds(card + "/addOption").bottom(), ui.bounds(card + "/option0").bottom()) << card.toStdString();
        EXPECT_EQ(ui.bounds(card + "/addOption").height(), 36);
    }

    // Letters stop at 2 and 6, numbers at 6; a letter's delete button takes the last letter, whichever it is.
    for (int i = 0; i < 2; ++i)
        editor.card(QUESTION_TYPE_LETTER).removeOption();
    EXPECT_EQ(editor.card(QUESTION_TYPE_LETTER).labels(), (QStringList{"A", "B"}));
    editor.card(QUESTION_TYPE_LETTER).removeOption();
    EXPECT_EQ(editor.card(QUESTION_TYPE_LETTER).optionNumber(), 2);
    for (int i = 0; i < 2; ++i)
        ui.tap("RCVote/card1/addOption");
    EXPECT_EQ(editor.card(QUESTION_TYPE_NUMBER).labels(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_FALSE(ui.has("RCVote/card1/addOption"));
    ui.hover("RCVote/card0/option0");
    ui.tap("RCVote/card0/option0/deleteButton");
    EXPECT_EQ(editor.card(QUESTION_TYPE_LETTER).optionNumber(), 2);

    // A blank of spaces is empty: the prompt comes and nothing goes out. A blank's delete button takes that blank.
    ui.type("RCVote/card2/option0/blank", "x");
    ui.type("RCVote/card2/option1/blank", "   ");
    ui.type("RCVote/card2/option2/blank", "Y");
    publish(2);
    EXPECT_EVENTUALLY(ui.shows(localized("voteFillAnswerEmpty"), "RCVoteEmptyPrompt"));
    EXPECT_EQ(published.size(), 0);
    ui.tap("RCVoteEmptyPrompt/closeButton");
    ui.hover("RCVote/card2/option1");
    ui.tap("RCVote/card2/option1/deleteButton");
    EXPECT_EQ(editor.card(QUESTION_TYPE_FILL).blanks(), (QStringList{"x", "Y"}));
    ui.type("RCVote/card2/option0/blank", " x ");
    ui.tap("RCVote/timeLimit_open");
    ui.tap("timeLimit_entry:1min");
    publish(2);
    ASSERT_EQ(published.size(), 1);
    const RCVoteQuestionPdu fill = published.at(published.size() - 1);
    EXPECT_EQ(std::tuple(fill.questionType, fill.optionNumber, fill.timeLimit, fill.options),
              std::tuple(QUESTION_TYPE_FILL, 2, 60, QStringList{"x", "Y"}));
    EXPECT_EQ(popup.currView(), "result");
    EXPECT_EQ(popup.height(), 310);

    // The editor that comes back is new; a two-answer card sends 4 options and no answers.
    ui.tap("RCVote/stopButton");
    EXPECT_EQ(popup.currView(), "editor");
    EXPECT_EQ(popup.editor()->card(QUESTION_TYPE_LETTER).optionNumber(), 4);
    EXPECT_EQ(popup.editor()->card(QUESTION_TYPE_FILL).blanks(), QStringList(3));
    publish(QUESTION_TYPE_RIGHT);
    EXPECT_EQ(std::tuple(published.at(published.size() - 1).questionType,
                         published.at(published.size() - 1).optionNumber, published.at(published.size() - 1).timeLimit),
              std::tuple(QUESTION_TYPE_RIGHT, 4, 0));
    EXPECT_TRUE(published.at(published.size() - 1).options.isEmpty());
}

// A teacher on the keyboard alone reaches a card's publish button, which the pointer shows over the card, and
// publishes with it: a card with options to type into and a card with none.
// A window smaller than the desktop's least size scales the editor below one, and the one-unit rule under its heading
// with it: the rule must still show, at every scale and so at every place between pixels.
TEST_F(VoteViews, TheRuleUnderTheCardsHeadingShowsInAWindowThatScalesItDown)
{
    RCVote& popup = openVote();
    ui.advanceClock(1s); // the fade-in
    for (int width = 560; width <= 1024; width += width < 760 ? 8 : 264) {
        SCOPED_TRACE(width);
        const QImage shown = ui.shownScaledDown(width, [&] { popup.center(); });
        const QRectF box = ui.inWindow("RCVote/typeRule");
        for (const qreal along : {0.25, 0.75}) {
            bool drawn = false;
            for (int y = int(box.top()); y < box.bottom(); ++y)
                drawn = drawn || shown.pixelColor(int(box.left() + along * box.width()), y) == Theme::line();
            EXPECT_TRUE(drawn) << "rule at " << box.y() << " seen at " << along;
        }
    }
}

TEST_F(VoteViews, TheKeyboardAloneReachesACardsPublishButton)
{
    RCVote& popup = openVote();
    Recorder published(popup, RCVoteEvent::VOTE_PUBLISH);
    ui.advanceClock(1s);
    popup.takeKeys();
    EXPECT_FALSE(ui.has("RCVote/card0/publishButton"));
    for (const int card : {QUESTION_TYPE_LETTER, QUESTION_TYPE_YES}) {
        const QString button = "RCVote/card" + QString::number(card) + "/publishButton";
        const auto hasKeys = [&] { return ui.has(button) && ui.property(button, "activeFocus").toBool(); };
        for (int presses = 0; presses < 40 && !hasKeys(); ++presses)
            ui.press(Qt::Key_Tab);
        ASSERT_TRUE(hasKeys()) << card;
        ui.press(Qt::Key_Space);
        ASSERT_EQ(published.size(), 1u) << card;
        EXPECT_EQ(published.at(0).questionType, card);
        published.clear();
        ui.tap("RCVote/stopButton");
        ASSERT_EQ(popup.currView(), "editor");
        popup.takeKeys();
    }
}

// Neither the keys nor a finger bring a hover: the keys on a card show its options' delete buttons, which Tab then
// reaches, and a finger's tap on an option shows its own.
TEST_F(VoteViews, TheKeysAndAFingerReachTheOptionsDeleteButtons)
{
    RCVote& popup = openVote();
    RCVoteEdit& editor = *popup.editor();
    ui.advanceClock(1s);
    popup.takeKeys();
    const QString button = "RCVote/card0/option0/deleteButton";
    EXPECT_FALSE(ui.has(button));
    const auto hasKeys = [&] { return ui.has(button) && ui.property(button, "activeFocus").toBool(); };
    for (int presses = 0; presses < 40 && !hasKeys(); ++presses)
        ui.press(Qt::Key_Tab);
    ASSERT_TRUE(hasKeys());
    ui.press(Qt::Key_Space);
    EXPECT_EQ(editor.card(QUESTION_TYPE_LETTER).optionNumber(), 3);
    // The pressed button goes with its option, and the keys stay on the card rather than falling to the frame
    // beneath: the next Tab comes back to a delete button.
    EXPECT_TRUE(ui.property("RCVote/card0", "activeFocus").toBool());
    ui.press(Qt::Key_Tab);
    ASSERT_TRUE(hasKeys());
    ui.press(Qt::Key_Space);
    EXPECT_EQ(editor.card(QUESTION_TYPE_LETTER).optionNumber(), 2);

    ASSERT_FALSE(ui.has("RCVote/card1/option0/deleteButton"));
    ui.tap("RCVote/card1/option0", {0.5, 0.7}, Pointer::Finger);
    ASSERT_TRUE(ui.has("RCVote/card1/option0/deleteButton"));
    ui.tap("RCVote/card1/option0/deleteButton", {0.5, 0.5}, Pointer::Finger);
    EXPECT_EQ(editor.card(QUESTION_TYPE_NUMBER).optionNumber(), 3);
}

// The open time list has the keys: the arrows walk its entries from the chosen one and stop at its ends, Return
// takes the one they reached and Escape takes none.
TEST_F(VoteViews, TheOpenTimeListTakesItsChoiceFromTheKeys)
{
    RCVote& popup = openVote();
    RCVoteEdit& editor = *popup.editor();
    const QStringList labels = editor.timeLabels();
    const auto highlighted = [&] {
        QStringList lit;
        for (const QString& label : labels) {
            if (ui.property("timeLimit_entry:" + label, "selected").toBool())
                lit << label;
        }
        return lit;
    };

    ui.tap("RCVote/timeLimit_open");
    ASSERT_TRUE(ui.has("timeLimit_entry"));
    EXPECT_EQ(highlighted(), QStringList{labels[0]});
    ui.press(Qt::Key_Up);
    ui.press(Qt::Key_Down);
    ui.press(Qt::Key_Down);
    EXPECT_EQ(highlighted(), QStringList{labels[2]});
    EXPECT_EQ(editor.timeIndex(), 0) << "the arrows only point";
    ui.press(Qt::Key_Return);
    EXPECT_FALSE(ui.has("timeLimit_entry"));
    EXPECT_EQ(editor.timeIndex(), 2);
    EXPECT_TRUE(ui.has("RCVote")) << "Return went no further than the list";

    ui.tap("RCVote/timeLimit_open");
    EXPECT_EQ(highlighted(), QStringList{labels[2]});
    for (int presses = 0; presses < 8; ++presses)
        ui.press(Qt::Key_Down);
    EXPECT_EQ(highlighted(), QStringList{labels[5]});
    ui.press(Qt::Key_Escape);
    EXPECT_FALSE(ui.has("timeLimit_entry"));
    EXPECT_EQ(editor.timeIndex(), 2);
    EXPECT_TRUE(ui.has("RCVote"));
}

TEST_F(VoteViews, AFillCardOfSixBlanksKeepsTheTimeChoiceInsideThePopup)
{
    openVote();
    for (int i = 0; i < 3; ++i)
        ui.tap("RCVote/card2/addOption");
    ui.advanceClock(100ms);
    ASSERT_TRUE(ui.has("RCVote/card2/option5"));
    const QRectF popup = ui.bounds("RCVote");
    const QRectF card = ui.bounds("RCVote/card2");
    EXPECT_LE(ui.bounds("RCVote/timeLimit").bottom(), popup.bottom() - 4);
    EXPECT_GT(ui.bounds("RCVote/timeLimit").top(), ui.bounds("RCVote/card5").bottom());
    for (const QString blank : {"option0", "option3", "option5"})
        EXPECT_LE(ui.bounds("RCVote/card2/" + blank).bottom(), card.bottom() - 2) << blank.toStdString();
}

TEST_F(VoteViews, ResultsCountEveryArrivalAndShareWithTwoDecimals)
{
    RCVote& popup = openVote();
    popup.showResultView({.questionType = QUESTION_TYPE_LETTER, .optionNumber = 4});
    ui.waitFor("RCVote/resultRow3");
    EXPECT_EQ(ui.texts("RCVote/resultRow0/percentage"), QStringList{"0%"});
    EXPECT_FALSE(ui.has("RCVote/resultRow0/filledBar"));
    popup.receiveVoteResult({"1", "0", "0", "0"}, "Dora");
    popup.receiveVoteResult({"1", "0", "0", "0"}, "Emil");
    popup.receiveVoteResult({"0", "1", "0", "0"}, "Finn");
    EXPECT_EVENTUALLY(ui.shows("Total: 3 answered"));
    EXPECT_EQ(ui.texts("RCVote/resultRow0/percentage"), QStringList{"66.67%"});
    EXPECT_EQ(ui.texts("RCVote/resultRow1/percentage"), QStringList{"33.33%"});
    EXPECT_NEAR(ui.bounds("RCVote/resultRow0/filledBar").width(), 455.0 * 2 / 3, 1);

    // A repeated sender counts twice; twelve names fill the tip's first line with ten.
    for (int i = 0; i < 9; ++i)
        popup.receiveVoteResult({"1", "0", "0", "0"}, "P" + QString::number(i));
    popup.receiveVoteResult({"1", "0", "0", "0"}, "Dora");
    ui.hover("RCVote/resultRow0/filledBar");
    ASSERT_TRUE(ui.has("RCVoteResultTip"));
    EXPECT_EQ(ui.texts("RCVoteResultTip"), (QStringList{"Dora、Emil、P0、P1、P2、P3、P4、P5、P6、P7", "P8、Dora"}));

    // Fill cards compare letter case; a share of 1 in 6 has two decimals.
    popup.showResultView({.questionType = QUESTION_TYPE_FILL, .optionNumber = 2, .options = {"x", "y"}});
    popup.receiveVoteResult({"x", "Y"}, "Dora");
    EXPECT_EVENTUALLY(ui.shows("1.correct"));
    EXPECT_EQ(ui.texts("RCVote/resultRow0/percentage"), QStringList{"100%"});
    EXPECT_EQ(ui.texts("RCVote/resultRow1/percentage"), QStringList{"0%"});
    EXPECT_EQ(percentText(1, 6), "16.67");
    EXPECT_EQ(percentText(1, 8), "12.5");

    // A pupil known through her restarts counts once, with her latest answer, and anew in the next vote.
    popup.showResultView({.questionType = QUESTION_TYPE_YES, .optionNumber = 4});
    popup.receiveVoteResult({"1", "0"}, "Dora", "user 5");
    popup.receiveVoteResult({"0", "1"}, "Dora", "user 6");
    popup.receiveVoteResult({"0", "1"}, "Dora", "user 5");
    EXPECT_EVENTUALLY(ui.shows("Total: 2 answered"));
    EXPECT_EQ(ui.texts("RCVote/resultRow0/percentage"), QStringList{"0%"});
    EXPECT_EQ(ui.texts("RCVote/resultRow1/percentage"), QStringList{"100%"});
    EXPECT_EQ(popup.result()->rowList()[0].names, QStringList()) << "her earlier answer still names her";
    EXPECT_EQ(popup.result()->rowList()[1].names, (QStringList{"Dora", "Dora"}));
    popup.showResultView({.questionType = QUESTION_TYPE_RIGHT, .optionNumber = 4});
    popup.receiveVoteResult({"1", "0"}, "Dora", "user 5");
    EXPECT_EVENTUALLY(ui.shows("Total: 1 answered"));
}

TEST_F(VoteViews, AnAnswerThatPicksSeveralChoicesOfACardCountsInNoRow)
{
    RCVote& popup = openVote();
    for (const qint32 card : {QUESTION_TYPE_LETTER, QUESTION_TYPE_YES}) {
        SCOPED_TRACE(card);
        popup.showResultView({.questionType = card, .optionNumber = 2});
        popup.receiveVoteResult({"1", "0"}, "Dora");
        popup.receiveVoteResult({"1", "1"}, "Emil");
        // An entry past the card's choices is not one of them.
        popup.receiveVoteResult({"0", "1", "1"}, "Finn");
        EXPECT_EVENTUALLY(ui.shows("Total: 3 answered"));
        EXPECT_EQ(ui.texts("RCVote/resultRow0/percentage"), QStringList{"33.33%"});
        EXPECT_EQ(ui.texts("RCVote/resultRow1/percentage"), QStringList{"33.33%"});
        EXPECT_EQ(popup.result()->rowList()[0].names, QStringList{"Dora"});
        EXPECT_EQ(popup.result()->rowList()[1].names, QStringList{"Finn"});
    }
    // Blanks are not choices: one pupil may fill several of them right.
    popup.showResultView({.questionType = QUESTION_TYPE_FILL, .optionNumber = 2, .options = {"1", "1"}});
    popup.receiveVoteResult({"1", "1"}, "Dora");
    EXPECT_EVENTUALLY(ui.shows("Total: 1 answered"));
    EXPECT_EQ(ui.texts("RCVote/resultRow0/percentage"), QStringList{"100%"});
    EXPECT_EQ(ui.texts("RCVote/resultRow1/percentage"), QStringList{"100%"});
}

// A Chinese input method in its full-width mode writes the letters, digits and signs of the keyboard as the wide forms
// of the same characters: "１２" is the 12 that the teacher expects, in either direction. Letter case still counts,
// and characters that only look alike, such as a raised 2, are other answers.
TEST_F(VoteViews, AFillAnswerTypedInFullWidthCountsAsTheSameAnswer)
{
    expectCounted({
        {"12", "１２", true},
        {"x+1", "ｘ＋１", true},
        {"３.５", "3.5", true},
        {"a b", "ａ\u3000ｂ", true},
        {"Paris", "ｐａｒｉｓ", false},
        {"x2", "x²", false},
        {"12", "13", false},
    });
}

// A letter with its accent may come as one character or as the letter followed by the accent, as pinyin pasted from a
// web page or typed on some keyboards gives it: both are the same writing, and count as the same answer whichever side
// wrote which. Another accent, or none, is another answer.
TEST_F(VoteViews, AFillAnswerWithItsAccentWrittenApartCountsAsTheSameAnswer)
{
    expectCounted({
        {"l\u01DC", "lu\u0308\u0300", true},
        {"cafe\u0301", "caf\u00E9", true},
        {"\uD55C", "\u1112\u1161\u11AB", true},
        {"\u1ED9", "o\u0323\u0302", true},
        {"l\u01DC", "l\u01D8", false},
        {"caf\u00E9", "cafe", false},
    });
}

TEST_F(VoteViews, TheNamesTipStandsAboveThePointerAndInsideTheWindow)
{
    RCVote& popup = openVote();
    popup.showResultView({.questionType = QUESTION_TYPE_YES, .optionNumber = 4});
    ui.waitFor("RCVote/resultRow1");
    for (int i = 0; i < 12; ++i)
        popup.receiveVoteResult({"1", "0"}, "Pupil " + QString::number(i));
    EXPECT_EVENTUALLY(ui.has("RCVote/resultRow0/filledBar"));

    // In the middle of the window the tip's corner is at the pointer, 88 above it; at the window's right edge, where
    // the popup of a narrow window stands, the tip moves left so that none of its names is cut off.
    for (const qreal popupX : {popup.x(), ui.stage().width() - popup.width()}) {
        popup.setX(popupX);
        ui.advanceClock(50ms);
        const QRectF bar = ui.bounds("RCVote/resultRow0/filledBar");
        const QPointF pointer(bar.left() + bar.width() * 0.9, bar.center().y());
        ui.hover("RCVote/resultRow0/filledBar", {0.9, 0.5});
        ui.advanceClock(50ms);
        ASSERT_TRUE(ui.has("RCVoteResultTip"));
        const QRectF tip = ui.bounds("RCVoteResultTip");
        EXPECT_NEAR(tip.top(), pointer.y() - 88, 1);
        EXPECT_LE(tip.right(), ui.stage().width());
        if (pointer.x() + tip.width() <= ui.stage().width()) {
            EXPECT_NEAR(tip.left(), pointer.x(), 1);
        }
        ui.hover("RCVote/resultRow1/optionLabel");
        ui.tap("RCVote/resultRow1/optionLabel");
    }
}

// The teacher writes in the chat while the results are open: the pointer passing over a bar shows its names and
// leaves the keys where she writes. A click anywhere else, on a control or on nothing, takes the names away.
TEST_F(VoteViews, TheNamesTipLeavesTheKeysWhereTheyWereAndGoesWithAClickElsewhere)
{
    ui.showQml(R"(Column {
        InputField { objectName: "chatInput"; width: 300; height: 30 }
        Rectangle { objectName: "nothing"; width: 300; height: 100 }
    })");
    RCVote& popup = openVote();
    popup.showResultView({.questionType = QUESTION_TYPE_YES, .optionNumber = 4});
    ui.waitFor("RCVote/resultRow1");
    popup.receiveVoteResult({"1", "0"}, "Dora");
    EXPECT_EVENTUALLY(ui.has("RCVote/resultRow0/filledBar"));

    ui.type("chatInput", "Half");
    ui.hover("RCVote/resultRow0/filledBar");
    ASSERT_TRUE(ui.has("RCVoteResultTip"));
    ui.typeText(" a line");
    EXPECT_EQ(ui.property("chatInput", "text").toString(), "Half a line");
    EXPECT_TRUE(ui.has("RCVoteResultTip"));

    ui.hover("nothing");
    ui.tap("nothing");
    EXPECT_FALSE(ui.has("RCVoteResultTip"));
    ui.hover("RCVote/resultRow0/filledBar");
    ASSERT_TRUE(ui.has("RCVoteResultTip"));
    ui.tap("chatInput");
    EXPECT_FALSE(ui.has("RCVoteResultTip"));

    // A window made smaller or larger lays the results out anew: the names do not stay behind, over something else.
    ui.hover("RCVote/resultRow0/filledBar");
    ASSERT_TRUE(ui.has("RCVoteResultTip"));
    ui.resizeWindow({1100, 750});
    EXPECT_FALSE(ui.has("RCVoteResultTip"));

    // Nor do they stay over the class when the results are put away by a key.
    ui.hover("RCVote/resultRow0/filledBar");
    ASSERT_TRUE(ui.has("RCVoteResultTip"));
    popup.close();
    EXPECT_FALSE(ui.has("RCVoteResultTip"));
}

// The names stay up while the teacher reads them, and the class answers on: they are those of the bar as it is now.
TEST_F(VoteViews, TheNamesTipFollowsTheAnswersThatArriveWhileItShows)
{
    RCVote& popup = openVote();
    popup.showResultView({.questionType = QUESTION_TYPE_YES, .optionNumber = 4});
    ui.waitFor("RCVote/resultRow1");
    popup.receiveVoteResult({"1", "0"}, "Dora", "user 5");
    popup.receiveVoteResult({"1", "0"}, "Emil", "user 6");
    EXPECT_EVENTUALLY(ui.has("RCVote/resultRow0/filledBar"));
    ui.hover("RCVote/resultRow0/filledBar");
    ASSERT_TRUE(ui.has("RCVoteResultTip"));
    EXPECT_EQ(ui.texts("RCVoteResultTip").value(0), "Dora、Emil");

    const struct {
        const char* what;
        QStringList answers;
        QString name, respondent, names;
    } arrivals[] = {
        {"she changes her mind", {"0", "1"}, "Dora", "user 5", "Emil"},
        {"another answers", {"1", "0"}, "Finn", "user 7", "Emil、Finn"},
        {"another answers elsewhere", {"0", "1"}, "Gus", "user 8", "Emil、Finn"},
    };
    for (const auto& each : arrivals) {
        SCOPED_TRACE(each.what);
        popup.receiveVoteResult(each.answers, each.name, each.respondent);
        EXPECT_EVENTUALLY(ui.texts("RCVoteResultTip").value(0) == each.names);
    }

    popup.receiveVoteResult({"0", "1"}, "Emil", "user 6");
    popup.receiveVoteResult({"0", "0"}, "Finn", "user 7");
    EXPECT_EVENTUALLY(!ui.has("RCVote/resultRow0/filledBar"));
    EXPECT_FALSE(ui.has("RCVoteResultTip")) << "nobody is left behind the bar";
}

// On a touch screen a finger on a bar shows its names; a finger on the names themselves, where a long list is read
// whole, keeps them, and only a press elsewhere takes them away, with a finger or the mouse.
TEST_F(VoteViews, TheNamesStayForAFingerOrAClickOnThemAndGoWithOneElsewhere)
{
    ui.showQml(R"(Rectangle { objectName: "nothing"; width: 300; height: 100 })");
    RCVote& popup = openVote();
    popup.showResultView({.questionType = QUESTION_TYPE_YES, .optionNumber = 4});
    ui.waitFor("RCVote/resultRow1");
    popup.receiveVoteResult({"1", "0"}, "Dora");
    EXPECT_EVENTUALLY(ui.has("RCVote/resultRow0/filledBar"));

    ui.tap("RCVote/resultRow0/filledBar", {0.5, 0.5}, Pointer::Finger);
    ui.advanceClock(50ms);
    ASSERT_TRUE(ui.has("RCVoteResultTip"));
    EXPECT_EQ(ui.texts("RCVoteResultTip").value(0), "Dora");
    ui.tap("RCVoteResultTip/tipLine", {0.1, 0.5}, Pointer::Finger);
    EXPECT_TRUE(ui.has("RCVoteResultTip"));
    ui.hover("RCVoteResultTip/tipLine", {0.1, 0.5});
    ui.tap("RCVoteResultTip/tipLine", {0.1, 0.5});
    EXPECT_TRUE(ui.has("RCVoteResultTip"));
    ui.tap("nothing", {0.5, 0.5}, Pointer::Finger);
    EXPECT_FALSE(ui.has("RCVoteResultTip"));
}

// The voters' names are their own texts: the hint over a line of them draws what was written, never markup.
TEST_F(VoteViews, TheHintOverTheNamesShowsThemAsWritten)
{
    RCVote& popup = openVote();
    popup.showResultView({.questionType = QUESTION_TYPE_YES, .optionNumber = 4});
    ui.waitFor("RCVote/resultRow1");
    const QString written = "<b>Dora</b> &amp; Emil";
    popup.receiveVoteResult({"1", "0"}, written);
    EXPECT_EVENTUALLY(ui.has("RCVote/resultRow0/filledBar"));
    ui.hover("RCVote/resultRow0/filledBar");
    ASSERT_TRUE(ui.has("RCVoteResultTip/tipLine"));
    ui.hover("RCVoteResultTip/tipLine");
    ui.advanceClock(100ms);

    EXPECT_EVENTUALLY(tipMismatch(written).isEmpty()) << qPrintable(tipMismatch(written));
}

// A name written right to left, or one that carries a direction override, turns none of the names beside it: the
// line reads the voters in the order they answered, from the left, each name in its own letters.
TEST_F(VoteViews, TheNamesInTheHintStayInTheirOrderWhateverTheirDirection)
{
    RCVote& popup = openVote();
    popup.showResultView({.questionType = QUESTION_TYPE_YES, .optionNumber = 4});
    ui.waitFor("RCVote/resultRow1");
    const QStringList names{"Dora", "محمد", "علي", QString(QChar(0x202E)) + "Finn", "Carl"};
    for (const QString& name : names)
        popup.receiveVoteResult({"1", "0"}, name);
    EXPECT_EVENTUALLY(ui.has("RCVote/resultRow0/filledBar"));
    ui.hover("RCVote/resultRow0/filledBar");
    ASSERT_TRUE(ui.has("RCVoteResultTip"));
    const QString shown = ui.texts("RCVoteResultTip").value(0);

    QTextLayout layout(shown);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Where each name's letters are drawn, from its leftmost to its rightmost.
    const auto span = [&](const QString& name) {
        const qsizetype start = shown.indexOf(name);
        qreal left = 1e9, right = -1e9;
        for (qsizetype at = start; at < start + name.size(); ++at) {
            if (name[at - start].category() == QChar::Other_Format)
                continue;
            const qreal before = line.cursorToX(at), after = line.cursorToX(at + 1);
            left = std::min({left, before, after});
            right = std::max({right, before, after});
        }
        return std::pair{left, right};
    };
    for (const QString& name : names)
        ASSERT_TRUE(shown.contains(name)) << qPrintable(shown);
    for (qsizetype i = 0; i + 1 < names.size(); ++i)
        EXPECT_LE(span(names[i]).second, span(names[i + 1]).first + 0.5)
            << qPrintable(names[i]) << " before " << qPrintable(names[i + 1]);
    // The name after the override still reads from its first letter on the left.
    const qsizetype carl = shown.indexOf("Carl");
    EXPECT_LT(line.cursorToX(carl), line.cursorToX(carl + 3));
}

TEST_F(VoteViews, TheCountdownEndsTheVoteOnItsLastTickAndNoLaterVote)
{
    RCVote& popup = openVote();
    Recorder stops(popup, RCVoteEvent::VOTE_STOP);
    publishForThirtySeconds();
    popup.close();
    ui.advanceClock(30s);
    EXPECT_EQ(stops.size(), 0);
    ui.advanceClock(1s);
    EXPECT_EQ(stops.size(), 1);
    EXPECT_EQ(popup.currView(), "editor");

    // Stopped by hand, or replaced by a vote from elsewhere, the old countdown is gone.
    popup.open();
    publishForThirtySeconds();
    popup.showResultView({.questionType = QUESTION_TYPE_YES, .optionNumber = 4});
    EXPECT_EQ(popup.height(), 310);
    ui.advanceClock(40s);
    EXPECT_EQ(stops.size(), 1);
}

// A busy machine holds the application's thread up for seconds at a time: the host's vote still ends when its time
// is up, and a pupil's bar shows the time that is really left.
TEST_F(VoteViews, TheCountdownsKeepToTheClockWhenTheMachineIsHeldUp)
{
    RCVote& popup = openVote();
    Recorder stops(popup, RCVoteEvent::VOTE_STOP);
    publishForThirtySeconds();
    popup.close();
    ui.advanceClock(5s);
    Clock::stall(20s);
    settle();
    ui.advanceClock(5s);
    EXPECT_EQ(stops.size(), 0);
    ui.advanceClock(1s);
    EXPECT_EQ(stops.size(), 1);

    openAMinutesBarForASecond();
    EXPECT_EQ(ui.texts("RCVoteStudent/seconds"), QStringList{"59"});
    Clock::stall(20s);
    EXPECT_EVENTUALLY(ui.texts("RCVoteStudent/seconds") == QStringList{"39"});
    ui.advanceClock(1s);
    EXPECT_EQ(ui.texts("RCVoteStudent/seconds"), QStringList{"38"});
}

// A computer that slept wakes with its clock and timers where they stood: the host's vote ends when its time is up
// all the same, and a pupil's bar shows the time that is really left.
TEST_F(VoteViews, TheCountdownsCountTheTimeTheComputerSlept)
{
    RCVote& popup = openVote();
    Recorder stops(popup, RCVoteEvent::VOTE_STOP);
    publishForThirtySeconds();
    popup.close();
    ui.advanceClock(5s);
    Sleep::pass(20s);
    ui.advanceClock(5s);
    EXPECT_EQ(stops.size(), 0);
    ui.advanceClock(1s);
    EXPECT_EQ(stops.size(), 1);

    openAMinutesBarForASecond();
    Sleep::pass(20s);
    ui.advanceClock(1s);
    EXPECT_EQ(ui.texts("RCVoteStudent/seconds"), QStringList{"38"});
}

// A computer that wakes after the vote's time finds its link gone, and the end cannot reach the class: the countdown
// ends the vote as soon as the link is back, rather than leave it running until the host thinks of it. So it does
// when the host's own stop found the link down: the vote runs on, and its time still ends it.
TEST_F(VoteViews, ACountdownWhoseEndCannotGoOutEndsTheVoteOnceItCan)
{
    RCVote& popup = openVote();
    bool linkUp = true;
    int stops = 0;
    popup.listen(RCVoteEvent::VOTE_STOP, &owner, [&] {
        if (!linkUp)
            return Reply::Veto;
        ++stops;
        return Reply::Pass;
    });
    for (const bool stoppedByHand : {false, true}) {
        SCOPED_TRACE(stoppedByHand ? "stopped by hand first" : "left to its time");
        stops = 0;
        publishForThirtySeconds();
        linkUp = false;
        if (stoppedByHand) {
            ui.advanceClock(5s);
            ui.tap("RCVote/stopButton");
            EXPECT_EQ(popup.currView(), "result") << "the stop went nowhere";
        }
        ui.advanceClock(40s);
        EXPECT_EQ(popup.currView(), "result") << "the vote still runs";
        linkUp = true;
        ui.advanceClock(1s);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(popup.currView(), "editor");
        ui.advanceClock(5s);
        EXPECT_EQ(stops, 1);
    }
}

// A teacher who finds that the question needs one more blank, or one less, keeps what she typed in the others, and
// so does one whose Tab and Space landed on a blank's delete button.
TEST_F(VoteViews, AFillCardKeepsItsTypedBlanksWhenOneIsAddedOrRemoved)
{
    RCVote& popup = openVote();
    Recorder published(popup, RCVoteEvent::VOTE_PUBLISH);
    RCVoteQuestion& fill = popup.editor()->card(QUESTION_TYPE_FILL);
    ui.type("RCVote/card2/option0/blank", "Paris");
    ui.type("RCVote/card2/option1/blank", "北京");
    ui.type("RCVote/card2/option2/blank", "Rome");

    ui.tap("RCVote/card2/addOption");
    EXPECT_EQ(fill.blanks(), (QStringList{"Paris", "北京", "Rome", ""}));
    EXPECT_EQ(ui.texts("RCVote/card2/option1/blank"), QStringList{"北京"});
    EXPECT_EQ(ui.texts("RCVote/card2/option3/blank"), QStringList{localized("voteFillPrompt")});

    ui.tap("RCVote/card2/option0/blank");
    ui.press(Qt::Key_Tab);
    ui.press(Qt::Key_Space);
    EXPECT_EQ(fill.blanks(), (QStringList{"北京", "Rome", ""}));
    EXPECT_EQ(ui.texts("RCVote/card2/option0/blank"), QStringList{"北京"});
    ui.press(Qt::Key_Tab);
    EXPECT_TRUE(ui.property("RCVote/card2/option0/blank", "activeFocus").toBool());
    ui.type("RCVote/card2/option2/blank", "Oslo");
    publish(QUESTION_TYPE_FILL);
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published.at(0).options, (QStringList{"北京", "Rome", "Oslo"}));
}

// The fill card stops at one blank and at six, and neither limit costs the teacher what she typed.
TEST_F(VoteViews, AFillCardStopsAtOneBlankAndAtSixAndKeepsWhatItHolds)
{
    RCVote& popup = openVote();
    RCVoteQuestion& fill = popup.editor()->card(QUESTION_TYPE_FILL);
    ui.type("RCVote/card2/option0/blank", "北京");
    fill.removeOption(2);
    fill.removeOption(1);
    ui.hover("RCVote/card2/option0");
    ui.tap("RCVote/card2/option0/deleteButton");
    EXPECT_EQ(fill.optionNumber(), 1);
    EXPECT_EQ(ui.texts("RCVote/card2/option0/blank"), QStringList{"北京"});

    for (int i = 0; i < 5; ++i)
        ui.tap("RCVote/card2/addOption");
    EXPECT_FALSE(ui.has("RCVote/card2/addOption"));
    fill.addOption();
    EXPECT_EQ(fill.blanks(), (QStringList{"北京", "", "", "", "", ""}));
}

// A publish that cannot go out leaves the cards as the host shaped them: the blanks typed, the options added and
// the time chosen are all still there to be published once the link is back.
TEST_F(VoteViews, APublishThatCannotGoOutKeepsTheCardsAsTheHostShapedThem)
{
    RCVote& popup = openVote();
    bool linkUp = false;
    QList<RCVoteQuestionPdu> sent;
    popup.listen(RCVoteEvent::VOTE_PUBLISH, &owner, [&](const RCVoteQuestionPdu& question) {
        if (!linkUp)
            return Reply::Veto;
        sent << question;
        return Reply::Pass;
    });
    ui.tap("RCVote/card2/addOption");
    ui.tap("RCVote/card0/addOption");
    for (int i = 0; i < 4; ++i)
        ui.type("RCVote/card2/option" + QString::number(i) + "/blank", QString("w%1").arg(i));
    ui.tap("RCVote/timeLimit_open");
    ui.tap("timeLimit_entry:2min");

    publish(QUESTION_TYPE_FILL);
    EXPECT_EQ(popup.currView(), "editor");
    EXPECT_FALSE(popup.countsDown());
    ASSERT_TRUE(popup.editor());
    EXPECT_EQ(popup.editor()->card(QUESTION_TYPE_FILL).blanks(), (QStringList{"w0", "w1", "w2", "w3"}));
    EXPECT_EQ(popup.editor()->card(QUESTION_TYPE_LETTER).optionNumber(), 5);
    EXPECT_EQ(ui.texts("RCVote/card2/option3/blank"), QStringList{"w3"});

    linkUp = true;
    publish(QUESTION_TYPE_FILL);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(std::tuple(sent[0].questionType, sent[0].optionNumber, sent[0].timeLimit, sent[0].options),
              std::tuple(QUESTION_TYPE_FILL, 4, 120, QStringList{"w0", "w1", "w2", "w3"}));
    EXPECT_EQ(popup.currView(), "result");
    EXPECT_TRUE(popup.countsDown());
}

// Between the classic frame's side panels a window of 1024 to some 1300 px leaves the bar 509 to 800 px, where the
// answers had no room beside the clock and the buttons and were drawn a few pixels wide or over the clock. They now
// take a row of their own, each whole and clear of the clock and the buttons; a bar with room keeps one row.
TEST_F(VoteViews, EveryAnswerOfTheBarStandsWholeAndClearOfItsClockAndButtons)
{
    ui.resizeWindow({1300, 700});
    const struct {
        int width;
        int type;
        int count;
        int timeLimit;
        bool twoRows;
    } cases[] = {{509, QUESTION_TYPE_LETTER, 6, 60, true}, {509, QUESTION_TYPE_FILL, 6, 60, true},
                 {575, QUESTION_TYPE_LISTEN, 2, 60, true}, {524, QUESTION_TYPE_LISTEN, 2, 0, true},
                 {509, QUESTION_TYPE_LETTER, 4, 0, true},  {575, QUESTION_TYPE_RIGHT, 2, 0, false},
                 {800, QUESTION_TYPE_NUMBER, 6, 60, true}, {1024, QUESTION_TYPE_LETTER, 4, 60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " px, card " << c.type);
        auto* bar = makeView<RCVoteStudent>(&owner, c.width, 125);
        bar->setQuestions({.questionType = c.type, .optionNumber = c.count, .timeLimit = c.timeLimit});
        bar->open();
        ui.advanceClock(1s);
        const QRectF whole = ui.bounds("RCVoteStudent");
        const QRectF clock = c.timeLimit > 0 ? ui.bounds("RCVoteStudent/clockBlock") : QRectF();
        const QRectF buttons = ui.bounds("RCVoteStudent/submitButton").united(ui.bounds("RCVoteStudent/abandonButton"));
        QRectF answers;
        for (int i = 0; i < c.count; ++i) {
            const bool fill = c.type == QUESTION_TYPE_FILL;
            const QString path = QString("RCVoteStudent/%1%2").arg(fill ? "blank" : "choice").arg(i);
            const QRectF answer = ui.bounds(path);
            SCOPED_TRACE(path.toStdString());
            EXPECT_TRUE(whole.contains(answer));
            EXPECT_FALSE(answer.intersects(clock));
            EXPECT_FALSE(answer.intersects(buttons));
            EXPECT_FALSE(answers.intersects(answer));
            if (!fill) {
                QFont type;
                type.setPixelSize(16);
                const QString label = ui.property(path, "text").toString();
                EXPECT_GE(answer.width(), QFontMetricsF(type).horizontalAdvance(label) + 20) << label.toStdString();
            }
            answers = answers.united(answer);
        }
        EXPECT_TRUE(whole.contains(buttons));
        if (c.timeLimit > 0) {
            EXPECT_TRUE(whole.contains(clock));
        }
        // Only a bar that has no room for one row takes two.
        EXPECT_EQ(answers.top() >= buttons.bottom(), c.twoRows);
        bar->close();
        ui.advanceClock(1s);
    }
}

// A pupil answers the bar that slid in with the keyboard, and goes on writing in the chat where she was: also when
// she began writing after the bar came, as when it came while she was in another window, and when Tab took her past
// the chat's button on the way to the bar.
TEST_F(VoteViews, TheKeysGoBackToTheChatWhenTheBarIsAnswered)
{
    ui.showQml(R"(Column {
        InputField { objectName: "chatInput"; width: 300; height: 30 }
        SkinnedButton { objectName: "send"; width: 60; height: 30 }
    })");
    auto* bar = makeView<RCVoteStudent>(&owner, 900, 125);
    bar->setQuestions({.questionType = QUESTION_TYPE_YES, .optionNumber = 2});
    bar->open();
    bar->setPosition({0, 300});
    ui.advanceClock(1s);
    ui.type("chatInput", "Half");
    const auto hasKeys = [this](const QString& path) { return ui.property(path, "activeFocus").toBool(); };
    ui.press(Qt::Key_Tab);
    ASSERT_TRUE(hasKeys("send"));
    for (int presses = 0; presses < 10 && !hasKeys("RCVoteStudent/submitButton"); ++presses)
        ui.press(Qt::Key_Tab);
    ASSERT_TRUE(hasKeys("RCVoteStudent/submitButton"));
    ui.press(Qt::Key_Space);
    ASSERT_FALSE(bar->isOpen());
    ui.typeText(" a line");
    EXPECT_EQ(ui.property("chatInput", "text").toString(), "Half a line");
}

// The bar comes up by itself when the host publishes: a pupil who is drawing where it comes up goes on drawing.
TEST_F(VoteViews, TheBarComingUpLeavesAStrokeBeneathItGoingOn)
{
    ui.resizeWindow({1300, 700});
    QQuickItem& board = ui.showQml(R"(GestureArea { objectName: "board"; width: 1300; height: 700 })");
    View& view = ui.show<View>();
    board.setParentItem(&view);
    QList<Gesture::Type> gestures;
    view.listen(GESTURE, &view, [&](const Gesture& gesture) { gestures.append(gesture.type); });
    auto* bar = makeView<RCVoteStudent>(&owner, 900, 125);
    bar->setQuestions({.questionType = QUESTION_TYPE_LETTER, .optionNumber = 4, .timeLimit = 60});
    bar->open();
    ui.advanceClock(1s);
    const QPointF under = ui.bounds("RCVoteStudent").center();
    bar->close();
    ui.advanceClock(1s);

    const auto at = [&](qreal dy) { return QPointF(under.x() / 1300, (under.y() + dy) / 700); };
    ui.touch("board", {{{1, Finger::Down, at(0)}}});
    bar->open();
    ui.advanceClock(1s);
    ASSERT_TRUE(ui.has("RCVoteStudent"));
    ui.touch("board", {{{1, Finger::Move, at(-60)}}, {{1, Finger::Move, at(-200)}}, {{1, Finger::Up, at(-200)}}});
    EXPECT_TRUE(gestures.contains(Gesture::Pan)) << gestures.size();
}

TEST_F(VoteViews, TheBarSendsItsAnswersOnceAndKeepsThemWhenNothingCouldGo)
{
    auto* bar = makeView<RCVoteStudent>(&owner, 900, 125);
    bar->setQuestions({.questionType = QUESTION_TYPE_FILL, .optionNumber = 3, .timeLimit = 60, .options = {"x"}});
    bar->open();
    ui.advanceClock(1s);
    EXPECT_EQ(ui.texts("RCVoteStudent/minutes") + ui.texts("RCVoteStudent/seconds"), (QStringList{"00", "59"}));
    ui.type("RCVoteStudent/blank0/input", " x");
    ui.type("RCVoteStudent/blank2/input", "y ");

    config().hostID = 2; // a teacher is in the class, beyond a link that is down
    bool linkUp = false;
    QList<QStringList> sent;
    bar->listen(RCVoteEvent::VOTE_SUBMIT, &owner, [&](const RCVoteQuestionPdu& answered) {
        if (!linkUp)
            return Reply::Veto;
        sent << answered.answers;
        return Reply::Pass;
    });
    ui.tap("RCVoteStudent/submitButton");
    EXPECT_EVENTUALLY(ui.shows(localized("SendFailedNetError")));
    EXPECT_TRUE(bar->isOpen());
    linkUp = true;
    ui.tap("RCVoteStudent/submitButton");
    EXPECT_EQ(sent, (QList<QStringList>{{"x", "", "y"}}));
    EXPECT_FALSE(bar->isOpen());

    // A yes/no bar answered with the second choice; at 00:00 it stays open.
    auto* yes = makeView<RCVoteStudent>(&owner);
    yes->setQuestions({.questionType = QUESTION_TYPE_YES, .optionNumber = 4, .timeLimit = 30});
    yes->open();
    ui.advanceClock(40s);
    EXPECT_EQ(ui.texts("RCVoteStudent/seconds"), QStringList{"00"});
    ui.tap("RCVoteStudent/choice1");
    yes->listen(RCVoteEvent::VOTE_SUBMIT, &owner, [&](const RCVoteQuestionPdu& answered) { sent << answered.answers; });
    ui.tap("RCVoteStudent/submitButton");
    EXPECT_EQ(sent.last(), (QStringList{"0", "1"}));
}

TEST_F(VoteViews, APeersCardIsBoundedAndItsAnswersMustBeNumbersOrTexts)
{
    EXPECT_EQ(fromPeer({.questionType = 0, .optionNumber = 1000000})->optionNumber, 6);
    EXPECT_FALSE(fromPeer({.questionType = 9, .optionNumber = 4}));
    EXPECT_EQ(optionLabels(QUESTION_TYPE_NUMBER, -5), QStringList{});

    config().userRole = "host";
    View& frame = ui.show<View>();
    FrameVotes votes(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });
    votes.showVoteNew({.questionType = QUESTION_TYPE_LETTER, .optionNumber = 2});
    ASSERT_TRUE(votes.vote());
    votes.receiveVoteSubmit({amf::Value(1), amf::Value(0)}, "Dora");
    votes.receiveVoteSubmit({amf::Value(amf::Object{}), amf::Value(1)}, "Emil");
    ui.advanceClock(1s);
    EXPECT_EQ(votes.vote()->result()->respondents(), 1);
    EXPECT_EQ(votes.vote()->result()->rowList().at(0).percentage, "100");
}

// The host counts an answer a second after it arrives: one that arrived for the vote just ended does not count in the
// next vote, where it would stand for the pupil's answer to that one.
TEST_F(VoteViews, AnAnswerCountsInTheVoteThatWasRunningWhenItArrived)
{
    config().userRole = "host";
    View& frame = ui.show<View>();
    FrameVotes votes(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });
    votes.showVoteNew({.questionType = QUESTION_TYPE_LETTER, .optionNumber = 2});
    votes.receiveVoteSubmit({amf::Value(1), amf::Value(0)}, "Dora", "user 5");
    ui.advanceClock(500ms);
    votes.showVoteNew({.questionType = QUESTION_TYPE_YES, .optionNumber = 4});
    ui.advanceClock(1s);
    EXPECT_EQ(votes.vote()->result()->respondents(), 0);

    votes.receiveVoteSubmit({amf::Value(0), amf::Value(1)}, "Dora", "user 5");
    ui.advanceClock(1s);
    EXPECT_EQ(votes.vote()->result()->respondents(), 1);
    EXPECT_EQ(votes.vote()->result()->rowList().at(1).percentage, "100");
}

// An answer names no vote, and one given to the card before can reach the host after he has published the next, as
// from a pupil whose line stalled. One whose shape cannot answer the running card (an entry for each option that the
// card offers, numbers on a choice card, texts on the fill card) counts nowhere: not in the host's results, nor in
// those of whoever keeps the class's answers to take the vote over.
TEST_F(VoteViews, AnAnswerThatCannotBeToTheRunningCardCountsNowhere)
{
    View& frame = ui.show<View>();
    const amf::Array letterB{amf::Value(0), amf::Value(1), amf::Value(0), amf::Value(0)};
    struct Case {
        RCVoteQuestionPdu card;
        amf::Array late;
        amf::Array fitting;
    };
    const Case cases[] = {
        {{.questionType = QUESTION_TYPE_YES, .optionNumber = 4}, letterB, {amf::Value(1), amf::Value(0)}},
        {{.questionType = QUESTION_TYPE_LETTER, .optionNumber = 3},
         letterB,
         {amf::Value(1), amf::Value(0), amf::Value(0)}},
        {{.questionType = QUESTION_TYPE_FILL, .optionNumber = 2, .options = {"1", "0"}},
         {amf::Value(1), amf::Value(0)},
         {amf::Value("1"), amf::Value("0")}},
        {{.questionType = QUESTION_TYPE_NUMBER, .optionNumber = 2},
         {amf::Value("x"), amf::Value("1")},
         {amf::Value(1), amf::Value(0)}},
    };
    for (const QString role : {"host", "assistant"}) {
        for (const Case& each : cases) {
            SCOPED_TRACE(role.toStdString() + " " + std::to_string(each.card.questionType));
            config().userRole = role;
            FrameVotes votes(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });
            votes.showVoteNew(each.card);
            votes.receiveVoteSubmit(each.late, "Dora");
            votes.receiveVoteSubmit(each.fitting, "Emil", "user 6");
            config().userRole = "host";
            votes.hostRoleGained();
            ui.advanceClock(1s);
            ASSERT_TRUE(votes.vote() && votes.vote()->result());
            EXPECT_EQ(votes.vote()->result()->respondents(), 1);
            EXPECT_EQ(votes.vote()->result()->rowList().at(0).percentage, "100");
            votes.closeAtLeaving();
            ui.advanceClock(1s);
        }
    }
}

} // namespace
} // namespace mirvala::test

namespace mirvala::test {
namespace {

TEST_F(VoteViews, TheFrameEndsWhatItsHostOpenedWhenTheRoleGoesOrTheHostLeaves)
{
    config().userRole = "host";
    View& frame = ui.show<View>();
    Recorder<NoBody> voteStops(frame, RCVoteEvent::VOTE_STOP);
    Recorder<NoBody> quizStops(frame, QuizEvent::QUIZ_EVENT_TERMINATE_POLL);
    FrameVotes votes(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });

    // An early answer makes the popup that the menu then shows, wired: its publish reaches the frame.
    votes.receiveVoteSubmit({amf::Value(1)}, "Dora");
    votes.startVote();
    Recorder published(frame, RCVoteEvent::VOTE_PUBLISH);
    publish(QUESTION_TYPE_YES);
    EXPECT_EQ(published.size(), 1);

    // The quiz entry shows the same popup again.
    votes.pollingButtonClickEventHandler();
    QuizMaker* first = votes.quiz();
    votes.pollingButtonClickEventHandler();
    EXPECT_EQ(votes.quiz(), first);

    votes.endAtLogout();
    EXPECT_EQ(std::tuple(voteStops.size(), quizStops.size()), std::tuple(1, 1));
    votes.hostRoleLost();
    EXPECT_EQ(std::tuple(voteStops.size(), quizStops.size()), std::tuple(2, 2));
    EXPECT_FALSE(votes.vote());
    EXPECT_FALSE(votes.quiz());
    votes.hostRoleLost();
    EXPECT_EQ(std::tuple(voteStops.size(), quizStops.size()), std::tuple(2, 2));

    // A participant's bar: a vote that a new host publishes over the running one takes its bar's place, and its stop
    // leaves no bar standing.
    config().userRole = "normal";
    votes.showVoteNew({.questionType = QUESTION_TYPE_LETTER, .optionNumber = 4});
    const QPointer older = votes.voteStudent();
    votes.showVoteNew({.questionType = QUESTION_TYPE_NUMBER, .optionNumber = 3});
    ui.advanceClock(1s);
    EXPECT_FALSE(older && older->isOpen());
    EXPECT_EQ(ui.count("RCVoteStudent"), 1);
    votes.hideVoteNew();
    ui.advanceClock(1s);
    EXPECT_EQ(ui.count("RCVoteStudent"), 0);

    // After a new link the running vote comes again and keeps its bar; another vote in its place means that the one
    // asked ended meanwhile, and its bar goes.
    votes.showVoteNew({.questionType = QUESTION_TYPE_LETTER, .optionNumber = 4});
    const QPointer asked = votes.voteStudent();
    votes.showVoteNew({.questionType = QUESTION_TYPE_LETTER, .optionNumber = 4});
    EXPECT_TRUE(asked && asked->isOpen());
    votes.showVoteNew({.questionType = QUESTION_TYPE_YES, .optionNumber = 2});
    ui.advanceClock(1s);
    EXPECT_FALSE(asked && asked->isOpen());
    EXPECT_EQ(ui.count("RCVoteStudent"), 1);
    config().userRole = "host";
}

TEST_F(VoteViews, AnEndedQuizTakesItsCommitPromptAlongAndTheNextIsAnsweredAfresh)
{
    config().userRole = "normal";
    View& frame = ui.show<View>();
    FrameVotes votes(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });
    QList<RCVotingPollRecordPdu> commits;
    frame.listen(QuizEvent::QUIZ_EVENT_COMMIT_POLL, &owner,
                 [&](const RCVotingPollRecordPdu& answered) { commits << answered; });
    const auto quizOf = [](const QString& title) {
        RCVotingPollRecordPdu record{.title = title + "split*Vote split*"};
        record.questions << RCVotingPollQuestionPdu{.type = Quiz::SINGLE_CHOICE, .title = "T", .options = {"a", "b"}};
        return record;
    };

    // The host ends the quiz while the pupil is asked to confirm: the question goes with the quiz.
    votes.showVotingPoll(quizOf("Week 3"));
    ui.advanceClock(1s);
    ui.tap("QuizMaker/question0/option1");
    ui.tap("QuizMaker/commitButton");
    ui.waitFor("QuizAlertWindow/confirmButton");
    votes.hideVotingPoll();
    EXPECT_FALSE(ui.has("QuizMaker"));
    EXPECT_FALSE(ui.has("QuizAlertWindow"));

    // The next quiz comes in the same popup, with nothing of the last one's prompt over or under it.
    votes.showVotingPoll(quizOf("Week 4"));
    ui.advanceClock(1s);
    ui.waitFor("QuizMaker/question0");
    EXPECT_FALSE(ui.has("QuizAlertWindow"));
    EXPECT_TRUE(commits.isEmpty());
    ui.tap("QuizMaker/question0/option0");
    ui.tap("QuizMaker/commitButton");
    ui.tap("QuizAlertWindow/confirmButton");
    ASSERT_EQ(commits.size(), 1);
    EXPECT_EQ(commits.at(0).title, "Week 4split*Vote split*");
    EXPECT_EQ(commits.at(0).questions.at(0).selections, (QList<qint32>{1, 0}));
    EXPECT_FALSE(ui.has("QuizMaker") || ui.has("QuizAlertWindow"));
    config().userRole = "host";
}

TEST_F(VoteViews, AFormerHostAnswersTheNextQuizFromARespondentsPopupAndKeepsWhatCouldNotGo)
{
    config().userRole = "host";
    View& frame = ui.show<View>();
    Recorder<NoBody> quizStops(frame, QuizEvent::QUIZ_EVENT_TERMINATE_POLL);
    FrameVotes votes(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });
    const RCVotingPollRecordPdu running = quizOfOneQuestion();

    // A host who came back gets the running quiz's results; it ends and he hands the class over.
    votes.showVotingPoll(running);
    ui.advanceClock(1s);
    ui.waitFor("QuizMaker/resultList");
    votes.hideVotingPoll();
    config().userRole = "normal";
    votes.hostRoleLost();

    // The next host's quiz reaches him as a respondent, who commits and cannot stop it.
    votes.showVotingPoll(running);
    ui.advanceClock(1s);
    ui.waitFor("QuizMaker/question0");
    EXPECT_TRUE(ui.has("QuizMaker/commitButton"));
    EXPECT_FALSE(ui.has("QuizMaker/publishButton"));
    ui.tap("QuizMaker/question0/option1");

    // With the link down nothing goes out, and the answers stay for another try.
    config().hostID = 2;
    bool linkUp = false;
    QList<RCVotingPollRecordPdu> commits;
    frame.listen(QuizEvent::QUIZ_EVENT_COMMIT_POLL, &owner, [&](const RCVotingPollRecordPdu& answered) {
        if (!linkUp)
            return Reply::Veto;
        commits << answered;
        return Reply::Pass;
    });
    ui.tap("QuizMaker/commitButton");
    ui.tap("QuizAlertWindow/confirmButton");
    EXPECT_EVENTUALLY(ui.shows(localized("SendFailedNetError"), "QuizAlertWindow"));
    ui.tap("QuizAlertWindow/confirmButton");
    EXPECT_TRUE(votes.quiz()->isOpen());
    EXPECT_TRUE(ui.property("QuizMaker/question0/option1", "selected").toBool());
    linkUp = true;
    ui.tap("QuizMaker/commitButton");
    ui.tap("QuizAlertWindow/confirmButton");
    ASSERT_EQ(commits.size(), 1);
    EXPECT_EQ(commits.at(0).questions.at(0).selections, (QList<qint32>{0, 1}));
    EXPECT_FALSE(votes.quiz()->isOpen());
    EXPECT_EQ(quizStops.size(), 0);
    config().userRole = "host";
}

// A user who takes the class over while a vote and a quiz run, as an assistant asked them or as an observer who was
// not, finds their results and ends them. The answers that the class gave to the vote before count, once each; those
// of an earlier vote do not.
TEST_F(VoteViews, WhoeverTakesTheClassOverCountsAndEndsTheRunningVoteAndQuiz)
{
    View& frame = ui.show<View>();
    const RCVotingPollRecordPdu running = quizOfOneQuestion();
    RCVotingPollRecordPdu committed = running;
    committed.questions[0].selections = {0, 1};

    for (const QString role : {"assistant", "invisible"}) {
        SCOPED_TRACE(role.toStdString());
        config().userRole = role;
        const bool asked = role == "assistant";
        Recorder<NoBody> voteStops(frame, RCVoteEvent::VOTE_STOP);
        Recorder<NoBody> quizStops(frame, QuizEvent::QUIZ_EVENT_TERMINATE_POLL);
        FrameVotes votes(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });
        votes.showVoteNew({.questionType = QUESTION_TYPE_YES, .optionNumber = 4});
        votes.receiveVoteSubmit({amf::Value(1), amf::Value(0)}, "Finn", "user 7");
        votes.hideVoteNew();
        votes.showVoteNew({.questionType = QUESTION_TYPE_LETTER, .optionNumber = 2});
        votes.showVotingPoll(running);
        // Dora answers twice, as after a restart: her latest is the one that counts.
        votes.receiveVoteSubmit({amf::Value(1), amf::Value(0)}, "Dora", "user 5");
        votes.receiveVoteSubmit({amf::Value(0), amf::Value(1)}, "Dora", "user 5");
        votes.receiveVoteSubmit({amf::Value(0), amf::Value(1)}, "Emil", "user 6");
        ui.advanceClock(1s);
        EXPECT_EQ(ui.count("RCVoteStudent"), asked ? 1 : 0);
        EXPECT_EQ(ui.has("QuizMaker/question0"), asked);
        EXPECT_FALSE(votes.vote());

        // The layout follows the role more than once.
        config().userRole = "host";
        votes.hostRoleGained();
        votes.hostRoleGained();
        ui.advanceClock(1s);
        EXPECT_EQ(ui.count("RCVoteStudent"), 0);
        ASSERT_TRUE(votes.vote() && votes.vote()->result());
        EXPECT_EQ(votes.vote()->result()->respondents(), 2);
        EXPECT_EQ(votes.vote()->result()->rowList().at(0).percentage, "0");
        EXPECT_EQ(votes.vote()->result()->rowList().at(1).percentage, "100");
        ui.waitFor("QuizMaker/resultList");
        EXPECT_FALSE(ui.has("QuizMaker/commitButton"));

        // What comes to her now counts with it.
        votes.receiveVoteSubmit({amf::Value(1), amf::Value(0)}, "Finn", "user 7");
        votes.receiveVotingPoll(committed, "Emil", "user 6");
        ui.advanceClock(1s);
        EXPECT_EQ(votes.vote()->result()->respondents(), 3);
        EXPECT_EVENTUALLY(ui.shows("T(1)", "QuizMaker"));

        // The quiz's popup stands over the vote's.
        ui.tap("QuizMaker/publishButton");
        ui.tap("RCVote/stopButton");
        EXPECT_EQ(std::tuple(voteStops.size(), quizStops.size()), std::tuple(1, 1));
        votes.closeAtLeaving();
        ui.advanceClock(1s);
    }
    config().userRole = "host";
}

// A classmate who sends the same vote her answer over and over takes the room of one answer on every other window:
// the answers of the rest of the class still count once the class is taken over.
TEST_F(VoteViews, AnAnswerSentOverAndOverKeepsNoOtherAnswerOutOfTheTakenOverVote)
{
    View& frame = ui.show<View>();
    config().userRole = "assistant";
    FrameVotes votes(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });
    votes.showVoteNew({.questionType = QUESTION_TYPE_LETTER, .optionNumber = 2});
    for (int again = 0; again < 6000; ++again)
        votes.receiveVoteSubmit({amf::Value(1), amf::Value(0)}, "Dora", "user 5");
    votes.receiveVoteSubmit({amf::Value(0), amf::Value(1)}, "Emil", "user 6");

    config().userRole = "host";
    votes.hostRoleGained();
    ASSERT_TRUE(votes.vote() && votes.vote()->result());
    EXPECT_EQ(votes.vote()->result()->respondents(), 2);
    EXPECT_EQ(votes.vote()->result()->rowList().at(1).percentage, "50");
    votes.closeAtLeaving();
    ui.advanceClock(1s);
}

// A host who hands the class over while a vote and a quiz run ends them, and his ends reach the new host after her
// role, before or after her quiz popup has come to its results: what came up for them on her window goes, nothing of
// them stays kept, and her menu opens a new vote and a new quiz.
TEST_F(VoteViews, WhatAHostEndsAsHeHandsTheClassOverLeavesNothingStandingForTheNewHost)
{
    config().confID = "200003";
    config().userID = "7312";
    config().beginTime = "2027-01-02 10:00:00";
    View& frame = ui.show<View>();
    const RCVotingPollRecordPdu running = quizOfOneQuestion();
    for (const Millis endsAfter : {Millis(0), Millis(2s)}) {
        SCOPED_TRACE(endsAfter.count());
        config().userRole = "assistant";
        FrameVotes votes(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });
        votes.showVoteNew({.questionType = QUESTION_TYPE_LETTER, .optionNumber = 4});
        votes.showVotingPoll(running);
        ui.advanceClock(1s);

        config().userRole = "host";
        votes.hostRoleGained();
        ui.waitFor("RCVote/stopButton");
        ui.advanceClock(endsAfter);
        votes.hideVoteNew();
        votes.hideVotingPoll();
        ui.advanceClock(2s);
        EXPECT_EVENTUALLY(!ui.has("RCVote") && !ui.has("QuizMaker"));
        EXPECT_FALSE(votes.voteOnStage() || votes.quizMakerOnStage());
        EXPECT_TRUE(LocalStore("running-quizzes").object("200003/7312").isEmpty());

        votes.startVote();
        ui.advanceClock(1s);
        EXPECT_TRUE(ui.has("RCVote/card0"));
        votes.pollingButtonClickEventHandler();
        ui.advanceClock(1s);
        ASSERT_TRUE(votes.quiz());
        EXPECT_EQ(votes.quiz()->currView(), QuizMaker::EDITOR_VIEW);
        EXPECT_TRUE(ui.has("QuizMaker/publishButton"));
        votes.closeAtLeaving();
        ui.advanceClock(1s);
    }
    config().confID.reset();
    config().userID.reset();
}

// A vote with a time whose host has gone stands at 00:00 in the pupils' bars once the time is up. Whoever takes the
// class over ends it when its time is up, as her own bar counted it, also when the computer's calendar was set while
// the vote ran.
TEST_F(VoteViews, ATimedVoteTakenOverEndsWhenItsTimeIsUp)
{
    View& frame = ui.show<View>();
    for (const Millis calendarStep : {Millis(0), Millis(-24h), Millis(24h)}) {
        SCOPED_TRACE(calendarStep.count());
        config().userRole = "assistant";
        Recorder<NoBody> voteStops(frame, RCVoteEvent::VOTE_STOP);
        FrameVotes votes(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });
        votes.showVoteNew({.questionType = QUESTION_TYPE_YES, .optionNumber = 4, .timeLimit = 60});
        ui.advanceClock(10s);
        Clock::stepCalendar(calendarStep);
        ui.advanceClock(10s);

        config().userRole = "host";
        votes.hostRoleGained();
        ui.advanceClock(39s);
        EXPECT_EQ(voteStops.size(), 0);
        EXPECT_TRUE(ui.has("RCVote/stopButton"));
        ui.advanceClock(2s);
        EXPECT_EQ(voteStops.size(), 1);
        EXPECT_TRUE(ui.has("RCVote/card0"));
        Clock::stepCalendar(-calendarStep);
        votes.closeAtLeaving();
    }
}

TEST_F(VoteViews, AHostWhoCameBackEndsTheRunningVoteAndQuizWhenHeHandsTheClassOver)
{
    config().userRole = "host";
    View& frame = ui.show<View>();
    Recorder<NoBody> voteStops(frame, RCVoteEvent::VOTE_STOP);
    Recorder<NoBody> quizStops(frame, QuizEvent::QUIZ_EVENT_TERMINATE_POLL);
    FrameVotes votes(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });
    const RCVotingPollRecordPdu running = quizOfOneQuestion();

    // Back in the class, he finds the running vote and quiz in their result views, neither opened from the menu.
    votes.showVoteNew({.questionType = QUESTION_TYPE_LETTER, .optionNumber = 4});
    votes.showVotingPoll(running);
    ui.advanceClock(1s);
    ui.waitFor("QuizMaker/resultList");

    // Nobody else holds their results: with the role, both end, for the pupils too, and leave his window.
    config().userRole = "normal";
    votes.hostRoleLost();
    EXPECT_EQ(std::tuple(voteStops.size(), quizStops.size()), std::tuple(1, 1));
    EXPECT_FALSE(votes.vote() || votes.quiz());
    EXPECT_FALSE(ui.has("QuizMaker") || ui.has("RCVote"));
    config().userRole = "host";
}

} // namespace
} // namespace mirvala::test

namespace mirvala::test {
namespace {

// The host's running vote is kept on disk at every answer, and a slow or busy disk takes a second or more for one
// file. The window counts on without waiting for it, and a host who comes back while the answers are still on their
// way finds them all.
TEST_F(VoteViews, TheHostsWindowCountsAnswersWithoutWaitingForASlowDisk)
{
    SlowDisk disk("running-votes.json");
    View& frame = showHostsFrame("200001", "7310", "2027-01-02 08:00:00");
    const auto area = [] { return FrameVotes::BarArea{0, 800, 600}; };
    const RCVoteQuestionPdu card{.questionType = QUESTION_TYPE_YES, .optionNumber = 4};

    {
        FrameVotes votes(frame, area);
        votes.showVoteNew(card);
        for (const QString pupil : {"5", "6", "7"})
            votes.receiveVoteSubmit({amf::Value(1), amf::Value(0)}, "Pupil " + pupil, "user " + pupil);
        ui.advanceClock(1s);
        EXPECT_EQ(votes.vote()->result()->respondents(), 3);
    }
    EXPECT_EQ(disk.writtenByTheWindow(), 0);

    FrameVotes back(frame, area);
    back.showVoteNew(card);
    EXPECT_EQ(back.vote()->result()->respondents(), 3);
    EXPECT_EQ(disk.writtenByTheWindow(), 0);

    disk.free();
    EXPECT_EQ(LocalStore("running-votes").object("200001/7310").value("answers").toArray().size(), 3);
}

// The end of a timed vote is kept as a calendar time, and a time service or a hand may set the computer's calendar
// back while the host is away: the vote he comes back to still ends within its own time, not a day later.
TEST_F(VoteViews, AHostWhoComesBackAfterTheCalendarWasSetBackEndsTheVoteWithinItsTime)
{
    View& frame = showHostsFrame("200002", "7311", "2027-01-02 09:00:00");
    Recorder published(frame, RCVoteEvent::VOTE_PUBLISH);
    Recorder stops(frame, RCVoteEvent::VOTE_STOP);
    const auto area = [] { return FrameVotes::BarArea{0, 800, 600}; };
    {
        FrameVotes votes(frame, area);
        votes.startVote();
        publishForThirtySeconds();
        ASSERT_EQ(published.size(), 1);
    }
    finishSaving();

    Clock::stepCalendar(-24h);
    FrameVotes back(frame, area);
    back.showVoteNew(published.at(0));
    ui.advanceClock(29s);
    EXPECT_EQ(stops.size(), 0);
    ui.advanceClock(3s);
    EXPECT_EQ(stops.size(), 1);
    Clock::stepCalendar(24h);
}

} // namespace
} // namespace mirvala::test

namespace mirvala::test {
namespace {

// Answers are counted a second after they arrive, and a host's program may end within that second: a pupil's bar or
// quiz has closed by then, and she does not send again. What has reached the host is kept at once, so that he finds it
// on coming back.
TEST_F(VoteViews, AnAnswerThatReachedTheHostJustBeforeHisProgramEndedIsFoundOnHisReturn)
{
    View& frame = showHostsFrame("200004", "7313", "2027-01-02 11:00:00");
    const auto area = [] { return FrameVotes::BarArea{0, 800, 600}; };
    const RCVoteQuestionPdu card{.questionType = QUESTION_TYPE_LETTER, .optionNumber = 2};
    const RCVotingPollRecordPdu running = quizOfOneQuestion();
    RCVotingPollRecordPdu committed = running;
    committed.questions[0].selections = {0, 1};
    {
        FrameVotes votes(frame, area);
        votes.showVoteNew(card);
        votes.showVotingPoll(running);
        ui.advanceClock(1s);
        votes.receiveVoteSubmit({amf::Value(1), amf::Value(0)}, "Dora", "user 5");
        votes.receiveVotingPoll(committed, "Dora", "user 5");
        ui.advanceClock(1s);
        votes.receiveVoteSubmit({amf::Value(0), amf::Value(1)}, "Emil", "user 6");
        votes.receiveVotingPoll(committed, "Emil", "user 6");
        ui.advanceClock(200ms);
    }
    finishSaving();

    FrameVotes back(frame, area);
    back.showVoteNew(card);
    back.showVotingPoll(running);
    ui.advanceClock(1s);
    ASSERT_TRUE(back.vote() && back.vote()->result() && back.quiz());
    EXPECT_EQ(back.vote()->result()->respondents(), 2);
    EXPECT_EQ(back.quiz()->hostRecord().answerAuthorNumber, 2);
    back.closeAtLeaving();
    config().confID.reset();
    config().userID.reset();
}

// A host who comes back to his quiz shows it a second later, and a commit can reach him in that second. It is kept at
// once as any other, so that a program that ends again in that second finds it on its next return; and it counts and
// is kept once, though the quiz that the popup fills in comes from what was kept.
TEST_F(VoteViews, ACommitThatReachesAReturningHostBeforeHisQuizShowsIsKeptAtOnceAndOnce)
{
    View& frame = showHostsFrame("200005", "7314", "2027-01-02 12:00:00");
    const auto area = [] { return FrameVotes::BarArea{0, 800, 600}; };
    const RCVotingPollRecordPdu running = quizOfOneQuestion();
    RCVotingPollRecordPdu committed = running;
    committed.questions[0].selections = {0, 1};
    const auto keptCommits = [] {
        finishSaving();
        return LocalStore("running-quizzes").object("200005/7314").value("answers").toArray().size();
    };
    {
        FrameVotes votes(frame, area);
        votes.showVotingPoll(running);
        ui.advanceClock(1s);
        votes.receiveVotingPoll(committed, "Dora", "user 5");
        ui.advanceClock(1s);
    }
    {
        FrameVotes back(frame, area);
        back.showVotingPoll(running);
        ui.advanceClock(200ms);
        back.receiveVotingPoll(committed, "Emil", "user 6");
        ui.advanceClock(300ms);
    }
    EXPECT_EQ(keptCommits(), 2) << "kept before the quiz showed";

    FrameVotes again(frame, area);
    again.showVotingPoll(running);
    ui.advanceClock(200ms);
    again.receiveVotingPoll(committed, "Finn", "user 7");
    ui.advanceClock(2s);
    ASSERT_TRUE(again.quiz());
    EXPECT_EQ(again.quiz()->hostRecord().answerAuthorNumber, 3);
    EXPECT_EQ(keptCommits(), 3);
    again.closeAtLeaving();
    config().confID.reset();
    config().userID.reset();
}

// The quiz that a user takes over shows a second after the class passed to her, and so does the quiz of a host who
// comes back to it with nothing of it kept. A commit that reaches her in that second is kept at once all the same, and
// each commit counts a second after it came, though the popup fills in what was kept of the quiz before that.
TEST_F(VoteViews, ACommitThatReachesANewHostBeforeHerQuizShowsIsKeptAtOnceAndCountedInItsTurn)
{
    View& frame = showHostsFrame("200006", "7315", "2027-01-02 13:00:00");
    const auto area = [] { return FrameVotes::BarArea{0, 800, 600}; };
    const RCVotingPollRecordPdu running = quizOfOneQuestion();
    RCVotingPollRecordPdu committed = running;
    committed.questions[0].selections = {0, 1};
    {
        config().userRole = "assistant";
        FrameVotes votes(frame, area);
        votes.showVotingPoll(running);
        ui.advanceClock(1s);
        config().userRole = "host";
        votes.hostRoleGained();
        ui.advanceClock(200ms);
        votes.receiveVotingPoll(committed, "Emil", "user 6");
        ui.advanceClock(300ms);
    }
    finishSaving();

    FrameVotes back(frame, area);
    back.showVotingPoll(running);
    ui.advanceClock(200ms);
    back.receiveVotingPoll(committed, "Finn", "user 7");
    ui.advanceClock(900ms);
    ASSERT_TRUE(back.quiz());
    EXPECT_EQ(back.quiz()->hostRecord().answerAuthorNumber, 1) << "Emil's, taken back as the quiz shows";
    ui.advanceClock(200ms);
    EXPECT_EQ(back.quiz()->hostRecord().answerAuthorNumber, 2) << "Finn's, a second after it came";
    back.closeAtLeaving();
    config().confID.reset();
    config().userID.reset();
}

// The row of the running quiz can reach a host who came back to it twice, as when his link drops again at once, and
// each notice fills the popup in with what is kept. A guest's commit names nobody whose earlier one it would replace:
// one that came between the two fills counts once.
TEST_F(VoteViews, AGuestsCommitCountsOnceWhenTheRunningQuizReachesItsHostTwice)
{
    View& frame = showHostsFrame("200007", "7316", "2027-01-02 14:00:00");
    const RCVotingPollRecordPdu running = quizOfOneQuestion();
    RCVotingPollRecordPdu committed = running;
    committed.questions[0].selections = {0, 1};
    FrameVotes back(frame, [] { return FrameVotes::BarArea{0, 800, 600}; });
    back.showVotingPoll(running);
    ui.advanceClock(500ms);
    back.showVotingPoll(running);
    ui.advanceClock(600ms);
    back.receiveVotingPoll(committed, "Dora", "");
    ui.advanceClock(2s);
    ASSERT_TRUE(back.quiz());
    EXPECT_EQ(back.quiz()->hostRecord().answerAuthorNumber, 1);
    finishSaving();
    EXPECT_EQ(LocalStore("running-quizzes").object("200007/7316").value("answers").toArray().size(), 1);
    back.closeAtLeaving();
    config().confID.reset();
    config().userID.reset();
}

} // namespace
} // namespace mirvala::test
