// The host's tally of a quiz and the quiz sheet of a workbook: the quiz's rules over its records, apart from its views.
#pragma once

#include "protocol/pdu/DataPdus.h"

#include <QStringList>

#include <optional>

namespace mirvala {

namespace Quiz {

inline constexpr char TITLE_SEPARATOR[] = "split*";
inline constexpr qint32 SINGLE_CHOICE = 0;
inline constexpr qint32 MULTI_CHOICE = 1;
inline constexpr qint32 ESSAY = 2;

/// The tally of one option on the host's side, in place of the 0/1 values of the wire.
struct QuizOptionTally {
    double answer = 0;
    QString author;
    int answerAuthorNumber = 0;

    bool operator==(const QuizOptionTally&) const = default;
};

/// A question of the host's record: the wire's question with one tally per option.
struct HostQuestion {
    RCVotingPollQuestionPdu question;
    QList<std::optional<QuizOptionTally>> tallies;
    /// The respondents that the title's count suffix names; 0 without one.
    int count = 0;
};

/// One respondent's last committed record, as summed into the host's.
struct Commit {
    QString respondent; ///< Who sent it, the same through her restarts; empty when nothing tells.
    QString name;
    RCVotingPollRecordPdu record;
};

/// The host's record of a running quiz, into which committed records are summed.
struct HostRecord {
    QString title;
    QList<HostQuestion> questions;
    int answerAuthorNumber = 0;
    /// The records summed so far, and the questions and count that they were summed into.
    QList<Commit> commits;
    QList<HostQuestion> before;
    int countBefore = 0;

    static HostRecord from(const RCVotingPollRecordPdu& record);
};

/// Title part, type part and greeting part; a missing part is empty.
struct TitleParts {
    QString title, type, greeting;
};
TitleParts splitTitle(const QString& title);
QString joinTitle(const QString& title, const QString& type, const QString& greeting);

/// Sums one respondent's record into the host's. A record of another quiz (other title or question count) changes
/// nothing and gives false. Each selection counts as chosen or not, and only within the host's options; several chosen
/// options of a single-choice question count as none.
/// A respondent who commits again, say after her client restarted, is counted once: her new record takes the place
/// of her earlier one, under the name she has now.
bool sumCommit(HostRecord& host, const RCVotingPollRecordPdu& committed, const QString& name,
               const QString& respondent = {});

/// The title without the suffix that the tally added, which leaves a "(" of the question's own.
QString titleWithoutCount(const QString& title, int count);

/// count ÷ total, rounded to four places and shown as a percentage without trailing zeros: "33.33", "50", "100".
QString shareText(double count, double total);

QString typeText(qint32 type);

/// The quiz sheet of an export: a header row, then a question row followed by its option or response rows.
/// Its bytes, as a workbook file. Throws WorkbookError. `altered`, when given, receives the number of texts that the
/// workbook could not hold as they are: cut at its length or with characters that its code page lacks.
QByteArray exportSheet(const HostRecord& record, bool published, int* altered = nullptr);

/// What an import read. Rows before the first question, and options beyond those that the editor offers, are left
/// out and counted.
struct ImportedQuiz {
    HostRecord record;
    int skippedRows = 0;
    /// Those of the skipped rows that were options beyond the editor's, which the host is told of.
    int droppedOptions = 0;
};
/// The quiz is the first sheet that holds a question row of this language.
/// Throws WorkbookError for a file that is no workbook or has no sheet; nothing of the caller's changes before.
ImportedQuiz importSheet(const QByteArray& bytes, bool published);

} // namespace Quiz
} // namespace mirvala
