// The six answer cards of the quick vote: their wire values, what each offers, and how shares are written.
#pragma once

#include "protocol/pdu/DataPdus.h"

#include <QStringList>

#include <optional>

namespace mirvala::VoteCards {

inline constexpr qint32 QUESTION_TYPE_LETTER = 0;
inline constexpr qint32 QUESTION_TYPE_NUMBER = 1;
inline constexpr qint32 QUESTION_TYPE_FILL = 2;
inline constexpr qint32 QUESTION_TYPE_LISTEN = 3;
inline constexpr qint32 QUESTION_TYPE_RIGHT = 4;
inline constexpr qint32 QUESTION_TYPE_YES = 5;

/// No card offers more.
inline constexpr int MAX_OPTIONS = 6;

bool hasTwoFixedAnswers(qint32 type);
/// The letter, number and fill cards, whose option count the host chooses.
bool hasOptionCount(qint32 type);

/// A card as it came from a peer, with its option count within what a card can offer; empty for an unknown card.
std::optional<RCVoteQuestionPdu> fromPeer(RCVoteQuestionPdu question);

/// How many entries one participant's answers to the card hold: one for each option or blank that it offers.
int answerCount(const RCVoteQuestionPdu& card);

/// The shown text of each option: "A".."F", "1".."6", the fixed answers, or empty texts for blanks.
QStringList optionLabels(qint32 type, int optionNumber);

/// Whether a blank's answer is the one that the host expects. Letters keep their case; the full-width forms that a
/// Chinese input method writes for the keyboard's letters, digits, signs and space are those same characters, and a
/// letter written with its accent apart is that letter with the accent.
bool isExpectedAnswer(const QString& given, const QString& expected);

/// count ÷ total as a percentage rounded to `decimals` places of the share's percent, without trailing zeros:
/// "66.67", "50", "100". 0 when there is no total.
QString percentText(double count, double total);

} // namespace mirvala::VoteCards
