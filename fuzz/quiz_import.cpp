// A quiz sheet that the host imports: any file gives questions, a clear refusal or nothing, and the questions it
// gives are laid out in the editor and go out as a quiz record that reads again.
#include "classroom/quiz/poll/QuizEditorList.h"
#include "classroom/quiz/poll/QuizRecords.h"
#include "foundation/Log.h"
#include "protocol/pdu/PduCodec.h"
#include "support/Input.h"
#include "workbook/WorkbookFile.h"

using namespace mirvala;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Quiz::ImportedQuiz imported;
    try {
        imported = Quiz::importSheet(bytes, size % 2 == 1);
    } catch (const WorkbookError&) {
        return 0;
    }

    RCVotingPollRecordPdu record{.title = imported.record.title};
    for (const Quiz::HostQuestion& question : imported.record.questions)
        record.questions << question.question;
    QuizEditorList editor;
    editor.setData(&record.questions);
    const QList<int> roles = editor.roleNames().keys();
    for (int row = 0; row < editor.rowCount(); ++row) {
        for (const int role : roles)
            editor.data(editor.index(row), role);
    }
    if (decodePdu<RCVotingPollRecordPdu>(encodePdu(record)).questions.size() != record.questions.size())
        std::abort();
    return 0;
}
