/*
 * Fills the respondent's question list and the host's result list from quiz records, and runs a
 * small prompt window. The question list edits the caller's records in place: a change is written
 * there first and the row is then rebuilt from it, so what is shown and what data() returns agree.
 * The result list turns tallies into chart columns and essay responses into row models kept
 * between updates. Both lists hold a pointer to what setData() was given, so those questions must
 * outlive their use here.
 */
#include "classroom/quiz/poll/QuizViews.h"

#include "foundation/Util.h"
#include "runtime/Numbers.h"
#include "runtime/Texts.h"

namespace mirvala {

using namespace Quiz;

namespace {

/// A question written right to left would take the count of respondents written after it into its own words, and
/// show it before them: the question is set apart from the count.
QString questionBeforeCount(const HostQuestion& h)
{
    const QString& title = h.question.title;
    const QString count = h.count > 0 ? QString("(%1)").arg(h.count) : QString();
    // With a count of 3, "Why?(3)" is split into "Why?" and "(3)", and only the first part is set
    // apart. Without a count the suffix is empty, which any title ends with, so the whole title is
    // set apart.
    const qsizetype end = title.endsWith(count) ? title.size() - count.size() : title.size();
    return nameAmongWords(title.left(end)) + title.mid(end);
}

} // namespace

void QuizQuestionList::setQuizTle(const QString& title)
{
    if (title == m_quizTle)
        return;
    m_quizTle = title;
    emit headerChanged();
}

void QuizQuestionList::setData(QList<RCVotingPollQuestionPdu>* questions)
{
    // Null empties the list: no rows are built, and choose(), setEssay() and data() return early
    // from then on.
    m_questions = questions;
    QList<Row> rows;
    for (int i = 0; questions && i < questions->size(); ++i)
        rows << rowOf(i);
    m_rows.assign(rows);
}

// Checks neither the pointer nor the position, so callers must. A record with fewer selections
// than options, or with no response, is fine: value() gives 0 or an empty text. A type outside the
// known range is labelled as an essay, while the row keeps the number itself.
QuizQuestionList::Row QuizQuestionList::rowOf(int position) const
{
    const RCVotingPollQuestionPdu& q = (*m_questions)[position];
    Row row{.qTitle = QString::number(q.index + 1) + "." + q.title,
            .qType = q.type >= SINGLE_CHOICE && q.type <= ESSAY ? typeText(q.type) : typeText(ESSAY),
            .type = q.type,
            .options = q.options,
            .essay = q.responses.value(0)};
    for (int i = 0; i < q.options.size(); ++i)
        row.chosen << (q.selections.value(i) == 1);
    return row;
}

void QuizQuestionList::choose(int row, int option, bool chosen)
{
    if (!m_questions || row < 0 || row >= m_questions->size())
        return;
    RCVotingPollQuestionPdu& q = (*m_questions)[row];
    if (q.type != SINGLE_CHOICE && q.type != MULTI_CHOICE)
        return;
    if (option < 0 || option >= q.options.size())
        return;
    // The new list is exactly as long as the options, with 1 for chosen and 0 for anything else,
    // however short the old one was. In a single-choice question at 0,1,0, choosing option 2 gives
    // 0,0,1, and clearing option 1 gives 0,0,0.
    QList<qint32> selections;
    for (int i = 0; i < q.options.size(); ++i) {
        if (i == option)
            selections << (chosen ? 1 : 0);
        else
            selections << (q.type == SINGLE_CHOICE && chosen ? 0 : (q.selections.value(i) == 1 ? 1 : 0));
    }
    q.selections = selections;
    m_rows.replace(row, rowOf(row));
}

void QuizQuestionList::setEssay(int row, const QString& text)
{
    if (!m_questions || row < 0 || row >= m_questions->size())
        return;
    RCVotingPollQuestionPdu& q = (*m_questions)[row];
    if (q.responses.isEmpty())
        q.responses << text;
    else
        q.responses[0] = text;
    // A row scrolled out of the list is made again from its model row when it comes back, and shows what the pupil
    // wrote only if that row holds it too. The field itself keeps its text and cursor, since the text is the same.
    m_rows.replace(row, rowOf(row));
}

QList<RCVotingPollQuestionPdu> QuizQuestionList::data()
{
    // Counting restarts on each call, so answerNumber() reflects the answers as of the last call.
    // A multiple-choice question adds one however many options are chosen.
    m_answerNumber = 0;
    if (!m_questions)
        return {};
    for (const RCVotingPollQuestionPdu& q : *m_questions) {
        const bool answered = q.type == SINGLE_CHOICE || q.type == MULTI_CHOICE
                                  ? q.selections.contains(1)
                                  : !q.responses.isEmpty() && !q.responses[0].isEmpty();
        m_answerNumber += answered ? 1 : 0;
    }
    return *m_questions;
}

void QuizResultList::setQuizTle(const QString& title)
{
    if (title == m_quizTle)
        return;
    m_quizTle = title;
    emit headerChanged();
}

void QuizResultList::setData(const QList<HostQuestion>& questions)
{
    m_questions = &questions;
    QList<Row> rows;
    // Models are added but never removed, since rows point at them. Each sits behind its own
    // pointer, so its address survives growth of the vector, and a position gets the same model at
    // every update: a new essay answer reaches the view through that model, without a change of
    // the row's pointer.
    while (m_answers.size() < size_t(questions.size()))
        m_answers.push_back(std::make_unique<Answers>(
            std::initializer_list<Answers::Role>{{"answerText", [](const QString& text) { return text; }}}));
    for (int position = 0; position < questions.size(); ++position) {
        const HostQuestion& h = questions[position];
        const RCVotingPollQuestionPdu& q = h.question;
        Row row{.qTitle = "Q" + QString::number(q.index + 1) + "  " + questionBeforeCount(h),
                .qType = typeText(q.type),
                .chart = q.type == SINGLE_CHOICE || q.type == MULTI_CHOICE};
        if (row.chart) {
            double largest = 0;
            for (int i = 0; i < q.options.size(); ++i) {
                const QString& text = q.options[i];
                ChartItem item{.option = text.size() <= 4 ? text : Util::leadingUnits(text, 4) + "...",
                               .lableOption = text};
                // An option without a tally keeps a selection of 0 and no respondent number, which
                // tipOf() takes as 0.
                if (const auto& tally = h.tallies.value(i)) {
                    item.selection = tally->answer;
                    item.answerAuthorNumber = tally->answerAuthorNumber;
                }
                largest = std::max(largest, item.selection);
                row.items << item;
            }
            // Up to 10 the axis keeps its default maximum, so small tallies are drawn to one
            // scale; a largest column of 12 gives 18.
            if (largest > 10)
                row.axisMaximum = largest * 1.5;
        } else {
            // Own copies of the texts: a list shared with the record would be copied whole at its next answer.
            // Lines shown stay only while they are still the first lines of the record: a respondent who answers
            // again changes her line where it stands.
            Answers& answers = *m_answers[position];
            // If the model holds A, B and the record has A, B, C, only C is appended. If the
            // record has A, X, or just A, the model is cleared and the loop below, starting at 0
            // again, refills it.
            const int known = answers.size();
            bool grew = known <= q.responses.size();
            for (int i = 0; grew && i < known; ++i)
                grew = answers.rows()[i] == q.responses[i];
            if (!grew)
                answers.clear();
            for (int i = answers.size(); i < q.responses.size(); ++i)
                answers.append(QString(q.responses[i].data(), q.responses[i].size()));
            row.responses = &answers;
        }
        rows << row;
    }
    m_rows.assign(rows);
}

// A selection of 0 gives "0" directly, so an absent or zero respondent number is not divided by in
// that case. One out of three gives "33.33".
QString QuizResultList::tipOf(const ChartItem& item, const std::optional<QString>& author)
{
    const QString share = item.selection == 0 ? "0" : shareText(item.selection, item.answerAuthorNumber.value_or(0));
    return item.lableOption + "\n" + toText(item.selection) + "(" + share + "%)\n" + author.value_or(QString());
}

// The figures come from the row as last built, the names from the caller's questions as they are
// now. Essay rows have no items, so the range check gives them an empty tip.
QString QuizResultList::datatipfunction(int row, int item) const
{
    if (row < 0 || row >= m_rows.size() || item < 0 || item >= m_rows.rows()[row].items.size())
        return {};
    std::optional<QString> author;
    if (m_questions && row < m_questions->size()) {
        if (const auto& tally = (*m_questions)[row].tallies.value(item))
            author = tally->author;
    }
    return tipOf(m_rows.rows()[row].items[item], author);
}

QuizAlertWindow::QuizAlertWindow() : m_confirmLabel(localized("QuizCommitConfirm"))
{
    setTitle(localized("MainFrameLogoutTitle"));
    setSize({340, 195});
}

void QuizAlertWindow::confirmOnly(const QString& label)
{
    m_confirmLabel = label;
    m_cancelVisible = false;
    emit changed();
}

// The action is taken out of the member before it runs, so a second confirm only closes the
// window. It runs after close(), from a local, and may therefore set a new action for this window.
void QuizAlertWindow::confirm()
{
    const auto action = std::exchange(m_action, nullptr);
    close();
    if (action)
        action();
}

} // namespace mirvala
