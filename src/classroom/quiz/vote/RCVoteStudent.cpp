/*
 * Runs one participant's answering bar: setQuestions loads a card and starts its countdown, select
 * or setBlank gathers the answer, and submit sends it. Reaching zero neither sends nor closes
 * anything. A choice lives in m_selected and typed text in m_blanks, and fill() decides which of
 * them submit reads.
 */
#include "classroom/quiz/vote/RCVoteStudent.h"

#include "classroom/sharing/RCVoteEvent.h"
#include "runtime/Sleep.h"
#include "runtime/Texts.h"

namespace mirvala {

RCVoteStudent::RCVoteStudent(qreal width, qreal height)
{
    setSize({width, height});
}

void RCVoteStudent::setQuestions(const RCVoteQuestionPdu& question)
{
    // Stored first, because fill() below reads the type from m_question.
    m_question = question;
    m_question.answers.clear();
    m_labels = VoteCards::optionLabels(question.questionType, question.optionNumber);
    m_selected = -1;
    m_blanks = QStringList(fill() ? m_labels.size() : 0);
    m_secondsLeft = question.timeLimit;
    m_deadline = Sleep::sinceStart() + std::chrono::seconds(question.timeLimit);
    m_minutes.clear();
    m_seconds.clear();
    if (m_secondsLeft > 0)
        m_clock.restart();
    else
        m_clock.stop();
    emit questionChanged();
    emit answersChanged();
    emit clockChanged();
}

void RCVoteStudent::select(int position)
{
    position = position >= 0 && position < m_labels.size() && !fill() ? position : -1;
    if (position == m_selected)
        return;
    m_selected = position;
    emit answersChanged();
}

void RCVoteStudent::setBlank(int position, const QString& text)
{
    if (position < 0 || position >= m_blanks.size() || m_blanks[position] == text)
        return;
    m_blanks[position] = text;
}

// The time left is read from the clock, so that ticks that a busy machine swallows, or a sleeping one does not make,
// are not added to the vote.
void RCVoteStudent::onTick()
{
    if (m_secondsLeft <= 0)
        return;
    const qint64 left = (m_deadline - Sleep::sinceStart()).count();
    // Rounds up to whole seconds and drops at least one each tick: of 30 s, a late tick with 26500
    // ms left gives 27, while an early one with 29001 ms left would round to 30 and is held to 29.
    m_secondsLeft = int(std::clamp<qint64>((left + 999) / 1000, 0, m_secondsLeft - 1));
    m_minutes = "0" + QString::number(m_secondsLeft / 60);
    m_seconds = QString::number(m_secondsLeft % 60).rightJustified(2, '0');
    emit clockChanged();
}

void RCVoteStudent::submit()
{
    RCVoteQuestionPdu answered = m_question;
    answered.answers.clear();
    // One entry per label: the second of four choices gives 0, 1, 0, 0, and no choice gives all
    // zeros.
    for (int i = 0; i < m_labels.size(); ++i)
        answered.answers << (fill() ? m_blanks[i].trimmed() : QString(i == m_selected ? "1" : "0"));

    if (send(RCVoteEvent::VOTE_SUBMIT, answered).vetoed) {
        m_error = unsentAnswersText();
        emit errorChanged();
        return;
    }
    m_clock.stop();
    close();
}

void RCVoteStudent::abandon()
{
    m_clock.stop();
    close();
}

} // namespace mirvala
