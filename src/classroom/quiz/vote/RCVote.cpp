#include "classroom/quiz/vote/RCVote.h"

#include "classroom/sharing/RCVoteEvent.h"
#include "runtime/Sleep.h"
#include "runtime/Texts.h"

namespace mirvala {

using namespace VoteCards;

namespace {

constexpr QSizeF EDITOR_SIZE{500, 550};
constexpr qreal RESULT_WIDTH = 495;
constexpr qreal TITLE_AND_MARGINS = 60;

qreal resultHeight(const RCVoteQuestionPdu& question)
{
    if (hasOptionCount(question.questionType) && question.optionNumber > 3)
        return 310 + (std::min(question.optionNumber, MAX_OPTIONS) - 3) * 50;
    return 310;
}

} // namespace

RCVote::RCVote()
{
    setTitle(localized("vote"));
    showEditor();
}

void RCVote::showEditor()
{
    m_currView = EDITOR_VIEW;
    setSize(EDITOR_SIZE);
    auto* editor = makeView<RCVoteEdit>(this);
    editor->listen(RCVoteEvent::VOTE_PUBLISH, this, &RCVote::publish);
    replaceContent(editor);
}

void RCVote::replaceContent(View* view)
{
    if (View* old = std::exchange(m_content, view).data())
        old->discard();
    emit viewChanged();
}

void RCVote::enterResultView(const RCVoteQuestionPdu& question)
{
    m_currView = RESULT_VIEW;
    const qreal height = resultHeight(question);
    setSize({RESULT_WIDTH, height});
    voteRecord = question;
    auto* result = makeView<RCVoteResult>(this, question, RESULT_WIDTH, height - TITLE_AND_MARGINS);
    result->listen(RCVoteEvent::VOTE_HIDE, this, [this] { close(); });
    // A stop that went nowhere leaves the vote running, and its time still ends it.
    result->listen(RCVoteEvent::VOTE_STOP, this, [this] {
        if (stopVote())
            m_countdown.stop();
    });
    replaceContent(result);
}

void RCVote::publish(const RCVoteQuestionPdu& question)
{
    // With the link down nothing reaches the class: the cards stay as the host shaped them, blanks, options and time
    // included, to be published again.
    if (send(RCVoteEvent::VOTE_PUBLISH, question).vetoed)
        return;
    m_countdown.stop();
    enterResultView(question);
    m_deadline = Sleep::sinceStart() + std::chrono::seconds(question.timeLimit);
    if (question.timeLimit > 0)
        m_countdown.restart();
}

void RCVote::showResultView(const RCVoteQuestionPdu& question)
{
    // A countdown of an earlier vote would otherwise stop this one.
    m_countdown.stop();
    enterResultView(question);
}

void RCVote::resumeCountdown(Millis left)
{
    if (m_currView != RESULT_VIEW)
        return;
    m_deadline = Sleep::sinceStart() + left;
    m_countdown.restart();
}

void RCVote::receiveVoteResult(const QStringList& answers, const QString& name, const QString& respondent)
{
    RCVoteResult* view = result();
    if (!voteRecord || !view)
        return;
    voteRecord->answers = answers;
    view->receiveVoteResult(*voteRecord, name, respondent);
}

// The vote ends a second after the answering bars show 00:00. Time is read from the clock rather than counted in
// ticks, which a busy machine swallows and a sleeping one does not make. A computer that wakes after that time may find
// its link gone: the countdown tries again each second until the end reaches the class.
void RCVote::onTick()
{
    if (Sleep::sinceStart() - m_deadline < 1s)
        return;
    m_countdown.stop();
    if (!stopVote())
        m_countdown.start();
}

bool RCVote::stopVote()
{
    // An end that cannot reach the class leaves the vote running, to be ended once the link is back.
    if (send(RCVoteEvent::VOTE_STOP).vetoed)
        return false;
    showEditor();
    return true;
}

} // namespace mirvala
