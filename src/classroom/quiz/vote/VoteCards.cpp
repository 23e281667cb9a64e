#include "classroom/quiz/vote/VoteCards.h"

#include "runtime/Numbers.h"
#include "runtime/Texts.h"

#include <cmath>

namespace mirvala::VoteCards {

bool hasTwoFixedAnswers(qint32 type)
{
    return type == QUESTION_TYPE_LISTEN || type == QUESTION_TYPE_RIGHT || type == QUESTION_TYPE_YES;
}

bool hasOptionCount(qint32 type)
{
    return type == QUESTION_TYPE_LETTER || type == QUESTION_TYPE_NUMBER || type == QUESTION_TYPE_FILL;
}

std::optional<RCVoteQuestionPdu> fromPeer(RCVoteQuestionPdu question)
{
    if (!hasOptionCount(question.questionType) && !hasTwoFixedAnswers(question.questionType))
        return std::nullopt;
    question.optionNumber = std::clamp(question.optionNumber, 0, MAX_OPTIONS);
    question.options = question.options.mid(0, MAX_OPTIONS);
    return question;
}

int answerCount(const RCVoteQuestionPdu& card)
{
    return hasTwoFixedAnswers(card.questionType) ? 2 : std::clamp(card.optionNumber, 0, MAX_OPTIONS);
}

QStringList optionLabels(qint32 type, int optionNumber)
{
    const int count = std::clamp(optionNumber, 0, MAX_OPTIONS);
    QStringList labels;
    switch (type) {
    case QUESTION_TYPE_LETTER:
        for (int i = 0; i < count; ++i)
            labels << QString(QChar('A' + i));
        break;
    case QUESTION_TYPE_NUMBER:
        for (int i = 1; i <= count; ++i)
            labels << QString::number(i);
        break;
    case QUESTION_TYPE_FILL:
        for (int i = 0; i < count; ++i)
            labels << QString();
        break;
    case QUESTION_TYPE_LISTEN:
        labels << localized("voteGotIt") << localized("voteNotUnderstand");
        break;
    case QUESTION_TYPE_RIGHT:
        labels << localized("voteRight") << localized("voteWrong");
        break;
    case QUESTION_TYPE_YES:
        labels << localized("voteYes") << localized("voteNo");
        break;
    }
    return labels;
}

namespace {

QString narrowed(QString text)
{
    for (QChar& each : text) {
        if (each.unicode() >= 0xFF01 && each.unicode() <= 0xFF5E)
            each = QChar(char16_t(each.unicode() - 0xFF01 + '!'));
        else if (each.unicode() == 0x3000)
            each = QChar(' ');
    }
    return text;
}

} // namespace

// A letter and its accent may come as one character or as two, depending on the keyboard or the page that the text was
// pasted from; the composed form stands for both. Only accents and syllables that are the same writing meet this way:
// the forms that merely look alike, which the full compatibility forms would fold, stay apart.
bool isExpectedAnswer(const QString& given, const QString& expected)
{
    return narrowed(given).normalized(QString::NormalizationForm_C) ==
           narrowed(expected).normalized(QString::NormalizationForm_C);
}

QString percentText(double count, double total)
{
    if (!(total > 0) || !(count > 0))
        return "0";
    // Rounded in hundredths of a percent, so that 1 of 6 is 16.67 and never 16.669999999999998.
    const double hundredths = std::floor(count / total * 10000 + 0.5 + 1e-9);
    return toText(hundredths / 100);
}

} // namespace mirvala::VoteCards
