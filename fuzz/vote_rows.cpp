// Vote cards and quiz records as a peer writes them into the class's rows: a card is dropped or kept within what a
// card offers; a quiz is read, laid out in the editor, summed into the host's tally and exported, and what is
// exported reads back as the same questions.
#include "classroom/quiz/poll/QuizEditorList.h"
#include "classroom/quiz/poll/QuizRecords.h"
#include "classroom/quiz/vote/VoteCards.h"
#include "foundation/Log.h"
#include "protocol/pdu/PduCodec.h"
#include "support/Input.h"
#include "workbook/WorkbookFile.h"

using namespace mirvala;

namespace {

void readCard(const QByteArray& bytes)
{
    const auto card = VoteCards::fromPeer(decodePdu<RCVoteQuestionPdu>(bytes));
    if (!card)
        return;
    if (card->optionNumber < 0 || card->optionNumber > VoteCards::MAX_OPTIONS ||
        card->options.size() > VoteCards::MAX_OPTIONS)
        std::abort();
    VoteCards::optionLabels(card->questionType, card->optionNumber);
}

void readQuiz(const QByteArray& bytes)
{
    const auto record = decodePdu<RCVotingPollRecordPdu>(bytes);
    Quiz::HostRecord host = Quiz::HostRecord::from(record);
    // A respondent returns the very quiz, as if every option were answered as it came.
    Quiz::sumCommit(host, record, "Anna");
    Quiz::splitTitle(record.title);
    for (const Quiz::HostQuestion& question : host.questions) {
        Quiz::titleWithoutCount(question.question.title, question.count);
        Quiz::typeText(question.question.type);
        for (const auto& tally : question.tallies) {
            if (tally)
                Quiz::shareText(tally->answerAuthorNumber, host.answerAuthorNumber);
        }
    }

    QList<RCVotingPollQuestionPdu> questions = record.questions;
    QuizEditorList editor;
    editor.setData(&questions);
    const QList<int> roles = editor.roleNames().keys();
    for (int row = 0; row < editor.rowCount(); ++row) {
        for (const int role : roles)
            editor.data(editor.index(row), role);
    }

    try {
        Quiz::importSheet(Quiz::exportSheet(host, true), true);
    } catch (const WorkbookError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const auto read : {readCard, readQuiz}) {
        try {
            read(bytes);
        } catch (const DecodeError&) {
        }
    }
    return 0;
}
