// The cards that a pupil is shown when the teacher publishes a vote.
#pragma once

#include "protocol/pdu/DataPdus.h"

namespace mirvala::test {

/// A card of letters to choose from, A to D by default.
inline RCVoteQuestionPdu letterCard(int options = 4)
{
    RCVoteQuestionPdu question;
    question.questionType = 1;
    question.optionNumber = options;
    return question;
}

} // namespace mirvala::test
