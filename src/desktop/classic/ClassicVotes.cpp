// The classic frame's votes and quizzes: the host's popups open centred, a participant's answering bar slides up
// between the side panels.
#include "classroom/quiz/FrameVotes.h"
#include "classroom/quiz/poll/QuizMaker.h"
#include "desktop/classic/RCMainFrameZivOr.h"

namespace mirvala {

// The columns stand inside the classroom's side margins: measured from the frame's edges, the bar would reach over
// both columns by the margin.
void RCMainFrameZivOr::createVotes()
{
    m_votes = new FrameVotes(*this, [this] {
        // Asked as the frame changes size, before its rows are laid out again: only the margin is read from them.
        const auto* middle = findChild<QQuickItem*>("middleGroup");
        const qreal inset = middle ? middle->mapToItem(this, QPointF()).x() : 0;
        return FrameVotes::BarArea{.left = inset + m_leftPanelWidth,
                                   .width = width() - 2 * inset - m_leftPanelWidth - m_rightPanelWidth,
                                   .bottom = height()};
    });
}

void RCMainFrameZivOr::showVoteNew(const RCVoteQuestionPdu& question)
{
    m_votes->showVoteNew(question);
}

void RCMainFrameZivOr::hideVoteNew()
{
    m_votes->hideVoteNew();
}

void RCMainFrameZivOr::receiveVoteSubmit(const amf::Array& answers, const QString& nodeName, const QString& respondent)
{
    m_votes->receiveVoteSubmit(answers, nodeName, respondent);
}

void RCMainFrameZivOr::showVotingPoll(const RCVotingPollRecordPdu& record)
{
    m_votes->showVotingPoll(record);
}

void RCMainFrameZivOr::receiveVotingPoll(const RCVotingPollRecordPdu& record, const QString& nodeName,
                                         const QString& respondent)
{
    m_votes->receiveVotingPoll(record, nodeName, respondent);
}

void RCMainFrameZivOr::hideVotingPoll()
{
    m_votes->hideVotingPoll();
}

void RCMainFrameZivOr::startVote()
{
    m_votes->startVote();
}

void RCMainFrameZivOr::pollingButtonClickEventHandler()
{
    m_votes->pollingButtonClickEventHandler();
}

QuizMaker* RCMainFrameZivOr::quiz() const
{
    return m_votes->quiz();
}

} // namespace mirvala
