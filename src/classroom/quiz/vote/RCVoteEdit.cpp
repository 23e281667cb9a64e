/*
 * Holds the host's vote cards, one for each question type, and publishes the one chosen. A card
 * keeps its own option count and, for the fill type, the expected answers; publishing checks these
 * and hands a question to the editor. The editor adds the time limit, which all cards share, and
 * raises the publish event.
 */
#include "classroom/quiz/vote/RCVoteEdit.h"

#include "classroom/sharing/RCVoteEvent.h"
#include "runtime/Texts.h"

namespace mirvala {

using namespace VoteCards;

RCVoteEmptyPrompt::RCVoteEmptyPrompt()
{
    setSize({250, 135});
}

// The editor is the QObject parent and so deletes the card. The blanks are sized from m_count,
// which must therefore be declared before m_blanks.
RCVoteQuestion::RCVoteQuestion(qint32 type, RCVoteEdit& editor)
    : QObject(static_cast<QObject*>(&editor)), m_type(type), m_count(type == QUESTION_TYPE_FILL ? 3 : 4),
      m_editor(editor), m_emptyPrompt(makeView<RCVoteEmptyPrompt>(this)),
      m_blanks(type == QUESTION_TYPE_FILL ? m_count : 0)
{
}

bool RCVoteQuestion::canAdd() const
{
    return hasOptionCount(m_type) && m_count < MAX_OPTIONS;
}

int RCVoteQuestion::cardHeight() const
{
    if (m_type != QUESTION_TYPE_FILL)
        return 56;
    return m_count > 3 ? 105 : 60;
}

void RCVoteQuestion::addOption()
{
    if (!canAdd())
        return;
    ++m_count;
    if (m_type == QUESTION_TYPE_FILL)
        m_blanks.append(QString());
    emit optionsChanged();
}

void RCVoteQuestion::removeOption(int position)
{
    if (!canRemove())
        return;
    --m_count;
    // Blanks and count shrink together, since publish() sends both. A position out of range takes
    // the last blank: with four blanks, -1 removes index 3.
    if (m_type == QUESTION_TYPE_FILL)
        m_blanks.removeAt(position >= 0 && position < m_blanks.size() ? position : m_blanks.size() - 1);
    emit optionsChanged();
}

void RCVoteQuestion::setBlank(int position, const QString& text)
{
    if (position >= 0 && position < m_blanks.size())
        m_blanks[position] = text;
}

void RCVoteQuestion::publish()
{
    RCVoteQuestionPdu question{.questionType = m_type, .optionNumber = m_count};
    // Only the fill type sends option texts, trimmed. The first blank that is empty or just spaces
    // opens the prompt and ends the attempt, with nothing sent and the card unchanged.
    if (m_type == QUESTION_TYPE_FILL) {
        for (const QString& blank : m_blanks) {
            const QString expected = blank.trimmed();
            if (expected.isEmpty()) {
                m_emptyPrompt->open(Popup::Modal);
                m_emptyPrompt->center(&m_editor);
                return;
            }
            question.options << expected;
        }
    }
    m_editor.publishCard(question);
}

RCVoteEdit::RCVoteEdit()
{
    setSize({495, 510});
    for (const qint32 type : {QUESTION_TYPE_LETTER, QUESTION_TYPE_NUMBER, QUESTION_TYPE_FILL, QUESTION_TYPE_LISTEN,
                              QUESTION_TYPE_RIGHT, QUESTION_TYPE_YES})
        m_cards.push_back(new RCVoteQuestion(type, *this));
}

QList<QObject*> RCVoteEdit::cards() const
{
    return {m_cards.begin(), m_cards.end()};
}

QStringList RCVoteEdit::timeLabels() const
{
    const QString minute = localized("voteMinute");
    return {localized("voteNo"), "30" + localized("voteSecond"), "1" + minute, "2" + minute, "3" + minute,
            "5" + minute};
}

void RCVoteEdit::setTimeIndex(int index)
{
    // Clamping comes before the comparison, so an index beyond the end raises no signal when the
    // last entry is already selected.
    index = std::clamp(index, 0, int(TIME_LIMITS.size()) - 1);
    if (index == m_timeIndex)
        return;
    m_timeIndex = index;
    emit timeIndexChanged();
}

// The question is a copy, so the limit is set at the moment of publishing and the card never
// stores it.
void RCVoteEdit::publishCard(RCVoteQuestionPdu question)
{
    question.timeLimit = timeLimit();
    send(RCVoteEvent::VOTE_PUBLISH, question);
}

} // namespace mirvala
