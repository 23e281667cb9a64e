/*
 * Presents a quiz's questions as rows for an editing view and writes the edits straight into the
 * caller's list. The list is borrowed by pointer, and a parallel list, m_fields, holds how many
 * option fields each row shows, which may exceed the options stored. The two must stay aligned row
 * by row, so a change to the number of questions has to update both. The argumentless data()
 * builds a cleaned copy for use outside the editor and leaves the edited list as it is.
 */
#include "classroom/quiz/poll/QuizEditorList.h"

#include "classroom/quiz/poll/QuizRecords.h"

namespace mirvala {
namespace {

enum Role { Label = Qt::UserRole, Title, Type, Fields, IsEssay, CanInc, CanDec };

} // namespace

void QuizEditorList::setData(QList<RCVotingPollQuestionPdu>* questions)
{
    m_questions = questions;
    updateList();
}

// Recounts the fields from the stored options, with at least four per question: two options give 4
// fields, six give 6. A null list leaves the model with no rows.
void QuizEditorList::updateList()
{
    beginResetModel();
    m_fields.clear();
    if (m_questions) {
        for (const RCVotingPollQuestionPdu& question : *m_questions)
            m_fields << std::max<int>(4, question.options.size());
    }
    endResetModel();
}

QList<RCVotingPollQuestionPdu> QuizEditorList::data()
{
    // Each call judges afresh, so the flag speaks only of the latest call.
    m_optionNumberEnough = true;
    QList<RCVotingPollQuestionPdu> kept;
    if (!m_questions)
        return kept;
    for (const RCVotingPollQuestionPdu& edited : *m_questions) {
        if (edited.title.isEmpty())
            continue;
        // The index counts kept questions, not rows: with titles in rows 0 and 2 only, they get 0
        // and 1.
        RCVotingPollQuestionPdu question{.index = qint32(kept.size()),
                                         .type = edited.type,
                                         .title = edited.title,
                                         .score = edited.score,
                                         .timeLimit = edited.timeLimit,
                                         .restrictInput = edited.restrictInput,
                                         .charLimit = edited.charLimit,
                                         .answer = edited.answer,
                                         .responses = edited.responses};
        for (const QString& option : edited.options) {
            if (!option.isEmpty())
                question.options << option;
        }
        // Counted after blank options are dropped: "A" and three blanks make one option, too few
        // unless it is an essay. The question is kept all the same; only the flag tells.
        if (question.type != Quiz::ESSAY && question.options.size() < 2)
            m_optionNumberEnough = false;
        kept << question;
    }
    return kept;
}

void QuizEditorList::changed(int row)
{
    emit dataChanged(index(row), index(row));
}

void QuizEditorList::setTitle(int row, const QString& title)
{
    if (!exists(row) || (*m_questions)[row].title == title)
        return;
    (*m_questions)[row].title = title;
}

void QuizEditorList::setType(int row, int type)
{
    if (!exists(row) || type < Quiz::SINGLE_CHOICE || type > Quiz::ESSAY || (*m_questions)[row].type == type)
        return;
    (*m_questions)[row].type = type;
    changed(row);
}

void QuizEditorList::setOption(int row, int field, const QString& text)
{
    if (!exists(row) || field < 0 || field >= m_fields[row])
        return;
    QStringList& options = (*m_questions)[row].options;
    // A field can lie beyond the stored options: text for field 2 of an empty list first adds
    // three blanks, then replaces the third.
    while (options.size() <= field)
        options << QString();
    options[field] = text;
}

void QuizEditorList::incOpt(int row)
{
    if (!exists(row) || m_fields[row] >= MAX_OPTION_COUNT)
        return;
    QStringList& options = (*m_questions)[row].options;
    const int field = m_fields[row]++;
    // The blank stored for the new field lets it survive a recount in updateList().
    while (options.size() <= field)
        options << QString();
    changed(row);
}

void QuizEditorList::decOpt(int row)
{
    if (!exists(row) || m_fields[row] <= MIN_OPTION_COUNT)
        return;
    const int field = --m_fields[row];
    QStringList& options = (*m_questions)[row].options;
    // The last field may never have been stored, and then only the count shrinks.
    if (field < options.size())
        options.remove(field);
    changed(row);
}

void QuizEditorList::append(const RCVotingPollQuestionPdu& question)
{
    if (!m_questions)
        return;
    const int row = int(m_questions->size());
    beginInsertRows({}, row, row);
    m_questions->append(question);
    m_fields << std::max<int>(4, question.options.size());
    endInsertRows();
    emit questionAdded();
}

void QuizEditorList::removeQuestion(int row)
{
    if (!exists(row))
        return;
    m_questions->remove(row);
    updateList();
}

int QuizEditorList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_questions ? 0 : int(m_questions->size());
}

QVariant QuizEditorList::data(const QModelIndex& at, int role) const
{
    if (!at.isValid() || !exists(at.row()))
        return {};
    const RCVotingPollQuestionPdu& question = (*m_questions)[at.row()];
    const int fields = m_fields.value(at.row());
    switch (role) {
    case Label:
        return "Q" + QString::number(at.row() + 1);
    case Title:
        return question.title;
    case Type:
        return question.type;
    case Fields: {
        QStringList shown;
        // value() gives an empty text past the end, so two options in four fields show as two
        // texts and two blanks.
        for (int i = 0; i < fields; ++i)
            shown << question.options.value(i);
        return shown;
    }
    case IsEssay:
        return question.type == Quiz::ESSAY;
    case CanInc:
        return fields < MAX_OPTION_COUNT;
    case CanDec:
        return fields > MIN_OPTION_COUNT;
    }
    return {};
}

QHash<int, QByteArray> QuizEditorList::roleNames() const
{
    return {{Label, "label"},   {Title, "questionTitle"}, {Type, "questionType"}, {Fields, "fields"},
            {IsEssay, "essay"}, {CanInc, "canInc"},       {CanDec, "canDec"}};
}

} // namespace mirvala
