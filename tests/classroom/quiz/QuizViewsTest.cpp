// The quiz popup and the vote's views in the test's own process: files through the host menu, and every view in
// both languages for a person to look at.
#include "classroom/quiz/FrameVotes.h"
#include "classroom/sharing/RCVoteEvent.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/ui/Ui.h"
#include "toolkit/skins/SkinPainter.h"

#include <QFile>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

namespace mirvala::test {
namespace {

using namespace Quiz;

class QuizViews : public testing::Test {
protected:
    QuizViews()
    {
        setTextLocale("en_US");
        config().userRole = "host";
    }
    /// Writes the record as an exported workbook of that name and imports it through the quiz maker's button and the
    /// file dialog.
    void importThroughTheDialog(const HostRecord& record, bool published, const QString& name)
    {
        const QString file = scratchPath(name);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(exportSheet(record, published));
        out.close();
        ui.willChooseFile(file);
        ui.tap("QuizMaker/importButton");
    }

    QuizMaker& openQuiz()
    {
        auto* quiz = makeView<QuizMaker>(&owner);
        quiz->open();
        quiz->center();
        ui.advanceClock(1s);
        return *quiz;
    }
    /// Publishes one question with the ten options that the editor offers at most, "Choice 1" to "Choice 10".
    QuizMaker& publishTenChoices()
    {
        QuizMaker& quiz = openQuiz();
        ui.type("QuizMaker/editorRow0/qTitle", "Pick one");
        for (int field = 4; field < 10; ++field)
            ui.tap("QuizMaker/editorRow0/incOpt");
        for (int field = 0; field < 10; ++field)
            ui.type(QString("QuizMaker/editorRow0/option%1").arg(field), QString("Choice %1").arg(field + 1));
        ui.tap("QuizMaker/publishButton");
        ui.waitFor("QuizMaker/result0/column9");
        return quiz;
    }
    /// Exports the quiz as the host does, through the menu's button and the file dialog.
    void exportTo(const QString& path)
    {
        ui.willChooseFile(path);
        ui.tap("QuizMaker/exportButton");
        EXPECT_EVENTUALLY(ui.shows(localized("QuizExportSuccess")));
        ui.tap("Alert/ok");
    }

    Ui ui{"desktop"};
    QObject owner;
};

TEST_F(QuizViews, AJunkFileLeavesTheEditorAsItWasAndAnExportComesBackThroughTheMenu)
{
    QuizMaker& quiz = openQuiz();
    ui.type("QuizMaker/editorRow0/qTitle", "Which is prime?");
    ui.type("QuizMaker/editorRow0/option0", "4");
    ui.type("QuizMaker/editorRow0/option1", "7");

    const QString exported = scratchPath("quiz.xls");
    exportTo(exported);

    const QString junk = scratchPath("junk.xls");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no workbook");
    file.close();
    ui.type("QuizMaker/editorRow0/qTitle", "Changed");
    ui.willChooseFile(junk);
    ui.tap("QuizMaker/importButton");
    EXPECT_EVENTUALLY(ui.shows(localized("QuizImportFailed").section("%1", 0, 0)));
    ui.tap("Alert/ok");
    EXPECT_EQ(quiz.quizRecord().questions.at(0).title, "Changed");
    EXPECT_EQ(quiz.currView(), "editor");

    ui.willChooseFile(exported);
    ui.tap("QuizMaker/importButton");
    EXPECT_EVENTUALLY(quiz.quizRecord().questions.value(0).title == "Which is prime?");
    EXPECT_EQ(quiz.quizRecord().questions.at(0).options, (QStringList{"4", "7"}));
}

// A pupil's stick or a shared folder can hold "quiz.xls" as a link to a device that never ends, which the dialog lists
// as a file of no bytes: the import must refuse it, not read until the memory is gone.
TEST_F(QuizViews, AWorkbookThatIsALinkToADeviceIsRefusedWithoutReadingIt)
{
    QuizMaker& quiz = openQuiz();
    ui.type("QuizMaker/editorRow0/qTitle", "Kept");
    const QString link = scratchPath("endless.xls");
    QFile::remove(link);
    ASSERT_TRUE(QFile::link("/dev/zero", link));

    ui.willChooseFile(link);
    ui.tap("QuizMaker/importButton");
    EXPECT_EVENTUALLY(ui.shows(localized("QuizImportFailed").arg(localized("QuizFileCannotBeOpened"))))
        << ui.texts("Alert").join("|").toStdString();
    ui.tap("Alert/ok");
    EXPECT_EQ(quiz.quizRecord().questions.at(0).title, "Kept");
    EXPECT_EQ(quiz.currView(), "editor");
}

// The workbook holds 255 bytes of a text in a Chinese code page: a host whose texts do not fit must hear so.
TEST_F(QuizViews, AnExportThatCannotHoldEveryTextWholeSaysHowManyChanged)
{
    QuizMaker& quiz = openQuiz();
    ui.type("QuizMaker/editorRow0/qTitle", "Which fruit?");
    ui.type("QuizMaker/editorRow0/option0", "Apple \U0001F34E");
    ui.type("QuizMaker/editorRow0/option1", QString(200, QChar(0x957F)));
    ui.type("QuizMaker/editorRow0/option2", "Pear");
    // Pinyin pasted with its tone marks apart from their letters: the code page holds the marked letters whole.
    ui.type("QuizMaker/editorRow0/option3", QString::fromUtf16(u"ma\u030C li\u0301"));
    const QString exported = scratchPath("altered.xls");
    ui.willChooseFile(exported);
    ui.tap("QuizMaker/exportButton");
    EXPECT_EVENTUALLY(ui.shows(localized("QuizExportAltered").arg(2))) << ui.texts("Alert").join("|").toStdString();
    EXPECT_FALSE(ui.texts("Alert").contains(localized("QuizExportSuccess")));
    ui.tap("Alert/ok");
    // What could be held is in the file all the same, and the editor keeps what was typed.
    const QStringList options = importSheet(readFile(exported), false).record.questions.value(0).question.options;
    EXPECT_EQ(options.mid(2), (QStringList{"Pear", QString::fromUtf16(u"m\u01CE l\u00ED")}));
    EXPECT_EQ(quiz.quizRecord().questions.value(0).options.value(1), QString(200, QChar(0x957F)));
}

// A school's disk may be full, or the host may pick a place that takes no more: the host must not be told that the
// quiz was saved, and the workbook saved there before must stay whole.
TEST_F(QuizViews, AnExportThatCannotBeWrittenSaysSoAndKeepsTheWorkbookThatWasThere)
{
    openQuiz();
    ui.type("QuizMaker/editorRow0/qTitle", "Which is prime?");
    ui.type("QuizMaker/editorRow0/option0", "4");
    const QString exported = scratchPath("kept.xls");
    exportTo(exported);
    const QByteArray saved = readFile(exported);
    ASSERT_FALSE(saved.isEmpty());

    ui.type("QuizMaker/editorRow0/qTitle", "Which is even?");
    {
        const FullDisk full;
        ui.willChooseFile(exported);
        ui.tap("QuizMaker/exportButton");
        EXPECT_EVENTUALLY(ui.shows(localized("QuizExportFailed").arg(localized("QuizFileCannotBeWritten"))))
            << ui.texts("Alert").join("|").toStdString();
    }
    EXPECT_FALSE(ui.shows(localized("QuizExportSuccess")));
    EXPECT_EQ(readFile(exported), saved);
}

TEST_F(QuizViews, AnImportedQuizIsReadFromItsFirstQuestionAndAnAddedOneComesIntoView)
{
    openQuiz();
    RCVotingPollRecordPdu many;
    for (int i = 0; i < 8; ++i)
        many.questions << RCVotingPollQuestionPdu{.title = QString("Question %1").arg(i + 1), .options = {"a", "b"}};
    importThroughTheDialog(HostRecord::from(many), false, "eight.xls");
    ui.waitFor("QuizMaker/editorRow0/qTitle:Question 1");
    ui.advanceClock(100ms);
    EXPECT_EQ(ui.property("QuizMaker/editorList", "contentY").toReal(),
              ui.property("QuizMaker/editorList", "originY").toReal());
    ui.tap("QuizMaker/addEssay");
    ui.advanceClock(100ms);
    EXPECT_TRUE(ui.has("QuizMaker/editorRow8"));
    EXPECT_GT(ui.property("QuizMaker/editorList", "contentY").toReal(),
              ui.property("QuizMaker/editorList", "originY").toReal() + 300);
}

// The editor offers ten options a question; a teacher whose sheet has more must hear that some did not come in.
TEST_F(QuizViews, AnImportThatLeavesOptionsOutSaysHowMany)
{
    for (const char* locale : {"en_US", "zh_CN"}) {
        SCOPED_TRACE(locale);
        setTextLocale(locale);
        QuizMaker& quiz = openQuiz();
        RCVotingPollRecordPdu sheet;
        sheet.questions << RCVotingPollQuestionPdu{.title = "Twelve", .options = {}};
        for (int i = 0; i < 12; ++i)
            sheet.questions[0].options << QString("Choice %1").arg(i + 1);
        sheet.questions << RCVotingPollQuestionPdu{.index = 1, .title = "Three", .options = {"a", "b", "c"}};
        importThroughTheDialog(HostRecord::from(sheet), false, QString("twelve-%1.xls").arg(locale));
        EXPECT_EVENTUALLY(ui.shows(localized("QuizImportOptionsLeftOut").arg(2)))
            << ui.texts("Alert").join("|").toStdString();
        ui.tap("Alert/ok");
        EXPECT_EQ(quiz.quizRecord().questions.value(0).options, sheet.questions[0].options.mid(0, 10));
        EXPECT_EQ(quiz.quizRecord().questions.value(1).options, sheet.questions[1].options);
        quiz.close();
    }
}

// The sheet names its question types in the language of the program that wrote it, and those are the words that the
// import looks for. A colleague's sheet in the other language brings in nothing, and the quiz being edited stays.
TEST_F(QuizViews, ASheetWrittenInTheOtherLanguageLeavesTheQuizAsItWas)
{
    for (const auto& [writer, reader] : {std::pair{"en_US", "zh_CN"}, std::pair{"zh_CN", "en_US"}}) {
        SCOPED_TRACE(reader);
        setTextLocale(writer);
        RCVotingPollRecordPdu sheet;
        sheet.questions << RCVotingPollQuestionPdu{.title = "Colleague's question", .options = {"yes", "no"}};
        const QString file = scratchPath(QString("from-%1.xls").arg(writer));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(exportSheet(HostRecord::from(sheet), false));
        out.close();

        setTextLocale(reader);
        QuizMaker& quiz = openQuiz();
        ui.type("QuizMaker/editorRow0/qTitle", "My own question");
        ui.type("QuizMaker/editorRow0/option0", "mine");
        ui.willChooseFile(file);
        ui.tap("QuizMaker/importButton");
        EXPECT_EVENTUALLY(ui.shows(localized("QuizImportNoQuestion"))) << ui.texts("Alert").join("|").toStdString();
        ui.tap("Alert/ok");
        EXPECT_TRUE(ui.has("QuizMaker/editorRow0/qTitle:My own question"));
        EXPECT_TRUE(ui.has("QuizMaker/editorRow0/option0:mine"));
        EXPECT_FALSE(ui.has("QuizMaker/editorRow1"));
        quiz.close();
    }
}

TEST_F(QuizViews, ImportedTextsTooLongForTheirFieldsShowTheirBeginning)
{
    openQuiz();
    const QString question = "Which of these is the largest planet in our solar system, counting by mass alone?";
    const QString option = "Jupiter, the fifth planet from the Sun and the largest of them all by far";
    RCVotingPollRecordPdu quiz;
    quiz.questions << RCVotingPollQuestionPdu{.title = question, .options = {option, "Mars"}};
    importThroughTheDialog(HostRecord::from(quiz), false, "long.xls");
    ui.waitFor("QuizMaker/editorRow0/qTitle:" + question);
    ui.advanceClock(100ms);
    // A field keeps its caret in sight, so a caret at the start shows the text's beginning.
    for (const QString field : {"qTitle", "option0"}) {
        const QString path = "QuizMaker/editorRow0/" + field;
        EXPECT_EQ(ui.property(path, "cursorPosition").toInt(), 0) << field.toStdString();
        EXPECT_GT(ui.property(path, "contentWidth").toReal(), ui.property(path, "width").toReal());
    }
    // While the user types, the caret follows the typing.
    const QString typed = "Mars, the red planet, fourth from the Sun and half the size of Earth";
    ui.type("QuizMaker/editorRow0/option1", typed);
    EXPECT_EQ(ui.property("QuizMaker/editorRow0/option1", "cursorPosition").toInt(), typed.size());
}

// A teacher who reads last week's results from a sheet while this week's quiz runs loses none of this week's
// answers: the sheet is shown until the next pupil answers, and then the running quiz comes back with every answer.
TEST_F(QuizViews, AnswersToTheRunningQuizCountWhileAnImportedSheetIsShown)
{
    QuizMaker& quiz = publishTenChoices();
    RCVotingPollRecordPdu delivered = quiz.quizRecord();
    delivered.title = quiz.hostRecord().title;
    const auto commit = [&](const QString& name, int option) {
        RCVotingPollRecordPdu answer = delivered;
        answer.questions[0].selections = QList<qint32>(10, 0);
        answer.questions[0].selections[option] = 1;
        quiz.receiveQuizResult(answer, name, "user " + name);
    };
    commit("Ann", 0);
    ui.waitFor("QuizMaker/result0/qTitle:Q1  Pick one(1)");

    RCVotingPollRecordPdu lastWeek;
    lastWeek.questions << RCVotingPollQuestionPdu{.title = "Last week", .options = {"a", "b"}};
    importThroughTheDialog(HostRecord::from(lastWeek), true, "last-week.xls");
    ui.waitFor("QuizMaker/result0/qTitle:Q1  Last week");

    commit("Ben", 1);
    commit("Cai", 1);
    ui.waitFor("QuizMaker/result0/qTitle:Q1  Pick one(3)");
    EXPECT_EQ(quiz.hostRecord().answerAuthorNumber, 3);
    ASSERT_GE(quiz.hostRecord().questions.value(0).tallies.size(), 2);
    EXPECT_EQ(quiz.hostRecord().questions[0].tallies[0]->author, "Ann");
    EXPECT_EQ(quiz.hostRecord().questions[0].tallies[1]->author, "Ben,Cai");
    EXPECT_TRUE(quiz.published());
}

// The editor's buttons that remove an option, add one and delete the question are pictures alone, one for each
// state, and say what they do. Off, as the remove button is at two options, the resting picture fades by half while
// the skin itself stays whole.
TEST_F(QuizViews, TheEditorsOptionAndQuestionButtonsShowOnePicturePerStateAndFadeItWhenOff)
{
    const SkinTable& table = SkinTable::instance();
    const auto drawn = [&](const QString& skin, const QString& state) {
        QImage image(26, 26, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        SkinPainter(table.look(skin, state), {}).paint(painter, QRectF(0, 0, 26, 26));
        return image;
    };
    QImage blank(26, 26, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    openQuiz();
    const std::pair<QString, QString> buttons[] = {{"decOpt", "live/QuizDeleteOptButtonSkin"},
                                                   {"incOpt", "live/QuizAddOptButtonSkin"},
                                                   {"deleteQuestion", "live/QuizDeleteQuestionButtonSkin"}};
    for (const auto& [control, skin] : buttons) {
        const QString path = "QuizMaker/editorRow0/" + control;
        EXPECT_EQ(ui.property(path, "skin").toString(), skin);
        EXPECT_TRUE(ui.texts(path).isEmpty()) << qPrintable(control) << ": the skin shows no label";
        const QString said = ui.property(path, "description").toString();
        EXPECT_FALSE(said.isEmpty() || said == control) << qPrintable(control) << ": " << qPrintable(said);
        ASSERT_TRUE(table.contains(skin)) << qPrintable(skin);
        EXPECT_EQ(table.states(skin), QStringList({"up", "over", "down", "disabled"}));
        for (const char* state : {"up", "over", "down", "disabled"}) {
            const QList<QJsonObject> layers = table.look(skin, state).layers;
            ASSERT_EQ(layers.size(), 1) << qPrintable(skin) << " " << state;
            EXPECT_TRUE(layers.first().contains("picture")) << qPrintable(skin) << " " << state;
            EXPECT_NE(drawn(skin, state), blank) << qPrintable(skin) << " " << state;
        }
        EXPECT_NE(drawn(skin, "over"), drawn(skin, "up")) << qPrintable(skin) << ": the pointer changes nothing";
        const SkinLook off = table.look(skin, "disabled");
        EXPECT_EQ(off.layers.first()["picture"], table.look(skin, "up").layers.first()["picture"]);
        EXPECT_EQ(off.layers.first()["alpha"].toDouble(1), 0.5) << qPrintable(skin);
        EXPECT_EQ(SkinPainter(off, {}).alpha(), 1) << qPrintable(skin);
    }
    ui.tap("QuizMaker/editorRow0/decOpt");
    ui.tap("QuizMaker/editorRow0/decOpt");
    EXPECT_FALSE(ui.property("QuizMaker/editorRow0/decOpt", "enabled").toBool());
    EXPECT_EQ(ui.count("QuizMaker/editorRow0/option2"), 0);
}

TEST_F(QuizViews, AHostWhoCameBackStopsTheQuizWithAnEmptyEditor)
{
    QuizMaker& quiz = openQuiz();
    Recorder<NoBody> stops(quiz, QuizEvent::QUIZ_EVENT_TERMINATE_POLL);
    RCVotingPollRecordPdu running{.title = joinTitle("Week 3", "Vote", "")};
    running.questions << RCVotingPollQuestionPdu{.type = SINGLE_CHOICE, .title = "T", .options = {"a", "b"}};
    quiz.loadQuizResult(running);
    ui.tap("QuizMaker/publishButton");
    EXPECT_EQ(stops.size(), 1);
    EXPECT_FALSE(ui.has("QuizAlertWindow"));
}

TEST_F(QuizViews, ADoubleClickOnPublishPublishesOnceAndTheQuizRunsUntilStopped)
{
    QuizMaker& quiz = openQuiz();
    Recorder<RCVotingPollRecordPdu> delivered(quiz, QuizEvent::QUIZ_EVENT_DELIVER_POLL);
    Recorder<NoBody> stops(quiz, QuizEvent::QUIZ_EVENT_TERMINATE_POLL);
    ui.type("QuizMaker/editorRow0/qTitle", "Two plus two?");
    ui.type("QuizMaker/editorRow0/option0", "Three");
    ui.type("QuizMaker/editorRow0/option1", "Four");

    // Stop takes Publish's place at once: the second click of a double click would end the quiz and lose it.
    ui.doubleTap("QuizMaker/publishButton");
    EXPECT_TRUE(stops.empty());
    EXPECT_TRUE(quiz.published());
    EXPECT_EQ(quiz.currView(), QuizMaker::RESULT_VIEW);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered.front().questions.first().options, QStringList({"Three", "Four"}));

    ui.tap("QuizMaker/publishButton");
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(QuizViews, EveryOptionOfAQuestionWithTenHasItsColumnInTheChart)
{
    QuizMaker& quiz = publishTenChoices();
    RCVotingPollRecordPdu answer = quiz.quizRecord();
    answer.title = quiz.hostRecord().title;
    answer.questions[0].selections = QList<qint32>(10, 0);
    answer.questions[0].selections[9] = 1;
    quiz.receiveQuizResult(answer, "Dora");
    ui.advanceClock(100ms);

    const QRectF chart = ui.bounds("QuizMaker/result0/scores");
    const auto column = [](int option) { return QString("QuizMaker/result0/column%1").arg(option); };
    for (int option = 0; option < 10; ++option)
        EXPECT_TRUE(chart.contains(ui.bounds(column(option)))) << "column " << option << " lies outside the chart";
    EXPECT_GT(ui.bounds(column(9) + "/bar").height(), 0);
    ui.hover(column(9));
    EXPECT_TRUE(ui.shows("Dora", column(9) + "/dataTip"));
    for (int option = 1; option < 10; ++option)
        EXPECT_GE(ui.bounds(column(option) + "/label").left(), ui.bounds(column(option - 1) + "/label").right())
            << "label " << option << " overlaps the one before";
}

// A window smaller than the desktop's least size scales the results below one, and the chart's one-unit value lines
// with it: each line must still show, at every scale and so at every place between pixels.
TEST_F(QuizViews, TheChartsValueLinesShowInAWindowThatScalesItDown)
{
    QuizMaker& quiz = publishTenChoices();
    for (int width = 560; width <= 1024; width += width < 760 ? 25 : 264) {
        SCOPED_TRACE(width);
        const QImage shown = ui.shownScaledDown(width, [&] { quiz.center(); });
        const QRectF chart = ui.bounds("QuizMaker/result0/scores");
        // Five lines from the top of the columns down to their foot, left of the first column.
        for (int line = 0; line < 5; ++line) {
            const QPointF at = ui.stage().screenArea()->mapToScene(chart.topLeft() + QPointF(31, 10 + 27.5 * line));
            bool drawn = false;
            for (int y = int(at.y()); y <= int(at.y() + 1); ++y)
                drawn = drawn || shown.pixelColor(int(at.x()), y) == QColor("#EEEEEE");
            EXPECT_TRUE(drawn) << "line " << line << " at " << at.y();
        }
    }
}

// A tip's lines are read each in its own direction: a right-to-left option or name does not turn the count round
// into "(%50)1". A long option still leaves the count and the names their room in the chart.
TEST_F(QuizViews, AColumnTipReadsItsCountLeftToRightUnderARightToLeftOption)
{
    QuizMaker& quiz = openQuiz();
    ui.type("QuizMaker/editorRow0/qTitle", "Pick one");
    ui.type("QuizMaker/editorRow0/option0", "أربعة");
    ui.type("QuizMaker/editorRow0/option1", QString("Seven is prime. ").repeated(60));
    ui.tap("QuizMaker/publishButton");
    ui.waitFor("QuizMaker/result0/column1");
    for (const auto& [choice, name] : {std::pair(0, "نور"), std::pair(0, "Dora"), std::pair(1, "נועה")}) {
        RCVotingPollRecordPdu answer = quiz.quizRecord();
        answer.title = quiz.hostRecord().title;
        answer.questions[0].selections = {choice == 0, choice == 1};
        quiz.receiveQuizResult(answer, name);
    }
    ui.advanceClock(100ms);

    // Each shown text laid out as a text item lays it out, its line breaks as line separators.
    const auto countReadsLeftToRight = [](QString shown, const QString& count) {
        const qsizetype start = shown.indexOf(count);
        shown.replace('\n', QChar::LineSeparator);
        QTextLayout layout(shown, QFont("Noto Sans CJK SC"));
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(1000);
        layout.endLayout();
        qreal previous = -1;
        for (qsizetype i = start; i < start + count.size(); ++i) {
            const QList<QGlyphRun> runs = layout.glyphRuns(int(i), 1);
            const qreal x =
                runs.isEmpty() || runs.first().positions().isEmpty() ? -1 : runs.first().positions().first().x();
            if (x <= previous)
                return false;
            previous = x;
        }
        return true;
    };
    for (const auto& [column, count, names] :
         {std::tuple(0, "2(66.67%)", "نور,Dora"), std::tuple(1, "1(33.33%)", "נועה")}) {
        const QString tip = QString("QuizMaker/result0/column%1/dataTip").arg(column);
        ui.hover(QString("QuizMaker/result0/column%1/bar").arg(column));
        ASSERT_TRUE(ui.has(tip));
        EXPECT_EQ(ui.texts(tip).join("\n"),
                  quiz.quizRecord().questions[0].options[column] + "\n" + count + "\n" + names);
        for (const QString& shown : ui.texts(tip)) {
            if (shown.contains(count)) {
                EXPECT_TRUE(countReadsLeftToRight(shown, count)) << shown.toStdString();
            }
        }
        EXPECT_TRUE(ui.bounds("QuizMaker/result0/scores").contains(ui.bounds(tip))) << column;
        for (const QString line : {"/tipLine1", "/tipLine2"})
            EXPECT_TRUE(ui.bounds(tip).contains(ui.bounds(tip + line))) << column << line.toStdString();
    }
}

// In a full class a column's tip names dozens of pupils: it wraps inside the chart rather than running out of the
// popup, for the first column and for the last.
TEST_F(QuizViews, AColumnChosenByAFullClassKeepsItsTipInsideTheResults)
{
    QuizMaker& quiz = publishTenChoices();
    QStringList names;
    for (int pupil = 1; pupil <= 50; ++pupil) {
        RCVotingPollRecordPdu answer = quiz.quizRecord();
        answer.title = quiz.hostRecord().title;
        answer.questions[0].selections = QList<qint32>(10, 0);
        answer.questions[0].selections[pupil % 2 ? 0 : 9] = 1;
        const QString name = QString("Pupil %1").arg(pupil, 2, 10, QChar('0'));
        quiz.receiveQuizResult(answer, name);
        names << name;
    }
    RCVotingPollRecordPdu late = quiz.quizRecord();
    late.title = quiz.hostRecord().title;
    late.questions[0].selections = QList<qint32>(10, 0);
    late.questions[0].selections[4] = 1;
    quiz.receiveQuizResult(late, "王芳");
    ui.advanceClock(100ms);

    const QRectF results = ui.bounds("QuizMaker/resultList");
    // A column that few chose has a tip no wider than its lines.
    const QString few = "QuizMaker/result0/column4";
    ui.hover(few + "/bar");
    ASSERT_TRUE(ui.has(few + "/dataTip"));
    const qreal lines = ui.property(few + "/dataTip/tipText", "contentWidth").toReal();
    EXPECT_LE(ui.bounds(few + "/dataTip").width(), lines + 16 + 2);
    EXPECT_TRUE(ui.bounds(few + "/dataTip").contains(ui.bounds(few + "/dataTip/tipText")));
    for (const int option : {0, 9}) {
        const QString column = QString("QuizMaker/result0/column%1").arg(option);
        ui.hover(column + "/bar");
        ASSERT_TRUE(ui.has(column + "/dataTip")) << option;
        const QRectF tip = ui.bounds(column + "/dataTip");
        EXPECT_TRUE(results.contains(tip)) << "tip of column " << option << " runs out of the results";
        const QRectF text = ui.bounds(column + "/dataTip/tipText");
        EXPECT_TRUE(tip.contains(text)) << "text of column " << option << " runs out of its tip";
        EXPECT_EQ(ui.texts(column + "/dataTip").join("\n").count("Pupil "), 25) << option;
    }
}

// A class split between the first two options: the first column's tip reaches over the second column, and its
// names stay readable there, with the second bar behind the tip rather than painted across it.
TEST_F(QuizViews, AColumnsTipStandsInFrontOfTheColumnsBesideIt)
{
    QuizMaker& quiz = publishTenChoices();
    for (int pupil = 1; pupil <= 60; ++pupil) {
        RCVotingPollRecordPdu answer = quiz.quizRecord();
        answer.title = quiz.hostRecord().title;
        answer.questions[0].selections = QList<qint32>(10, 0);
        answer.questions[0].selections[pupil % 2] = 1;
        quiz.receiveQuizResult(answer, QString("Pupil %1").arg(pupil, 3, 10, QChar('0')));
    }
    ui.advanceClock(100ms);

    const QString first = "QuizMaker/result0/column0";
    const QString second = "QuizMaker/result0/column1/bar";
    ui.hover(first + "/bar");
    ASSERT_TRUE(ui.has(first + "/dataTip"));
    const QRect overlap = ui.bounds(first + "/dataTip").intersected(ui.bounds(second)).toAlignedRect();
    ASSERT_GE(overlap.width(), 4);
    ASSERT_GE(overlap.height(), 4);
    const QColor bar = ui.property(second, "color").value<QColor>();
    const QImage screen = ui.grab();
    int barPixels = 0;
    for (int y = overlap.top() + 1; y < overlap.bottom(); ++y)
        for (int x = overlap.left() + 1; x < overlap.right(); ++x)
            barPixels += screen.pixelColor(x, y).rgb() == bar.rgb();
    EXPECT_EQ(barPixels, 0) << "the second column's bar is drawn over the first column's tip";
}

// Under its column an option shows its first four units; a face, which takes two, is shown whole or not at all.
TEST_F(QuizViews, AShortenedOptionUnderItsColumnEndsInAWholeCharacter)
{
    openQuiz();
    ui.type("QuizMaker/editorRow0/qTitle", "Pick one");
    const QStringList options{QString::fromUtf8("abc😀d"), QString::fromUtf8("😀😀😀"), "Mars"};
    for (int field = 0; field < options.size(); ++field) {
        ui.setClipboard(options[field]);
        ui.tap(QString("QuizMaker/editorRow0/option%1").arg(field));
        ui.press(Qt::Key_V, Qt::ControlModifier);
    }
    ui.tap("QuizMaker/publishButton");
    ui.waitFor("QuizMaker/result0/column2");

    const QStringList shown{"abc...", QString::fromUtf8("😀😀..."), "Mars"};
    for (int option = 0; option < options.size(); ++option)
        EXPECT_EQ(ui.texts(QString("QuizMaker/result0/column%1/label").arg(option)), QStringList{shown[option]});
}

// The count of respondents that the results write after a question stays after it, wherever the question is written
// right to left: laid out as one line, each of the count's characters lies right of every character of the question.
TEST_F(QuizViews, TheCountAfterAQuestionWrittenRightToLeftStaysAfterIt)
{
    QuizMaker& quiz = openQuiz();
    const QStringList questions{QString::fromUtf8("Why? مرحبا"), QString::fromUtf8("מה שלומך"),
                                QString::fromUtf8("ما هو 2+2؟")};
    for (int row = 0; row < questions.size(); ++row) {
        if (row > 0)
            ui.tap("QuizMaker/addEssay");
        ui.setClipboard(questions[row]);
        ui.tap(QString("QuizMaker/editorRow%1/qTitle").arg(row));
        ui.press(Qt::Key_V, Qt::ControlModifier);
    }
    ui.type("QuizMaker/editorRow0/option0", "Yes");
    ui.type("QuizMaker/editorRow0/option1", "No");
    ui.tap("QuizMaker/publishButton");
    ui.waitFor("QuizMaker/result2/qTitle");
    for (const QString name : {"Dora", "Eve"}) {
        RCVotingPollRecordPdu answer = quiz.quizRecord();
        answer.title = quiz.hostRecord().title;
        quiz.receiveQuizResult(answer, name);
    }
    ui.advanceClock(100ms);

    for (int row = 0; row < questions.size(); ++row) {
        const QString shown = ui.property(QString("QuizMaker/result%1/qTitle").arg(row), "text").toString();
        ASSERT_TRUE(shown.endsWith("(2)")) << shown.toStdString();
        QTextLayout layout(shown, QFont("Noto Sans CJK SC"));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const qsizetype count = shown.size() - 3;
        const qsizetype start = shown.indexOf(questions[row]);
        ASSERT_GE(start, 0) << shown.toStdString();
        const auto xAt = [&](qsizetype position) {
            const QList<QGlyphRun> runs = layout.glyphRuns(int(position), 1);
            return runs.isEmpty() || runs.first().positions().isEmpty() ? -1.0 : runs.first().positions().first().x();
        };
        qreal rightmostOfQuestion = 0;
        for (qsizetype i = start; i < start + questions[row].size(); ++i)
            rightmostOfQuestion = std::max(rightmostOfQuestion, xAt(i));
        for (qsizetype i = count; i < shown.size(); ++i)
            EXPECT_GT(xAt(i), rightmostOfQuestion) << row << ": " << shown.toStdString() << ", at " << i;
    }
}

// Bands of rows with dark pixels right of an option's mark: each is a line of its label.
int inkLines(const QImage& option)
{
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < option.height(); ++y) {
        bool ink = false;
        for (int x = 32; x < option.width() - 4 && !ink; ++x)
            ink = option.pixelColor(x, y).lightness() < 128;
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

TEST_F(QuizViews, ALongOptionWrapsSoThatThePupilReadsItWhole)
{
    config().userRole = "normal";
    RCVotingPollRecordPdu quiz{.title = joinTitle("Week 3", "Vote", "")};
    quiz.questions << RCVotingPollQuestionPdu{
        .type = SINGLE_CHOICE,
        .title = "T",
        .options = {"An option long enough that it would not fit in one line of the answering popup at all", "Short"}};
    auto* answering = makeView<QuizMaker>(&owner);
    answering->loadQuiz(quiz);
    answering->open();
    answering->center();
    ui.advanceClock(1s);

    EXPECT_EQ(ui.bounds("QuizMaker/question0/option1").height(), 28);
    EXPECT_EQ(inkLines(ui.grab("QuizMaker/question0/option0")), 2);
    EXPECT_LE(ui.bounds("QuizMaker/question0/option0").width(), 530);
    ui.tap("QuizMaker/question0/option0");
    ui.screenshot("quiz-long-option");
    EXPECT_TRUE(ui.property("QuizMaker/question0/option0", "selected").toBool());
    config().userRole = "host";
}

// A long quiz scrolls, and the rows that leave the list are made again when they come back: each shows the answer
// that the pupil gave it, which is the one that a commit sends.
TEST_F(QuizViews, AnAnswerScrolledOutOfSightShowsAgainWhenItComesBack)
{
    config().userRole = "normal";
    RCVotingPollRecordPdu quiz{.title = joinTitle("Week 3", "Vote", "")};
    quiz.questions << RCVotingPollQuestionPdu{.index = 0, .type = SINGLE_CHOICE, .title = "First", .options = {"a"}};
    quiz.questions << RCVotingPollQuestionPdu{.index = 1, .type = ESSAY, .title = "Why?"};
    quiz.questions << RCVotingPollQuestionPdu{.index = 2, .type = MULTI_CHOICE, .title = "Pick", .options = {"a", "b"}};
    for (qint32 index = 3; index < 10; ++index)
        quiz.questions << RCVotingPollQuestionPdu{
            .index = index, .type = SINGLE_CHOICE, .title = "Q", .options = {"w", "x", "y", "z"}};
    auto* answering = makeView<QuizMaker>(&owner);
    answering->loadQuiz(quiz);
    answering->open();
    answering->center();
    ui.advanceClock(1s);

    // Written out of order, as a pupil goes back to the start of the answer: what is typed stays where it goes.
    ui.type("QuizMaker/question1/essay", "Because 因为");
    ui.press(Qt::Key_Home);
    ui.typeText("So: ");
    ui.tap("QuizMaker/question2/option1");
    // Down to the last question and back up to the first, as a pupil drags the list.
    for (const char* end : {"atYEnd", "atYBeginning"}) {
        const bool down = QString(end) == "atYEnd";
        for (int drags = 0; drags < 20 && !ui.property("QuizMaker/questionList", end).toBool(); ++drags)
            ui.drag("QuizMaker/questionList", down ? QList<QPointF>{{0.98, 0.9}, {0.98, 0.5}, {0.98, 0.1}}
                                                   : QList<QPointF>{{0.98, 0.1}, {0.98, 0.5}, {0.98, 0.9}});
        EXPECT_EVENTUALLY(ui.property("QuizMaker/questionList", end).toBool());
    }

    EXPECT_EQ(ui.property("QuizMaker/question1/essay", "text").toString(), "So: Because 因为");
    EXPECT_TRUE(ui.property("QuizMaker/question2/option1", "selected").toBool());
    EXPECT_FALSE(ui.property("QuizMaker/question2/option0", "selected").toBool());
    config().userRole = "host";
}

// A word longer than the line, as a pasted address or a row of letters is, breaks where the line ends: the pupil reads
// all of it, and none of it is cut off at the option's edge.
TEST_F(QuizViews, AWordLongerThanTheLineBreaksInsideTheOption)
{
    config().userRole = "normal";
    RCVotingPollQuestionPdu question{.type = SINGLE_CHOICE, .title = "T", .options = {QString(120, 'W'), "Short"}};
    RCVotingPollRecordPdu quiz{.title = joinTitle("Week 3", "Vote", "")};
    quiz.questions << question;
    auto* answering = makeView<QuizMaker>(&owner);
    answering->loadQuiz(quiz);
    answering->open();
    answering->center();
    ui.advanceClock(1s);

    const QImage option = ui.grab("QuizMaker/question0/option0");
    EXPECT_GE(inkLines(option), 3);
    // The column just inside the right edge, where a clipped line would leave its last letter, stays clear.
    bool inkAtTheEdge = false;
    for (int y = 0; y < option.height(); ++y)
        inkAtTheEdge = inkAtTheEdge || option.pixelColor(option.width() - 3, y).lightness() < 128;
    EXPECT_FALSE(inkAtTheEdge);
    ui.screenshot("quiz-long-word");
    config().userRole = "host";
}

// The heights of the runs of rows with ink in them, top to bottom, beside an option's mark.
QList<int> inkRuns(const QImage& option)
{
    QList<int> runs;
    bool inLine = false;
    for (int y = 0; y < option.height(); ++y) {
        bool ink = false;
        for (int x = 32; x < option.width() - 4 && !ink; ++x)
            ink = option.pixelColor(x, y).lightness() < 128;
        if (ink && !inLine)
            runs << 0;
        if (ink)
            ++runs.back();
        inLine = ink;
    }
    return runs;
}

// An option pasted with its line breaks, from a document or a page, shows every one of its lines to the pupil, each
// whole, whatever the line ends that the writer's computer puts between them.
TEST_F(QuizViews, AnOptionWithLineBreaksShowsAllItsLines)
{
    config().userRole = "normal";
    const QStringList options = {"Lyon\nLyon", "Lyon\r\nLyon", "Lyon\rLyon", "Lyon"};
    RCVotingPollRecordPdu quiz{.title = joinTitle("Week 3", "Vote", "")};
    quiz.questions << RCVotingPollQuestionPdu{.type = SINGLE_CHOICE, .title = "T", .options = options};
    auto* answering = makeView<QuizMaker>(&owner);
    answering->loadQuiz(quiz);
    answering->open();
    answering->center();
    ui.advanceClock(1s);

    const QList<int> oneLine = inkRuns(ui.grab("QuizMaker/question0/option3"));
    ASSERT_EQ(oneLine.size(), 1);
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(QString(options[index]).replace('\r', "\\r").replace('\n', "\\n").toStdString());
        const QList<int> lines = inkRuns(ui.grab("QuizMaker/question0/option" + QString::number(index)));
        ASSERT_EQ(lines.size(), 2);
        for (int height : lines)
            EXPECT_GE(height, oneLine.front());
    }
    ui.screenshot("quiz-option-lines");
    config().userRole = "host";
}

// A title or greeting with a line break, as a pasted one has, stands on one line inside the popup, cut at its end,
// for the pupil who answers and for the host who reads the results.
TEST_F(QuizViews, AHeadingWithALineBreakStaysOnOneLineInsideThePopup)
{
    const QString longLine = "second line " + QString(300, 'W');
    RCVotingPollRecordPdu quiz{.title = joinTitle("Week 3\n" + longLine, "Vote", "Hello\n" + longLine)};
    quiz.questions << RCVotingPollQuestionPdu{.type = SINGLE_CHOICE, .title = "T", .options = {"a", "b"}};
    const auto staysInside = [this](const QString& label) {
        SCOPED_TRACE(label.toStdString());
        EXPECT_EQ(ui.property(label, "lineCount").toInt(), 1);
        EXPECT_LE(ui.property(label, "contentWidth").toReal(), ui.bounds(label).width() + 1);
        EXPECT_TRUE(ui.property(label, "truncated").toBool());
    };

    config().userRole = "normal";
    auto* answering = makeView<QuizMaker>(&owner);
    answering->loadQuiz(quiz);
    answering->open();
    answering->center();
    ui.advanceClock(1s);
    staysInside("QuizMaker/quizTitle");
    staysInside("QuizMaker/quizGreeting");
    answering->close();
    config().userRole = "host";

    QuizMaker& results = openQuiz();
    results.loadQuizResult(quiz);
    ui.advanceClock(1s);
    staysInside("QuizMaker/quizTitle");
}

// The title carries the type as the teacher's program wrote it, and every view heads the quiz with that text: a Chinese
// pupil of an English teacher, or a teacher who comes back in the other language, reads the type the title carries.
TEST_F(QuizViews, TheQuizTypeReadsAsTheTitleCarriesIt)
{
    setTextLocale("zh_CN");
    for (const char* type : {"Satisfaction survey", "随堂测验", "Homework"}) {
        SCOPED_TRACE(type);
        RCVotingPollRecordPdu quiz{.title = joinTitle("Week 3", type, "")};
        quiz.questions << RCVotingPollQuestionPdu{.type = SINGLE_CHOICE, .title = "T", .options = {"a", "b"}};
        const QStringList heading{QString("Week 3(%1)").arg(type)};

        config().userRole = "normal";
        auto* answering = makeView<QuizMaker>(&owner);
        answering->loadQuiz(quiz);
        answering->open();
        ui.advanceClock(1s);
        EXPECT_EQ(ui.texts("QuizMaker/quizTitle"), heading);
        answering->close();

        config().userRole = "host";
        QuizMaker& results = openQuiz();
        results.loadQuizResult(quiz);
        ui.advanceClock(1s);
        EXPECT_EQ(ui.texts("QuizMaker/quizTitle"), heading);
        results.close();
    }
}

// A title without a type, as an earlier program or another peer may send, and the results read back from a workbook
// while a quiz runs, which have neither title nor type, keep the brackets of the heading around an empty type.
TEST_F(QuizViews, AQuizWithoutATypeIsHeadedByItsTitleAndEmptyBrackets)
{
    RCVotingPollRecordPdu quiz{.title = "Week 3"};
    quiz.questions << RCVotingPollQuestionPdu{.type = SINGLE_CHOICE, .title = "T", .options = {"a", "b"}};
    config().userRole = "normal";
    auto* answering = makeView<QuizMaker>(&owner);
    answering->loadQuiz(quiz);
    answering->open();
    ui.advanceClock(1s);
    EXPECT_EQ(ui.texts("QuizMaker/quizTitle"), QStringList{"Week 3()"});
    answering->close();

    config().userRole = "host";
    QuizMaker& results = openQuiz();
    results.loadQuizResult(quiz);
    ui.advanceClock(1s);
    EXPECT_EQ(ui.texts("QuizMaker/quizTitle"), QStringList{"Week 3()"});

    importThroughTheDialog(HostRecord::from(quiz), true, "results.xls");
    ui.advanceClock(1s);
    EXPECT_EQ(results.currView(), "result");
    EXPECT_EQ(ui.texts("QuizMaker/quizTitle"), QStringList{"()"});
}

/// Every vote and quiz view in the states that a class sees, saved as quiz-LANGUAGE-NAME.png.
TEST_F(QuizViews, EveryViewInBothLanguages)
{
    for (const char* language : {"zh_CN", "en_US"}) {
        setTextLocale(language);
        config().language = QString(language) == "zh_CN" ? Config::LANGUAGE_CN : Config::LANGUAGE_EN;
        const auto shot = [&](const QString& name) {
            ui.advanceClock(1s);
            ui.screenshot(QString("quiz-%1-%2").arg(language, name));
        };
        QObject views;

        config().userRole = "host";
        auto* vote = makeView<RCVote>(&views);
        vote->open();
        vote->center();
        ui.hover("RCVote/card2");
        shot("vote-editor");
        ui.hover("RCVote/card2/publishButton");
        ui.tap("RCVote/card2/publishButton");
        shot("vote-empty-blank");
        ui.tap("RCVoteEmptyPrompt/closeButton");
        vote->showResultView(
            {.questionType = VoteCards::QUESTION_TYPE_FILL, .optionNumber = 5, .options = {"a", "b", "c", "d", "e"}});
        for (int i = 0; i < 12; ++i)
            vote->receiveVoteResult({"a", i % 2 ? "b" : "x", "c", "", ""}, QString("学生%1").arg(i));
        ui.hover("RCVote/resultRow0/filledBar");
        shot("vote-results");
        vote->close();

        auto* bar = makeView<RCVoteStudent>(&views, 900, 125);
        bar->setQuestions({.questionType = VoteCards::QUESTION_TYPE_LETTER, .optionNumber = 5, .timeLimit = 60});
        bar->open();
        bar->setPosition({100, 600});
        ui.tap("RCVoteStudent/choice2");
        auto* fill = makeView<RCVoteStudent>(&views, 900, 125);
        fill->setQuestions({.questionType = VoteCards::QUESTION_TYPE_LISTEN, .optionNumber = 4});
        fill->open();
        fill->setPosition({100, 440});
        ui.hover("RCVoteStudent#0/submitButton");
        // A two-answer card's answers show whole, in both languages.
        const QString longAnswer = "RCVoteStudent/choice1:" + localized("voteNotUnderstand").left(3);
        EXPECT_GE(ui.bounds(longAnswer).width(), ui.property(longAnswer, "implicitWidth").toReal());
        shot("vote-bars");
        bar->close();
        fill->close();

        auto* quiz = makeView<QuizMaker>(&views);
        quiz->open();
        quiz->center();
        ui.type("QuizMaker/titleInput", "Week 3");
        ui.type("QuizMaker/editorRow0/qTitle", "Which is prime?");
        ui.tap("QuizMaker/addEssay");
        // Every type shows whole in its box; the first question ends as it began.
        for (const char* type : {"QuizMultiChoices", "QuizEssayQuestion", "QuizSingleChoice"}) {
            ui.tap("QuizMaker/editorRow0/qType_open");
            ui.tap("qType_entry:" + localized(type));
            EXPECT_EQ(ui.texts("QuizMaker/editorRow0/qType/shownEntry"), QStringList{localized(type)});
            EXPECT_FALSE(ui.property("QuizMaker/editorRow0/qType/shownEntry", "truncated").toBool()) << type;
        }
        ui.hover("QuizMaker/addMulti");
        shot("quiz-editor");
        ui.tap("QuizMaker/publishButton");
        shot("quiz-refused");
        ui.tap("QuizAlertWindow/confirmButton");
        ui.type("QuizMaker/editorRow0/option0", "4");
        ui.type("QuizMaker/editorRow0/option1", "7");
        ui.type("QuizMaker/editorRow1/qTitle", "Your thoughts");
        ui.tap("QuizMaker/publishButton");
        RCVotingPollRecordPdu answer = quiz->quizRecord();
        answer.title = quiz->hostRecord().title;
        answer.questions[0].selections = {0, 1};
        answer.questions[1].responses = {"质数只有两个因数"};
        for (const char* name : {"Dora", "王芳", "Emil"})
            quiz->receiveQuizResult(answer, name);
        ui.hover("QuizMaker/result0/column1");
        shot("quiz-results");
        quiz->close();

        config().userRole = "normal";
        auto* answering = makeView<QuizMaker>(&views);
        answering->loadQuiz(answer);
        answering->open();
        answering->center();
        ui.tap("QuizMaker/question0/option1");
        shot("quiz-answering");
        ui.tap("QuizMaker/commitButton");
        shot("quiz-commit-prompt");
        ui.tap("QuizAlertWindow/cancelButton");
        answering->close();
    }
    config().language = Config::LANGUAGE_EN;
}

} // namespace
} // namespace mirvala::test
