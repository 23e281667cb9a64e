// The view events of the quick vote and of quizzes.
#pragma once

#include "foundation/Config.h"
#include "protocol/pdu/DataPdus.h"
#include "runtime/Events.h"
#include "runtime/Texts.h"

namespace mirvala {

namespace RCVoteEvent {
inline constexpr Topic<RCVoteQuestionPdu> VOTE_PUBLISH{"vote.publish"};
inline constexpr Topic<RCVoteQuestionPdu> VOTE_SUBMIT{"vote.submit"};
inline constexpr Topic<> VOTE_HIDE{"vote.hide"};
inline constexpr Topic<> VOTE_STOP{"vote.stop"};
} // namespace RCVoteEvent

namespace QuizEvent {
inline constexpr Topic<RCVotingPollRecordPdu> QUIZ_EVENT_DELIVER_POLL{"quiz.event.deliver.poll"};
inline constexpr Topic<RCVotingPollRecordPdu> QUIZ_EVENT_COMMIT_POLL{"quiz.event.response.poll"};
inline constexpr Topic<> QUIZ_EVENT_TERMINATE_POLL{"quiz.event.terminate.poll"};
} // namespace QuizEvent

/// Answers to a vote or a quiz go to the teacher alone: while no teacher is in the class, nobody would take them.
inline bool answersReachATeacher()
{
    return config().hostID > 0;
}

/// What a participant whose answers could not go out reads: no teacher to take them, or no link.
inline QString unsentAnswersText()
{
    return localized(answersReachATeacher() ? "SendFailedNetError" : "SendFailedNoHost");
}

} // namespace mirvala
