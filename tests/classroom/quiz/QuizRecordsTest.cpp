// The host's tally and the quiz sheet of a workbook, with LibreOffice Calc as the other program.
#include "classroom/quiz/poll/QuizRecords.h"
#include "classroom/quiz/poll/QuizEditorList.h"
#include "runtime/Texts.h"
#include "support/LibreOffice.h"
#include "support/Testing.h"
#include "workbook/WorkbookBytes.h"
#include "workbook/WorkbookError.h"
#include "workbook/WorkbookFile.h"

#include <functional>

namespace mirvala::test {
namespace {

using namespace Quiz;

RCVotingPollRecordPdu published()
{
    RCVotingPollRecordPdu record{.title = joinTitle("Week 3", "Class test", "Good luck")};
    record.questions << RCVotingPollQuestionPdu{
        .index = 0, .type = SINGLE_CHOICE, .title = "T", .options = {"a", "b", "c", "d"}};
    record.questions << RCVotingPollQuestionPdu{.index = 1, .type = ESSAY, .title = "What is f(x)?"};
    return record;
}

RCVotingPollRecordPdu answer(const RCVotingPollRecordPdu& quiz, QList<qint32> choice, QStringList essay)
{
    RCVotingPollRecordPdu committed = quiz;
    committed.questions[0].selections = choice;
    committed.questions[1].responses = essay;
    return committed;
}

/// The type markers of the language in use, as a sheet writes them before a question.
struct Markers {
    QString single = "(" + localized("QuizSingleChoice") + ")";
    QString multiple = "(" + localized("QuizMultiChoices") + ")";
    QString essay = "(" + localized("QuizEssayQuestion") + ")";
};

/// Runs `check` in English and in Chinese with that language's markers, and leaves the texts English.
void inEachLanguage(const std::function<void(const Markers&)>& check)
{
    for (const char* language : {"en_US", "zh_CN"}) {
        setTextLocale(language);
        SCOPED_TRACE(language);
        check(Markers{});
    }
    setTextLocale("en_US");
}

/// The sheet read back holds the quiz's questions, each with its type, title and options.
void expectTheQuestionsOf(const RCVotingPollRecordPdu& quiz, const ImportedQuiz& back)
{
    ASSERT_EQ(back.record.questions.size(), quiz.questions.size());
    for (int q = 0; q < quiz.questions.size(); ++q) {
        EXPECT_EQ(back.record.questions[q].question.type, quiz.questions[q].type);
        EXPECT_EQ(back.record.questions[q].question.title, quiz.questions[q].title);
        EXPECT_EQ(back.record.questions[q].question.options, quiz.questions[q].options);
    }
}

/// A workbook of one sheet whose column A holds `rows` from row `top` down, as a teacher types one.
QByteArray sheetOf(const QStringList& rows, int top = 1)
{
    WorkbookFile file;
    Sheet& sheet = file.sheets.emplace_back();
    sheet.resize(int(rows.size()) + top, 3);
    for (int r = 0; r < rows.size(); ++r)
        sheet.setText(top + r, 0, rows[r]);
    return file.saveToByteArray();
}

QStringList titlesOf(const ImportedQuiz& quiz)
{
    QStringList titles;
    for (const HostQuestion& h : quiz.record.questions)
        titles << h.question.title;
    return titles;
}

TEST(QuizTally, CountsEachRespondentOnceAndEachChoiceAsZeroOrOne)
{
    const RCVotingPollRecordPdu quiz = published();
    HostRecord host = HostRecord::from(quiz);
    ASSERT_TRUE(sumCommit(host, answer(quiz, {0, 1, 0, 0}, {"yes"}), "P"));
    EXPECT_EQ(host.questions[0].question.title, "T(1)");
    EXPECT_EQ(host.questions[0].tallies[1], (QuizOptionTally{1, "P", 1}));
    EXPECT_EQ(host.questions[0].tallies[0], (QuizOptionTally{0, "", 1}));

    // A peer that sends 1000, or more values than options, still counts once, within the options.
    ASSERT_TRUE(sumCommit(host, answer(quiz, {0, 1000, 0, 0, 1, 1}, {}), "Q"));
    EXPECT_EQ(host.questions[0].tallies[1], (QuizOptionTally{2, "P,Q", 2}));
    EXPECT_EQ(host.questions[0].tallies.size(), 4);
    EXPECT_EQ(host.questions[1].question.responses, (QStringList{"P：yes", "Q："}));

    // Another quiz, or one question fewer, changes nothing; an untouched question keeps its tallies.
    RCVotingPollRecordPdu other = answer(quiz, {1, 0, 0, 0}, {});
    other.title = "other";
    EXPECT_FALSE(sumCommit(host, other, "R"));
    RCVotingPollRecordPdu shorter = quiz;
    shorter.questions.removeLast();
    EXPECT_FALSE(sumCommit(host, shorter, "R"));
    ASSERT_TRUE(sumCommit(host, answer(quiz, {}, {}), "R"));
    EXPECT_EQ(host.questions[0].tallies[1], (QuizOptionTally{2, "P,Q", 2}));
    EXPECT_EQ(host.questions[1].question.title, "What is f(x)?(3)");
    for (int n = 4; n <= 10; ++n)
        sumCommit(host, answer(quiz, {}, {}), "S");
    EXPECT_EQ(host.questions[0].question.title, "T(10)");

    EXPECT_EQ(shareText(1, 6), "16.67");
    EXPECT_EQ(shareText(1, 7), "14.29");
    EXPECT_EQ(shareText(2, 3), "66.67");
    EXPECT_EQ(shareText(3, 3), "100");
    EXPECT_EQ(shareText(1, 0), "0");
}

TEST(QuizTally, SeveralOptionsOfASingleChoiceQuestionCountForNone)
{
    RCVotingPollRecordPdu quiz = published();
    quiz.questions << RCVotingPollQuestionPdu{
        .index = 2, .type = MULTI_CHOICE, .title = "M", .options = {"a", "b", "c"}};
    const auto committed = [&](QList<qint32> single, QList<qint32> multiple, QStringList essay) {
        RCVotingPollRecordPdu record = answer(quiz, single, essay);
        record.questions[2].selections = multiple;
        return record;
    };
    HostRecord host = HostRecord::from(quiz);
    ASSERT_TRUE(sumCommit(host, committed({0, 1, 0, 0}, {0, 0, 1}, {}), "P"));
    // Several ticks of a single choice count as an untouched question; her other answers count as they are.
    ASSERT_TRUE(sumCommit(host, committed({1, 1, 1, 1}, {1, 1, 0}, {"mine"}), "Q"));
    // One tick and a value past the options is one choice.
    ASSERT_TRUE(sumCommit(host, committed({1, 0, 0, 0, 1}, {}, {}), "R"));

    EXPECT_EQ(host.questions[0].question.title, "T(3)");
    EXPECT_EQ(host.questions[0].tallies[0], (QuizOptionTally{1, "R", 3}));
    EXPECT_EQ(host.questions[0].tallies[1], (QuizOptionTally{1, "P", 3}));
    EXPECT_EQ(host.questions[0].tallies[2], (QuizOptionTally{0, "", 3}));
    EXPECT_EQ(host.questions[1].question.responses, (QStringList{"P：", "Q：mine", "R："}));
    EXPECT_EQ(host.questions[2].tallies[0], (QuizOptionTally{1, "Q", 2}));
    EXPECT_EQ(host.questions[2].tallies[1], (QuizOptionTally{1, "Q", 2}));
    EXPECT_EQ(host.questions[2].tallies[2], (QuizOptionTally{1, "P", 2}));
}

TEST(QuizTally, TakesARespondentsNewRecordInPlaceOfHerEarlierOne)
{
    const RCVotingPollRecordPdu quiz = published();
    HostRecord host = HostRecord::from(quiz);
    sumCommit(host, answer(quiz, {0, 1, 0, 0}, {"first"}), "Ann", "user 7");
    sumCommit(host, answer(quiz, {0, 1, 0, 0}, {"mine"}), "Ann", "user 8");
    sumCommit(host, answer(quiz, {1, 0, 0, 0}, {}), "Ben");
    ASSERT_TRUE(sumCommit(host, answer(quiz, {0, 0, 1, 0}, {"second"}), "Ann B.", "user 7"));

    EXPECT_EQ(host.answerAuthorNumber, 3);
    EXPECT_EQ(host.questions[0].question.title, "T(3)");
    EXPECT_EQ(host.questions[0].tallies[0], (QuizOptionTally{1, "Ben", 3}));
    EXPECT_EQ(host.questions[0].tallies[1], (QuizOptionTally{1, "Ann", 3}));
    EXPECT_EQ(host.questions[0].tallies[2], (QuizOptionTally{1, "Ann B.", 3}));
    EXPECT_EQ(host.questions[1].question.responses, (QStringList{"Ann B.：second", "Ann：mine", "Ben："}));
    // Without a respondent nothing tells two records apart.
    sumCommit(host, answer(quiz, {1, 0, 0, 0}, {}), "Ben");
    EXPECT_EQ(host.questions[0].question.title, "T(4)");
}

TEST(QuizEditor, HandsOverTitledQuestionsWithTheirFilledOptions)
{
    QList<RCVotingPollQuestionPdu> questions{{.type = SINGLE_CHOICE, .options = {"x", "y"}},
                                             {.type = SINGLE_CHOICE, .title = "A and B", .options = {"A", "", "B", ""}},
                                             {.type = MULTI_CHOICE, .title = "one", .options = {"only"}},
                                             {.type = ESSAY, .title = "essay"}};
    QuizEditorList list;
    list.setData(&questions);
    auto kept = list.data();
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(std::tuple(kept[0].index, kept[0].options), std::tuple(0, QStringList{"A", "B"}));
    EXPECT_FALSE(list.optionNumberEnough());
    list.removeQuestion(2);
    EXPECT_EQ(list.data().size(), 2);
    EXPECT_TRUE(list.optionNumberEnough());

    // Two options show four fields; taking one field off keeps both, typing into the fourth leaves a gap.
    list.setData(&questions);
    questions[1].options = {"A", "B"};
    list.updateList();
    EXPECT_EQ(list.fieldCount(1), 4);
    list.decOpt(1);
    EXPECT_EQ(questions[1].options, (QStringList{"A", "B"}));
    list.incOpt(1);
    list.setOption(1, 3, "D");
    EXPECT_EQ(questions[1].options, (QStringList{"A", "B", "", "D"}));
    EXPECT_EQ(list.data()[0].options, (QStringList{"A", "B", "D"}));
    for (int i = 0; i < 10; ++i)
        list.incOpt(1);
    EXPECT_EQ(list.fieldCount(1), QuizEditorList::MAX_OPTION_COUNT);
}

TEST(QuizSheet, ComesBackWholeThroughAnExportAndAnImport)
{
    setTextLocale("en_US");
    const RCVotingPollRecordPdu quiz = published();
    HostRecord host = HostRecord::from(quiz);
    sumCommit(host, answer(quiz, {0, 1, 0, 0}, {"yes"}), "Ann");
    sumCommit(host, answer(quiz, {0, 1, 0, 0}, {"no"}), "Ben");
    sumCommit(host, answer(quiz, {1, 0, 0, 0}, {}), "Cid");

    const ImportedQuiz back = importSheet(exportSheet(host, true), true);
    ASSERT_EQ(back.record.questions.size(), 2);
    const HostQuestion& choice = back.record.questions[0];
    EXPECT_EQ(choice.question.title, "T(3)");
    EXPECT_EQ(choice.question.options, quiz.questions[0].options);
    EXPECT_EQ(choice.tallies[1], (QuizOptionTally{2, "Ann,Ben", 3}));
    EXPECT_EQ(choice.tallies[2], (QuizOptionTally{0, "", 3}));
    // The question's own "(" stays: only the count that the tally added is cut.
    EXPECT_EQ(back.record.questions[1].question.title, "What is f(x)?(3)");
    EXPECT_EQ(back.record.questions[1].question.responses, (QStringList{"Ann：yes", "Ben：no", "Cid："}));

    WorkbookFile file;
    file.loadFromByteArray(exportSheet(host, true));
    EXPECT_EQ(file.sheets.front().getCell(3, 1).toString(), "2(66.67%)");
    EXPECT_EQ(file.sheets.front().getCell(2, 1).toString(), "1(33.33%)");
    // A count is a number that a spreadsheet can add up, not a text that looks like one.
    for (const int questionRow : {1, 6}) {
        const CellValue count = file.sheets.front().getCell(questionRow, 1).value();
        EXPECT_TRUE(count.as<double>() && *count.as<double>() == 3) << "row " << questionRow;
    }

    // Unpublished, the editor's questions alone; junk is refused whole.
    const ImportedQuiz draft = importSheet(exportSheet(HostRecord::from(quiz), false), false);
    EXPECT_EQ(draft.record.questions[1].question.title, "What is f(x)?");
    EXPECT_TRUE(draft.record.questions[1].question.responses.isEmpty());
    EXPECT_THROW(importSheet("not a workbook at all", false), WorkbookError);
}

TEST(QuizSheet, ATitleThatNamesAnotherTypeKeepsItsOwnTypeAndWholeTitle)
{
    // A lesson on writing quizzes: the row's type comes first, the types that its title names come after it.
    inEachLanguage([](const Markers& m) {
        const auto& [single, multiple, essay] = m;
        RCVotingPollRecordPdu quiz;
        quiz.questions << RCVotingPollQuestionPdu{.type = ESSAY, .title = "Compare " + single + " with " + multiple};
        quiz.questions << RCVotingPollQuestionPdu{
            .index = 1, .type = MULTI_CHOICE, .title = "Which are not " + essay + "?", .options = {"x", "y"}};
        quiz.questions << RCVotingPollQuestionPdu{
            .index = 2, .type = SINGLE_CHOICE, .title = multiple + " or " + essay, .options = {"a"}};

        for (const bool results : {false, true}) {
            SCOPED_TRACE(results);
            const ImportedQuiz back = importSheet(exportSheet(HostRecord::from(quiz), results), results);
            expectTheQuestionsOf(quiz, back);
        }
    });
}

TEST(QuizSheet, AnAnswerOrOptionThatNamesATypeStaysWithItsQuestion)
{
    // What pupils wrote and options that mention a type in passing are no question rows; rows numbered by hand in
    // front of their type still are.
    inEachLanguage([](const Markers& m) {
        const auto& [single, multiple, essay] = m;
        RCVotingPollRecordPdu quiz = published();
        quiz.questions[0].options = {"Mostly " + essay + " ones", "None", "c", "d"};
        HostRecord host = HostRecord::from(quiz);
        sumCommit(host, answer(quiz, {1, 0, 0, 0}, {"I think " + single + " is easier"}), "Ann");
        sumCommit(host, answer(quiz, {0, 1, 0, 0}, {essay + "Q1:x"}), "Ben");
        sumCommit(host, answer(quiz, {0, 0, 1, 0}, {single + " or " + essay}), "1003");

        for (const bool results : {false, true}) {
            SCOPED_TRACE(results);
            const ImportedQuiz back = importSheet(exportSheet(host, results), results);
            ASSERT_EQ(back.record.questions.size(), 2);
            EXPECT_EQ(back.record.questions[0].question.options, quiz.questions[0].options);
            EXPECT_EQ(back.record.questions[1].question.type, ESSAY);
            if (results) {
                EXPECT_EQ(back.record.questions[1].question.responses, host.questions[1].question.responses);
            }
        }

        const QStringList rows{
            "1. " + single + " First",       "a", "b", "2) " + essay + "Second", "Q3 " + essay + "Third",
            "Part B " + single + "Q4:Fourth"};
        const ImportedQuiz read = importSheet(sheetOf(rows), false);
        ASSERT_EQ(read.record.questions.size(), 4);
        EXPECT_EQ(read.record.questions[0].question.options, (QStringList{"a", "b"}));
        EXPECT_EQ(read.record.questions[2].question.type, ESSAY);
        EXPECT_EQ(read.record.questions[3].question.title, "Fourth");
    });
}

TEST(QuizSheet, AResultsSheetKeepsEveryOptionAndItsTallyWhateverTheOptionSays)
{
    // The tally beside an option keeps it an option, even where its text reads like a question row.
    inEachLanguage([](const Markers& m) {
        const auto& [single, multiple, essay] = m;
        RCVotingPollRecordPdu quiz = published();
        quiz.questions[0].options = {essay, "2 " + single, "Part B " + single + "Q4:x", "d"};
        HostRecord host = HostRecord::from(quiz);
        sumCommit(host, answer(quiz, {1, 1, 0, 0}, {"x"}), "Ann");
        sumCommit(host, answer(quiz, {0, 1, 0, 0}, {"y"}), "Ben");
        const ImportedQuiz back = importSheet(exportSheet(host, true), true);
        ASSERT_EQ(back.record.questions.size(), 2);
        EXPECT_EQ(back.record.questions[0].question.options, quiz.questions[0].options);
        EXPECT_EQ(back.record.questions[0].tallies, host.questions[0].tallies);
        EXPECT_EQ(back.record.questions[1].question.responses, host.questions[1].question.responses);
    });
}

TEST(QuizSheet, ADraftsOptionThatBeginsWithATypeStaysAnOptionAndKeepsThoseAfterIt)
{
    // A draft's sheet has no tallies to tell its options by; the question rows it writes carry their number and
    // count, and an option that opens with a type's own words is still one of them.
    inEachLanguage([](const Markers& m) {
        const auto& [single, multiple, essay] = m;
        RCVotingPollRecordPdu quiz;
        quiz.questions << RCVotingPollQuestionPdu{
            .type = SINGLE_CHOICE, .title = "Which kind?", .options = {essay + " long answers", single, "neither"}};
        quiz.questions << RCVotingPollQuestionPdu{
            .index = 1, .type = MULTI_CHOICE, .title = "Pick", .options = {"a", multiple + "b", "c"}};
        quiz.questions << RCVotingPollQuestionPdu{.index = 2, .type = ESSAY, .title = "Why?"};

        const ImportedQuiz back = importSheet(exportSheet(HostRecord::from(quiz), false), false);
        expectTheQuestionsOf(quiz, back);
        EXPECT_EQ(back.skippedRows, 0);

        // A question that the teacher adds by hand below a choice question of the export, numbered and without its
        // count, is still one, also with a blank before its number.
        RCVotingPollRecordPdu choices = quiz;
        choices.questions.removeLast();
        for (const QString& typed : {single + "Q3:Added", single + " Q3:Added"}) {
            SCOPED_TRACE(typed.toStdString());
            WorkbookFile file;
            file.loadFromByteArray(exportSheet(HostRecord::from(choices), false));
            Sheet& sheet = file.sheets.front();
            const int added = sheet.rows();
            sheet.resize(added + 2, 3);
            sheet.setText(added, 0, typed);
            sheet.setText(added + 1, 0, "yes");
            const ImportedQuiz edited = importSheet(file.saveToByteArray(), false);
            ASSERT_EQ(edited.record.questions.size(), 3);
            EXPECT_EQ(edited.record.questions[1].question.options, choices.questions[1].options);
            EXPECT_EQ(edited.record.questions[2].question.title, "Added");
            EXPECT_EQ(edited.record.questions[2].question.options, (QStringList{"yes"}));
        }
    });
}

TEST(QuizSheet, AQuestionRowNumberedByHandKeepsItsWholeTitle)
{
    // Rows deleted, moved or typed in another program keep the numbers they had, or have none.
    const QStringList written{"(Single choice)Q1:First",  "(Single choice)Q3:Second",    "(Single choice)Q10:Third",
                              "(Single choice)Q2:Fourth", "(Essay)Q12：Fifth",           "(Multiple choice)Sixth",
                              "(Essay)Q7 Seventh",        "(Single choice)Q8:Q9:Eighth", "(Essay)Q9Ninth"};
    const QStringList titles{"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Q9:Eighth", "Ninth"};

    setTextLocale("en_US");
    for (const bool results : {false, true}) {
        SCOPED_TRACE(results);
        EXPECT_EQ(titlesOf(importSheet(sheetOf(written), results)), titles);
    }
}

TEST(QuizSheet, ARowNumberedByHandTheWayATeacherWritesItIsAQuestionInEitherLanguage)
{
    // Numbers in words or numerals before the type; words of an option's own before it keep it an option.
    inEachLanguage([](const Markers& m) {
        const auto& [single, multi, essay] = m;
        const QStringList rows{"第1题 " + single + "First",
                               "Quite " + essay + " hard",
                               "一些" + single,
                               "二、" + multi + "Second",
                               "a",
                               "Question 3 " + essay + "Third",
                               "Question " + single + " mark",
                               "No. 4 " + single + "Fourth",
                               "b"};
        const ImportedQuiz read = importSheet(sheetOf(rows), false);
        ASSERT_EQ(titlesOf(read), (QStringList{"First", "Second", "Third", "Fourth"}));
        EXPECT_EQ(read.record.questions[0].question.options, (QStringList{rows[1], rows[2]}));
        EXPECT_EQ(read.record.questions[1].question.type, MULTI_CHOICE);
        EXPECT_EQ(read.record.questions[1].question.options, (QStringList{"a"}));
        EXPECT_EQ(read.record.questions[2].question.type, ESSAY);
        EXPECT_EQ(read.record.questions[3].question.options, (QStringList{"b"}));
    });
}

TEST(QuizSheet, ASheetTypedWithoutItsHeaderRowKeepsItsFirstQuestion)
{
    setTextLocale("en_US");
    for (const bool header : {false, true}) {
        SCOPED_TRACE(header);
        WorkbookFile file;
        Sheet& sheet = file.sheets.emplace_back();
        const QStringList rows{"(Single choice)Q1:First", "a", "b", "(Essay)Q2:Second"};
        const int top = header ? 1 : 0;
        if (header)
            sheet.setText(0, 0, localized("QuizQuestionAndOptions"));
        for (int r = 0; r < rows.size(); ++r)
            sheet.setText(top + r, 0, rows[r]);
        const ImportedQuiz read = importSheet(file.saveToByteArray(), false);
        ASSERT_EQ(read.record.questions.size(), 2);
        EXPECT_EQ(read.record.questions[0].question.title, "First");
        EXPECT_EQ(read.record.questions[0].question.options, (QStringList{"a", "b"}));
        EXPECT_EQ(read.skippedRows, 0);
    }
}

TEST(QuizSheet, BlankRowsBetweenOptionsTakeNoOptionsPlace)
{
    // A sheet spaced out by hand: every option and answer is followed by an empty row.
    setTextLocale("en_US");
    WorkbookFile file;
    Sheet& sheet = file.sheets.emplace_back();
    sheet.resize(30, 3);
    sheet.setText(2, 0, "(Multiple choice)Q1:Which?");
    sheet.setText(2, 1, "2");
    QStringList options;
    for (int i = 0; i < QuizEditorList::MAX_OPTION_COUNT; ++i) {
        options << QString(QChar('A' + i));
        sheet.setText(4 + 2 * i, 0, options.last());
        sheet.setText(4 + 2 * i, 1, QString("%1(50%)").arg(i % 2));
    }
    sheet.setText(25, 0, "(Essay)Q2:Why?");
    sheet.setText(25, 1, "2");
    sheet.setText(27, 0, "Ann：because");

    for (const bool results : {false, true}) {
        SCOPED_TRACE(results);
        const ImportedQuiz read = importSheet(file.saveToByteArray(), results);
        ASSERT_EQ(read.record.questions.size(), 2);
        const HostQuestion& choice = read.record.questions[0];
        EXPECT_EQ(choice.question.options, options);
        EXPECT_EQ(read.record.questions[1].question.responses, results ? QStringList{"Ann：because"} : QStringList{});
        if (results) {
            ASSERT_EQ(choice.tallies.size(), options.size());
            EXPECT_EQ(choice.tallies[9], (QuizOptionTally{1, "", 2}));
        }
    }
}

TEST(QuizSheet, AQuestionKeepsNoMoreOptionsThanTheEditorOffers)
{
    setTextLocale("en_US");
    RCVotingPollRecordPdu quiz = published();
    for (int i = 0; i < 3000; ++i)
        quiz.questions[0].options << QString("extra %1").arg(i);

    // Every member's window would otherwise build a control for each of them.
    for (const bool results : {false, true}) {
        SCOPED_TRACE(results);
        const ImportedQuiz read = importSheet(exportSheet(HostRecord::from(quiz), results), results);
        ASSERT_EQ(read.record.questions.size(), 2);
        EXPECT_EQ(read.record.questions[0].question.options,
                  quiz.questions[0].options.mid(0, QuizEditorList::MAX_OPTION_COUNT));
        EXPECT_LE(read.record.questions[0].tallies.size(), QuizEditorList::MAX_OPTION_COUNT);
        EXPECT_EQ(read.record.questions[1].question.type, ESSAY);
        EXPECT_EQ(read.skippedRows, 3004 - QuizEditorList::MAX_OPTION_COUNT);
        EXPECT_EQ(read.droppedOptions, read.skippedRows);
    }
}

TEST(QuizSheet, AChineseQuizEditedInCalcComesBackWhole)
{
    setTextLocale("zh_CN");
    RCVotingPollRecordPdu quiz{.title = joinTitle("第三周", "随堂测验", "")};
    quiz.questions << RCVotingPollQuestionPdu{.type = SINGLE_CHOICE, .title = "哪个是质数", .options = {"4", "6", "7"}};
    quiz.questions << RCVotingPollQuestionPdu{
        .index = 1, .type = MULTI_CHOICE, .title = "水果", .options = {"苹果", "土豆"}};
    quiz.questions << RCVotingPollQuestionPdu{.index = 2, .type = ESSAY, .title = "你的想法"};

    LibreOffice calc;
    QByteArray csv = calc.convert("quiz.xls", exportSheet(HostRecord::from(quiz), false), LibreOffice::CSV);
    csv.replace("土豆", "香蕉");
    const QByteArray saved = calc.convert("quiz.csv", csv, "xls", "CSV:44,34,76");
    const ImportedQuiz back = importSheet(saved, false);
    ASSERT_EQ(back.record.questions.size(), 3);
    EXPECT_EQ(back.record.questions[0].question.title, "哪个是质数");
    EXPECT_EQ(back.record.questions[0].question.options, (QStringList{"4", "6", "7"}));
    EXPECT_EQ(back.record.questions[1].question.options, (QStringList{"苹果", "香蕉"}));
    EXPECT_EQ(back.record.questions[2].question.type, ESSAY);

    // Results too: the counts, shares and names of a running quiz survive Calc.
    HostRecord host = HostRecord::from(quiz);
    RCVotingPollRecordPdu committed = quiz;
    committed.questions[0].selections = {0, 0, 1};
    committed.questions[2].responses = {"很有趣"};
    sumCommit(host, committed, "王芳");
    sumCommit(host, committed, "李雷");
    const QByteArray results = calc.convert(
        "results.csv", calc.convert("results.xls", exportSheet(host, true), LibreOffice::CSV), "xls", "CSV:44,34,76");
    const ImportedQuiz read = importSheet(results, true);
    ASSERT_EQ(read.record.questions.size(), 3);
    EXPECT_EQ(read.record.questions[0].question.title, "哪个是质数(2)");
    EXPECT_EQ(read.record.questions[0].tallies[2], (QuizOptionTally{2, "王芳,李雷", 2}));
    EXPECT_EQ(read.record.questions[2].question.responses, (QStringList{"王芳：很有趣", "李雷：很有趣"}));

    // In the other language the markers differ and no question is read.
    setTextLocale("en_US");
    EXPECT_TRUE(importSheet(saved, false).record.questions.isEmpty());
}

/// A workbook of these sheets, as LibreOffice's flat files write it.
QByteArray flatSpreadsheet(const QString& sheets)
{
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
        <office:document office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet"
            xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
            xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
            xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">
          <office:body><office:spreadsheet>%1</office:spreadsheet></office:body>
        </office:document>)")
        .arg(sheets)
        .toUtf8();
}

TEST(QuizSheet, AWorkbookWithItsQuizOnALaterSheetGivesThatSheetsQuestions)
{
    setTextLocale("en_US");
    const auto table = [](const QString& name, const QStringList& column) {
        QString rows;
        for (const QString& text : column)
            rows += R"(<table:table-row><table:table-cell office:value-type="string"><text:p>)" + text +
                    "</text:p></table:table-cell></table:table-row>";
        return R"(<table:table table:name=")" + name + R"(">)" + rows + "</table:table>";
    };
    // A cover sheet first, then the quiz, then a sheet of spare questions that is not the quiz.
    const QString sheets =
        table("Cover", {"Week 3 quiz", "Mrs Li"}) +
        table("Quiz", {"Question and options", "(Single choice)Q1:Which is a prime?", "4", "7", "(Essay)Q2:Why?"}) +
        table("Spare", {"(Single choice)Q1:Not this one", "x", "y"});
    const QByteArray xls = LibreOffice().convert("lesson.fods", flatSpreadsheet(sheets), "xls");

    const ImportedQuiz read = importSheet(xls, false);
    ASSERT_EQ(read.record.questions.size(), 2);
    EXPECT_EQ(read.record.questions[0].question.title, "Which is a prime?");
    EXPECT_EQ(read.record.questions[0].question.options, (QStringList{"4", "7"}));
    EXPECT_EQ(read.record.questions[1].question.type, ESSAY);
    EXPECT_EQ(read.record.questions[1].question.index, 1);

    // With the quiz first, the later sheets are not read.
    const QByteArray quizFirst = LibreOffice().convert(
        "lesson.fods", flatSpreadsheet(table("Quiz", {"(Essay)Q1:First"}) + table("Spare", {"(Essay)Q1:Second"})),
        "xls");
    const ImportedQuiz first = importSheet(quizFirst, false);
    ASSERT_EQ(first.record.questions.size(), 1);
    EXPECT_EQ(first.record.questions[0].question.title, "First");
}

// A sheet of marks kept beside the quiz may use functions that the reader cannot calculate; it is not the quiz, so
// it must not stop the quiz on another sheet from being read.
TEST(QuizSheet, ASheetWithAFormulaThatCannotBeCalculatedDoesNotHideTheQuizOnAnother)
{
    setTextLocale("en_US");
    const QString text = R"(<table:table-cell office:value-type="string"><text:p>%1</text:p></table:table-cell>)";
    const QString formula = R"cell(<table:table-cell table:formula="of:=CONCATENATE(&quot;Mrs &quot;;&quot;Li&quot;)"
        office:value-type="string" office:string-value="Mrs Li"><text:p>Mrs Li</text:p></table:table-cell>)cell";
    const auto table = [](const QString& name, const QStringList& rows) {
        QString cells;
        for (const QString& row : rows)
            cells += "<table:table-row>" + row + "</table:table-row>";
        return R"(<table:table table:name=")" + name + R"(">)" + cells + "</table:table>";
    };
    const QString quiz = table("Quiz", {text.arg("Question and options"),
                                        text.arg("(Single choice)Q1:Which is a prime?"), text.arg("4"), text.arg("7")});
    const QString marks = table("Marks", {text.arg("Teacher") + formula});
    LibreOffice calc;

    // The formula on the cover before the quiz, or on a sheet between the cover and the quiz.
    for (const QString& sheets :
         {table("Cover", {formula}) + quiz, table("Cover", {text.arg("Week 3")}) + table("Notes", {formula}) + quiz}) {
        const ImportedQuiz read = importSheet(calc.convert("lesson.fods", flatSpreadsheet(sheets), "xls"), false);
        ASSERT_EQ(read.record.questions.size(), 1);
        EXPECT_EQ(read.record.questions[0].question.options, (QStringList{"4", "7"}));
    }
    // A formula on the quiz sheet itself still refuses the file, and so does one on the only sheet there is.
    for (const QString& sheets :
         {table("Quiz", {text.arg("(Single choice)Q1:Who?"), formula}) + marks, table("Cover", {formula})}) {
        try {
            importSheet(calc.convert("lesson.fods", flatSpreadsheet(sheets), "xls"), false);
            ADD_FAILURE() << "the file was read";
        } catch (const WorkbookError& error) {
            EXPECT_EQ(error.kind(), WorkbookError::Kind::Formula) << error.what();
        }
    }
}

// Sheets of marks before the quiz may take their time over their sums, together more than the file's limit. What they
// took must not refuse the quiz sheet's own formulas, whether the search for it passed them or not.
TEST(QuizSheet, HeavySheetsBeforeTheQuizDoNotRefuseIt)
{
    setTextLocale("en_US");
    const auto label = [](int row, const QByteArray& text) {
        return record(Type::LABEL_3,
                      fields().u16(row).u16(0).u16(0).u16(text.size()).u8(0).data().toHex() + text.toHex());
    };
    const auto onePlusTwo = [](int row, int col) {
        const QByteArray tokens = QByteArray::fromHex("1e0100 1e0200 03");
        return record(
            Type::FORMULA,
            (fields().u16(row).u16(col).u16(0).f64(0).u16(0).u32(0).u16(tokens.size()).data() + tokens).toHex());
    };
    const QByteArray quiz =
        SHEET_BOF + onePlusTwo(0, 0) + label(1, "(Single choice)Q1:Who?") + onePlusTwo(1, 1) + label(2, "Ann") + END;
    const QByteArray file = GLOBALS_BOF + LISTED_SHEET.repeated(8) + END + heavySheet().repeated(7) + quiz;

    const ImportedQuiz read = importSheet(file, true);
    ASSERT_EQ(read.record.questions.size(), 1);
    EXPECT_EQ(read.record.questions[0].question.title, "Who?(3)");
    EXPECT_EQ(read.record.questions[0].question.options, QStringList{"Ann"});
}

} // namespace
} // namespace mirvala::test
