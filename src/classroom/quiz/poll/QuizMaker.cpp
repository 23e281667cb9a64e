/*
 * Runs the quiz popup through its three views: the editor with a draft, the question list a
 * respondent answers, and the results with their tallies. `m_record` holds the questions being
 * edited or answered, and both lists work on them through a pointer, while `m_host` holds the
 * tallies the results are drawn from. `m_published` decides which of the two the publish toggle,
 * import and export work on. A result sheet imported during a running quiz takes the place of
 * `m_host`, and the live tallies wait in `m_runningBehindSheet` until the next accepted answer.
 * State changes come before the call that emits `viewChanged`, since the bindings read it then.
 */
#include "classroom/quiz/poll/QuizMaker.h"

#include "classroom/sharing/RCVoteEvent.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "runtime/SavedFile.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/popups/Alert.h"
#include "workbook/WorkbookError.h"

#include <QFile>
#include <QFileInfo>

namespace mirvala {

using namespace Quiz;

namespace {

// 64 << 20 is 67,108,864 bytes; a file of exactly this size is still imported.
constexpr qint64 MAX_IMPORT_BYTES = 64 << 20;

// A choice question starts with four empty options for the host to fill, an essay question with
// none.
RCVotingPollQuestionPdu newQuestion(qint32 index, qint32 type)
{
    RCVotingPollQuestionPdu question{.index = index, .type = type, .score = 5, .timeLimit = 10};
    if (type != ESSAY)
        question.options = QStringList(4);
    return question;
}

/// What a host who chose the file is told; the detail goes to the log.
QString failureReason(const WorkbookError& error)
{
    Log("QuizMaker").info(QString("workbook: ") + error.what());
    switch (error.kind()) {
    case WorkbookError::Kind::NotAWorkbook:
        return localized("QuizWorkbookNotAWorkbook");
    case WorkbookError::Kind::Protected:
        return localized("QuizWorkbookProtected");
    case WorkbookError::Kind::TooLarge:
        return localized("QuizWorkbookTooLarge");
    case WorkbookError::Kind::Formula:
        return localized("QuizWorkbookFormula");
    case WorkbookError::Kind::CodePage:
        return localized("QuizWorkbookCodePage");
    // Falls to the last return, which also gives a text to a kind that has no case of its own.
    case WorkbookError::Kind::Damaged:
        break;
    }
    return localized("QuizWorkbookDamaged");
}

} // namespace

// The menu's role is read once here and stays fixed, while loadQuiz() asks the configuration again
// at each call.
QuizMaker::QuizMaker() : m_hostMenu(config().isHost())
{
    setTitle(localized("QuizAppName"));
    setSize({604, 552});
    newQuiz();
    showEditor();
}

void QuizMaker::newQuiz()
{
    // The whole record is replaced, title included. The greeting and the quiz type live outside it
    // and keep their values.
    m_record = {.settings = RCVotingPollSettingsPdu{.timer = true, .timeLimit = 3 * 60}};
    m_record.questions << newQuestion(0, SINGLE_CHOICE);
    m_host = {};
    m_runningBehindSheet.reset();
    // The editor gets the address of a member, which stays good when `m_record` is assigned anew.
    m_editor.setData(&m_record.questions);
    emit headerChanged();
}

QStringList QuizMaker::quizTypes() const
{
    // The order matters: `m_quizTypeIndex` picks from this list by position.
    return {localized("QuizSatisfactionSurvey"), localized("QuizVote"), localized("QuizClassTest"),
            localized("QuizOther")};
}

void QuizMaker::setQuizTitle(const QString& title)
{
    // An unchanged title emits nothing, so a field bound both ways does not set off another round.
    if (title == m_record.title)
        return;
    m_record.title = title;
    emit headerChanged();
}

// Puts `view` in place of the current content and discards the old one; null leaves no content, as
// the editor view has none. Passing the view already shown would discard it, so showResults()
// calls this only for a view it has just made.
void QuizMaker::showContent(View* view)
{
    if (View* old = std::exchange(m_content, view).data())
        old->discard();
    emit viewChanged();
}

void QuizMaker::showEditor()
{
    m_currView = EDITOR_VIEW;
    m_editor.setData(&m_record.questions);
    showContent(nullptr);
}

void QuizMaker::showResults()
{
    m_currView = RESULT_VIEW;
    const TitleParts parts = splitTitle(m_host.title);
    // Null when nothing or a question list is shown. A result view already on screen is refilled,
    // not rebuilt, as answers come in.
    auto* results = resultList();
    if (!results) {
        results = makeView<QuizResultList>(this);
        showContent(results);
    }
    results->setQuizTle(parts.title);
    results->setQuizType(parts.type);
    results->quizGreetings = parts.greeting;
    results->setData(m_host.questions);
    emit viewChanged();
}

void QuizMaker::addQuestion(int type)
{
    // The range check counts on SINGLE_CHOICE being the lowest type and ESSAY the highest.
    if (m_currView != EDITOR_VIEW || type < SINGLE_CHOICE || type > ESSAY)
        return;
    // Indexes start at 0, so the size is the next free one: after two questions the new one gets
    // index 2.
    m_editor.append(newQuestion(qint32(m_record.questions.size()), type));
}

RCVotingPollRecordPdu QuizMaker::cleanedRecord()
{
    RCVotingPollRecordPdu record;
    record.questions = m_editor.data();
    // Title, type and greeting travel as one string, which splitTitle() takes apart again for
    // display. A type index outside the list gives an empty type.
    record.title = joinTitle(m_record.title, quizTypes().value(m_quizTypeIndex), m_greeting);
    return record;
}

// Replaces the prompt on screen, if there is one. Callers set its buttons and handler on `m_alert`
// afterwards, which by then points to the new window.
void QuizMaker::prompt(const QString& text)
{
    if (m_alert)
        m_alert->close();
    m_alert = makeView<QuizAlertWindow>(this);
    m_alert->deleteOnClose();
    m_alert->setPrompt(text);
    m_alert->open(Popup::Modal);
    m_alert->center(this);
}

void QuizMaker::togglePublish()
{
    if (!m_hostMenu)
        return;
    if (m_published) {
        // A host who rejoined holds no questions in the editor, and may stop the quiz all the same. With the link
        // down the end reaches nobody, and the quiz runs on, to be ended once the link is back.
        if (send(QuizEvent::QUIZ_EVENT_TERMINATE_POLL).vetoed)
            return;
        m_published = false;
        newQuiz();
        logRecord(m_record);
        return;
    }
    // This read must come before optionNumberEnough(), which reports on the last read of data().
    const QList<RCVotingPollQuestionPdu> kept = m_editor.data();
    if (kept.isEmpty() || !m_editor.optionNumberEnough()) {
        prompt(localized(kept.isEmpty() ? "QuizEditorCanNotBeNull" : "QuizOptionIsNotEnough"));
        m_alert->confirmOnly(localized("MediaSettingConform"));
        emit viewChanged();
        return;
    }
    const RCVotingPollRecordPdu record = cleanedRecord();
    // A veto returns before anything is changed, so the draft stays in the editor and can be
    // published again.
    if (send(QuizEvent::QUIZ_EVENT_DELIVER_POLL, record).vetoed)
        return;
    m_record.questions = record.questions;
    // The tallies take the joined title as it was sent: sumCommit() turns away answers whose title
    // differs from it. `m_record` keeps the plain title.
    m_host = HostRecord::from(record);
    m_runningBehindSheet.reset();
    m_published = true;
    showResults();
    logRecord(record);
}

void QuizMaker::logRecord(const RCVotingPollRecordPdu& record) const
{
    Log log("QuizMaker");
    log.info("onClickPublishPoll quiz: " + record.title);
    for (const RCVotingPollQuestionPdu& question : record.questions) {
        log.info("onClickPublishPoll questions: " + question.title);
        for (int i = 0; i < question.options.size(); ++i)
            log.info("  " + QString::number(i) + ":" + question.options[i]);
    }
}

void QuizMaker::removedFromStage()
{
    RCPopupBase::removedFromStage();
    // Left standing, a commit prompt would keep the frame beneath it modal, and its confirm would send whatever
    // quiz the popup holds by then.
    if (m_alert)
        m_alert->close();
}

void QuizMaker::loadQuiz(const RCVotingPollRecordPdu& record)
{
    if (config().isHost())
        return;
    // An open commit prompt sends `m_record` as it is when confirmed, which would now be the new
    // quiz.
    if (m_alert)
        m_alert->close();
    m_record = record;
    m_currView = QUIZ_VIEW;
    const TitleParts parts = splitTitle(record.title);
    auto* list = makeView<QuizQuestionList>(this);
    list->setQuizTle(parts.title);
    list->setQuizType(parts.type);
    list->setQuizGreetings(parts.greeting);
    // The list is given the questions inside `m_record`, so the record has to be assigned first.
    list->setData(&m_record.questions);
    showContent(list);
}

void QuizMaker::loadQuizResult(const RCVotingPollRecordPdu& record)
{
    m_record = record;
    m_host = HostRecord::from(record);
    m_runningBehindSheet.reset();
    loadQuizResult();
}

void QuizMaker::loadQuizResult()
{
    m_published = true;
    showResults();
}

void QuizMaker::receiveQuizResult(const RCVotingPollRecordPdu& record, const QString& name, const QString& respondent)
{
    // Results read from a sheet match no quiz that runs: the running quiz's answers go on being counted behind them,
    // and its next answer brings them back to the screen.
    if (!sumCommit(m_runningBehindSheet ? *m_runningBehindSheet : m_host, record, name, respondent))
        return;
    // The live tallies, with this answer already in them, replace the sheet's results, which are
    // dropped.
    if (m_runningBehindSheet)
        m_host = *std::exchange(m_runningBehindSheet, std::nullopt);
    if (m_currView == RESULT_VIEW)
        showResults();
}

void QuizMaker::commit()
{
    QuizQuestionList* list = questionList();
    if (!list)
        return;
    m_record.questions = list->data();
    // With five questions and three answered this is 2, and the third prompt names that number. A
    // quiz without questions gives 0 and takes the first prompt.
    const int unanswered = int(m_record.questions.size()) - list->answerNumber();
    if (unanswered == 0)
        prompt(localized("QuizPrompt1"));
    else if (unanswered == m_record.questions.size())
        prompt(localized("QuizPrompt2"));
    else
        prompt(localized("QuizPrompt3") + QString::number(unanswered) + localized("QuizPrompt4"));
    m_alert->onConfirm([this] {
        // Answers that could not go out stay on the screen, to be sent again.
        if (send(QuizEvent::QUIZ_EVENT_COMMIT_POLL, m_record).vetoed) {
            prompt(unsentAnswersText());
            m_alert->confirmOnly(localized("MediaSettingConform"));
            return;
        }
        close();
    });
}

QByteArray QuizMaker::exportBytes(int& altered)
{
    if (!m_published) {
        // Exporting a draft also cleans it: the questions as data() returns them replace the
        // edited ones, and the editor is bound again to show them.
        m_record.questions = m_editor.data();
        m_editor.setData(&m_record.questions);
        return exportSheet(HostRecord::from(m_record), false, &altered);
    }
    return exportSheet(m_host, true, &altered);
}

void QuizMaker::saveAs()
{
    QByteArray bytes;
    int altered = 0;
    try {
        bytes = exportBytes(altered);
    } catch (const WorkbookError& error) {
        Alert::show(this, localized("QuizExportFailed").arg(failureReason(error)));
        return;
    }
    // The bytes are made before the dialog and copied into the handler, so answers that arrive
    // while the host picks a name are not in the file.
    platform().chooseFile(this, {localized("QuizSaveAs"), {"Excel 97-2003 (*.xls)"}, "quiz.xls"},
                          [this, bytes, altered](const QString& path) {
                              if (path.isEmpty())
                                  return;
                              // A full disk must neither pass for a saved quiz nor spoil the workbook that was there.
                              if (const auto failure = saveWhole(path, bytes)) {
                                  Log("QuizMaker").info("export failed: " + *failure);
                                  Alert::show(this,
                                              localized("QuizExportFailed").arg(localized("QuizFileCannotBeWritten")));
                                  return;
                              }
                              // `altered` counts the cells that read back differently from what
                              // was written; the file is saved all the same.
                              Alert::show(this, altered > 0 ? localized("QuizExportAltered").arg(altered)
                                                            : localized("QuizExportSuccess"));
                          });
}

void QuizMaker::importFrom()
{
    platform().chooseFile(
        this, {localized("QuizImportFrom"), {"Excel 97-2003 (*.xls)", "all Type (*.*)"}, {}},
        [this](const QString& path) {
            if (path.isEmpty())
                return;
            // A link to a device or a pipe is listed as a file of no bytes, and reading it would not end.
            const bool isFile = QFileInfo(path).isFile();
            QFile file(path);
            if (!isFile || !file.open(QIODevice::ReadOnly)) {
                Log("QuizMaker").info("import failed: " + (isFile ? file.errorString() : QString("not a file")));
                Alert::show(this, localized("QuizImportFailed").arg(localized("QuizFileCannotBeOpened")));
                return;
            }
            // What is read is bounded as well, for a file that grows after its size was asked.
            const QByteArray bytes = file.size() > MAX_IMPORT_BYTES ? QByteArray() : file.read(MAX_IMPORT_BYTES + 1);
            // A file known to be too large is not read at all. For the others the one extra byte
            // asked for tells a file at the limit from one beyond it.
            if (file.size() > MAX_IMPORT_BYTES || bytes.size() > MAX_IMPORT_BYTES) {
                Alert::show(this, localized("QuizImportFailed").arg(localized("QuizWorkbookTooLarge")));
                return;
            }
            importBytes(bytes);
        });
}

void QuizMaker::importBytes(const QByteArray& bytes)
{
    ImportedQuiz imported;
    try {
        // The sheet is read into a local, and the popup's state is touched only after the checks
        // below.
        imported = importSheet(bytes, m_published);
    } catch (const WorkbookError& error) {
        Alert::show(this, localized("QuizImportFailed").arg(failureReason(error)));
        return;
    }
    if (imported.record.questions.isEmpty()) {
        Alert::show(this, localized("QuizImportNoQuestion"));
        return;
    }
    // Options beyond the limit count here as well as in `droppedOptions`; rows before the first
    // question count only here.
    if (imported.skippedRows > 0)
        Log("QuizMaker").info(QString("import skipped %1 rows").arg(imported.skippedRows));

    m_record = {};
    for (const HostQuestion& h : imported.record.questions)
        m_record.questions << h.question;
    if (m_published) {
        // Only the first sheet sets the live tallies aside. On a second import `m_host` holds the
        // first sheet's results, and moving those here would overwrite the running quiz's answers.
        if (!m_runningBehindSheet)
            m_runningBehindSheet = std::move(m_host);
        m_host = imported.record;
        showResults();
    } else {
        m_host = {};
        showEditor();
    }
    emit headerChanged();
    // A question keeps at most ten options, so one with twelve in the sheet adds 2 to this number.
    if (imported.droppedOptions > 0)
        Alert::show(this, localized("QuizImportOptionsLeftOut").arg(imported.droppedOptions));
}

} // namespace mirvala
