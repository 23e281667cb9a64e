// The classic frame's votes and quizzes: the host's popups open centred, a participant's answering bar slides up
// between the side panels.
#include "classroom/quiz/FrameVotes.h"
#include "classroom/quiz/poll/QuizMaker.h"
#include "desktop/classic/RCMainFrameZivOr.h"

namespace mirvala {

void RCMainFrameZivOr::createVotes()
{
    m_votes = new FrameVotes(*this, [this] {
        return FrameVotes::BarArea{.left = qreal(m_leftPanelWidth),
                                   .width = width() - m_leftPanelWidth - m_rightPanelWidth,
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
