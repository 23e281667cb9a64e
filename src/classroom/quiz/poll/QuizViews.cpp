#include "classroom/quiz/poll/QuizViews.h"

#include "runtime/Numbers.h"
#include "runtime/Texts.h"

namespace mirvala {

using namespace Quiz;

void QuizQuestionList::setQuizTle(const QString& title)
{
    if (title == m_quizTle)
        return;
    m_quizTle = title;
    emit headerChanged();
}

void QuizQuestionList::setData(QList<RCVotingPollQuestionPdu>* questions)
{
    m_questions = questions;
    QList<Row> rows;
    for (int i = 0; questions && i < questions->size(); ++i)
        rows << rowOf(i);
    m_rows.assign(rows);
}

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
}

QList<RCVotingPollQuestionPdu> QuizQuestionList::data()
{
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
    QList<Row> rows;
    for (const HostQuestion& h : questions) {
        const RCVotingPollQuestionPdu& q = h.question;
        Row row{.qTitle = "Q" + QString::number(q.index + 1) + "  " + q.title,
                .qType = typeText(q.type),
                .chart = q.type == SINGLE_CHOICE || q.type == MULTI_CHOICE};
        if (row.chart) {
            double largest = 0;
            for (int i = 0; i < q.options.size(); ++i) {
                const QString& text = q.options[i];
                ChartItem item{.option = text.size() <= 4 ? text : text.left(4) + "...", .lableOption = text};
                if (const auto& tally = h.tallies.value(i)) {
                    item.selection = tally->answer;
                    item.author = tally->author;
                    item.answerAuthorNumber = tally->answerAuthorNumber;
                }
                largest = std::max(largest, item.selection);
                row.items << item;
            }
            if (largest > 10)
                row.axisMaximum = largest * 1.5;
        } else {
            row.responses = q.responses;
        }
        rows << row;
    }
    m_rows.assign(rows);
}

QString QuizResultList::tipOf(const ChartItem& item)
{
    const QString share = item.selection == 0 ? "0" : shareText(item.selection, item.answerAuthorNumber.value_or(0));
    return item.lableOption + "\n" + toText(item.selection) + "(" + share + "%)\n" + item.author.value_or(QString());
}

QString QuizResultList::datatipfunction(int row, int item) const
{
    if (row < 0 || row >= m_rows.size() || item < 0 || item >= m_rows.rows()[row].items.size())
        return {};
    return tipOf(m_rows.rows()[row].items[item]);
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

void QuizAlertWindow::confirm()
{
    const auto action = std::exchange(m_action, nullptr);
    close();
    if (action)
        action();
}

} // namespace mirvala
