// Tallying an answer costs the same in a large class as in a small one, and importing a quiz grows with its rows.
#include "classroom/quiz/poll/QuizMaker.h"
#include "classroom/quiz/vote/RCVote.h"
#include "foundation/Config.h"
#include "support/Bench.h"

namespace mirvala::bench {
namespace {

using namespace Quiz;

// Times batches of twenty votes or quiz answers on top of 50 or 2,000 earlier ones, and the import
// of 500 or 5,000 questions. The quiz tally and the import both start from the record built here,
// whose types repeat 0, 1, 2. Each measurement returns a labelled median of nine runs, and the
// large case is then held against the small one.
RCVotingPollRecordPdu quizOf(int questions)
{
    RCVotingPollRecordPdu record{.title = joinTitle("Week 3", "Class test", "")};
    for (int i = 0; i < questions; ++i) {
        record.questions << RCVotingPollQuestionPdu{.index = i,
                                                    .type = i % 3,
                                                    .title = QString("Question %1").arg(i),
                                                    .options = i % 3 == ESSAY ? QStringList{}
                                                                              : QStringList{"a", "b", "c", "d"}};
    }
    return record;
}

/// The time of the next answer in a class where `respondents` have answered already.
Figure voteTally(int respondents)
{
    QObject owner;
    auto* vote = makeView<RCVote>(&owner);
    vote->showResultView({.questionType = VoteCards::QUESTION_TYPE_LETTER, .optionNumber = 4});
    for (int i = 0; i < respondents; ++i)
        vote->receiveVoteResult({"1", "0", "0", "0"}, QString("Pupil %1").arg(i));
    // Counts on across the runs, so that each timed answer comes from a new name: after 2,000
    // respondents the first batch is pupils 2000 to 2019, the next 2020 to 2039.
    int next = respondents;
    const auto once = [&] {
        return millisecondsOf([&] {
            for (int i = 0; i < 20; ++i)
                vote->receiveVoteResult({"0", "1", "0", "0"}, QString("Pupil %1").arg(next++));
        });
    };
    return {QString("20 vote answers after %1").arg(respondents), medianOf(9, once)};
}

Figure quizTally(int respondents)
{
    QObject owner;
    auto* quiz = makeView<QuizMaker>(&owner);
    const RCVotingPollRecordPdu record = quizOf(10);
    quiz->loadQuizResult(record);
    RCVotingPollRecordPdu answer = record;
    for (RCVotingPollQuestionPdu& question : answer.questions) {
        // Every question gets both marks and a text, whatever its type, so one answer serves all
        // respondents and only the name differs.
        question.selections = {1, 0, 0, 1};
        question.responses = {"A thought"};
    }
    for (int i = 0; i < respondents; ++i)
        quiz->receiveQuizResult(answer, QString("Pupil %1").arg(i));
    int next = respondents;
    const auto once = [&] {
        return millisecondsOf([&] {
            for (int i = 0; i < 20; ++i)
                quiz->receiveQuizResult(answer, QString("Pupil %1").arg(next++));
        });
    };
    return {QString("20 quiz commits after %1").arg(respondents), medianOf(9, once)};
}

Figure importing(int questions)
{
    // Two options each, so that 5,000 questions fit the rows of a file that this program writes.
    RCVotingPollRecordPdu quiz = quizOf(questions);
    for (RCVotingPollQuestionPdu& question : quiz.questions)
        question = {.index = question.index, .type = SINGLE_CHOICE, .title = question.title, .options = {"yes", "no"}};
    HostRecord record = HostRecord::from(quiz);
    // Written once, outside the clock: only reading the sheet back is timed.
    const QByteArray file = exportSheet(record, false);
    const auto once = [&] {
        return millisecondsOf([&] {
            // An import that stopped early would otherwise pass for a fast one.
            if (importSheet(file, false).record.questions.size() != questions)
                throw std::runtime_error("the import lost questions");
        });
    };
    return {QString("importing %1 questions").arg(questions), medianOf(9, once)};
}

} // namespace

void run()
{
    config().userRole = "host";
    // The fifth of nine batches falls near 2,090 answers against 140, so a tally that went through
    // all earlier answers would come out about 15 times slower, far beyond 1.5.
    expectRatio(voteTally(2000), voteTally(50), 1.5, "ms");
    expectRatio(quizTally(2000), quizTally(50), 1.5, "ms");
    // Ten times the questions should take about ten times as long; 12 leaves a fifth to spare,
    // while quadratic growth would come near 100.
    expectRatio(importing(5000), importing(500), 12, "ms");
}

} // namespace mirvala::bench
