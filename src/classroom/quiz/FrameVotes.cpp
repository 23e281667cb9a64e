#include "classroom/quiz/FrameVotes.h"

#include "classroom/quiz/poll/QuizMaker.h"
#include "classroom/quiz/vote/RCVote.h"
#include "classroom/quiz/vote/RCVoteStudent.h"
#include "classroom/sharing/RCVoteEvent.h"
#include "foundation/Config.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/LocalStore.h"
#include "runtime/Numbers.h"
#include "runtime/Sleep.h"
#include "toolkit/effects/UIEffects.h"

#include <QJsonArray>

namespace mirvala {
namespace {

constexpr Millis RELAY_DELAY = 1000ms;
constexpr Millis SLIDE_LENGTH = 1000ms;
constexpr qreal BAR_HEIGHT = 125;
constexpr qreal BAR_GAP = 20;
/// A class has far fewer members: beyond this, what is heard is not kept.
constexpr std::size_t MAX_HEARD_ANSWERS = 5000;

/// The answers of one participant as texts, or nothing when the list holds anything but numbers and texts.
std::optional<QStringList> answerTexts(const amf::Array& answers)
{
    QStringList texts;
    for (const amf::Value& answer : answers) {
        if (const double* number = answer.as<double>())
            texts << toText(*number);
        else if (const QString* text = answer.as<QString>())
            texts << *text;
        else
            return std::nullopt;
    }
    return texts;
}

// An answer names no vote, and one given to the card before can still be on its way, in a stalled line, when the next
// is published. Counted in that one, a pupil's four letters would tick the first two rows of a yes-or-no card: what
// cannot answer this card is one given to another.
bool fitsCard(const amf::Array& answers, const RCVoteQuestionPdu& card)
{
    const bool fill = card.questionType == VoteCards::QUESTION_TYPE_FILL;
    return int(answers.size()) == VoteCards::answerCount(card) &&
           std::ranges::all_of(answers, [fill](const amf::Value& answer) {
               return fill ? answer.as<QString>() != nullptr : answer.as<double>() != nullptr;
           });
}

/// Notes what is asked now, and whether it differs from what was asked before.
template <class Pdu>
bool isNewlyAsked(std::optional<QByteArray>& asked, const Pdu& row)
{
    const QByteArray bytes = encodePdu(row);
    if (asked == bytes) {
        Log("FrameVotes").info("The same question came again while it runs, and is not asked anew");
        return false;
    }
    asked = bytes;
    return true;
}

// The vote in the host's result view and the answers counted in it are kept on disk until the vote ends, and so
// are the running quiz and the answers committed to it. The class sends an answer once, to the host alone: a host
// whose program ends during a vote or a quiz would otherwise come back to it without the answers given so far, from
// pupils whose bars and quizzes have closed. The stores are written at every answer, and a slow or busy disk takes
// a second or more for one file: the window does not wait for it.
constexpr char KEPT_VOTES[] = "running-votes";
constexpr char KEPT_QUIZZES[] = "running-quizzes";

/// The class and the host whose vote or quiz is kept; empty where the launch names no class or no user.
QString keptKey()
{
    const Config& c = config();
    return c.confID && c.userID ? *c.confID + '/' + *c.userID : QString();
}

void keepIn(const char* storeName, const QJsonObject& kept)
{
    const QString key = keptKey();
    if (key.isEmpty())
        return;
    LocalStore store(storeName);
    if (kept.isEmpty())
        store.remove(key);
    else
        store.set(key, kept);
    store.saveLater();
}

QJsonObject keptIn(const char* storeName)
{
    const QString key = keptKey();
    return key.isEmpty() ? QJsonObject() : LocalStore(storeName).object(key);
}

/// Adds one answer to what is kept, while anything is.
void keepAnswerIn(const char* storeName, const QJsonObject& answer)
{
    QJsonObject kept = keptIn(storeName);
    if (kept.isEmpty())
        return;
    QJsonArray all = kept.value("answers").toArray();
    all.append(answer);
    kept.insert("answers", all);
    keepIn(storeName, kept);
}

void forgetIn(const char* storeName)
{
    if (!keptIn(storeName).isEmpty())
        keepIn(storeName, {});
}

/// What is kept of this vote or quiz of this lesson; nothing for any other.
QJsonObject keptIn(const char* storeName, const QString& asked)
{
    const QJsonObject kept = keptIn(storeName);
    if (kept.value("lesson").toString() != config().beginTime || kept.value("question").toString() != asked)
        return {};
    return kept;
}

template <class Pdu>
QString askedText(const Pdu& asked)
{
    return QString::fromLatin1(encodePdu(asked).toBase64());
}

/// A vote begins with no answers. Its end is kept where it is known: a vote published elsewhere has none.
void keepNewVote(const RCVoteQuestionPdu& question, std::optional<double> endsAt = std::nullopt)
{
    QJsonObject kept{{"lesson", config().beginTime}, {"question", askedText(question)}, {"answers", QJsonArray()}};
    if (endsAt)
        kept.insert("endsAt", *endsAt);
    keepIn(KEPT_VOTES, kept);
}

void keepAnswer(const QStringList& answers, const QString& name, const QString& respondent)
{
    keepAnswerIn(KEPT_VOTES,
                 {{"name", name}, {"respondent", respondent}, {"answers", QJsonArray::fromStringList(answers)}});
}

void forgetVote()
{
    forgetIn(KEPT_VOTES);
}

QJsonObject keptVote(const RCVoteQuestionPdu& question)
{
    return keptIn(KEPT_VOTES, askedText(question));
}

void keepNewQuiz(const RCVotingPollRecordPdu& record)
{
    keepIn(KEPT_QUIZZES, {{"lesson", config().beginTime}, {"question", askedText(record)}, {"answers", QJsonArray()}});
}

void keepCommit(const RCVotingPollRecordPdu& committed, const QString& name, const QString& respondent)
{
    keepAnswerIn(KEPT_QUIZZES, {{"name", name}, {"respondent", respondent}, {"record", askedText(committed)}});
}

void forgetQuiz()
{
    forgetIn(KEPT_QUIZZES);
}

} // namespace

FrameVotes::FrameVotes(View& frame, std::function<BarArea()> barArea, bool showsBarToHost)
    : QObject(&frame), m_frame(frame), m_barArea(std::move(barArea)), m_showsBarToHost(showsBarToHost)
{
    connect(&frame, &QQuickItem::widthChanged, this, &FrameVotes::keepBarInItsArea);
    connect(&frame, &QQuickItem::heightChanged, this, &FrameVotes::keepBarInItsArea);
}

FrameVotes::~FrameVotes() = default;

RCVote& FrameVotes::ensureVote()
{
    if (!m_vote) {
        m_vote = makeView<RCVote>(this);
        m_vote->listen(RCVoteEvent::VOTE_PUBLISH, this, &FrameVotes::onPublishVote);
        m_vote->listen(RCVoteEvent::VOTE_STOP, this, &FrameVotes::onStopVote);
    }
    return *m_vote;
}

Reply FrameVotes::onPublishVote(const RCVoteQuestionPdu& question)
{
    if (m_frame.send(RCVoteEvent::VOTE_PUBLISH, question).vetoed)
        return Reply::Veto;
    m_voteFromRow = false;
    keepNewVote(question, question.timeLimit > 0
                              ? std::optional(double(Clock::epochMillis()) + question.timeLimit * 1000.0)
                              : std::nullopt);
    return Reply::Pass;
}

Reply FrameVotes::onStopVote()
{
    return stopVote() ? Reply::Pass : Reply::Veto;
}

bool FrameVotes::stopVote()
{
    if (m_frame.send(RCVoteEvent::VOTE_STOP).vetoed)
        return false;
    forgetVote();
    return true;
}

Reply FrameVotes::onVoteSubmit(const RCVoteQuestionPdu& answered)
{
    return m_frame.send(RCVoteEvent::VOTE_SUBMIT, answered).vetoed ? Reply::Veto : Reply::Pass;
}

Reply FrameVotes::onDeliverPoll(const RCVotingPollRecordPdu& record)
{
    if (m_frame.send(QuizEvent::QUIZ_EVENT_DELIVER_POLL, record).vetoed)
        return Reply::Veto;
    keepNewQuiz(record);
    return Reply::Pass;
}

Reply FrameVotes::onCommitPoll(const RCVotingPollRecordPdu& record)
{
    return m_frame.send(QuizEvent::QUIZ_EVENT_COMMIT_POLL, record).vetoed ? Reply::Veto : Reply::Pass;
}

Reply FrameVotes::onTerminatePoll()
{
    if (!terminateQuiz())
        return Reply::Veto;
    dropQuiz();
    return Reply::Pass;
}

bool FrameVotes::terminateQuiz()
{
    if (m_frame.send(QuizEvent::QUIZ_EVENT_TERMINATE_POLL).vetoed)
        return false;
    forgetQuiz();
    return true;
}

void FrameVotes::startVote()
{
    RCVote& vote = ensureVote();
    vote.open();
    vote.center(&m_frame);
    vote.takeKeys();
    m_voteOnStage = true;
}

void FrameVotes::showVoteNew(const RCVoteQuestionPdu& received)
{
    const auto question = VoteCards::fromPeer(received);
    if (!question) {
        Log("FrameVotes").info(QString("showVoteNew, a card of unknown type %1 dropped").arg(received.questionType));
        return;
    }
    if (config().isHost() && !m_showsBarToHost) {
        RCVote& vote = ensureVote();
        vote.showResultView(*question);
        showKeptAnswers(*question);
        vote.open();
        vote.center(&m_frame);
        m_voteOnStage = true;
        m_voteFromRow = true;
        return;
    }
    // The row of a running vote comes again after a new link, or when its writer has put it back on a server that
    // had lost it: the participant is not asked anew.
    if (!isNewlyAsked(m_askedVote, received))
        return;
    m_askedSince = Sleep::sinceStart();
    m_heardAnswers.clear();
    // An observer's answer is not counted, so an observer is not asked. The vote is noted all the same: it becomes
    // hers if she takes the class over.
    if (config().isInvisible())
        return;
    // The class holds one vote at a time, under one row: another one in it replaces the one asked before, which ended
    // while the link was down or which a new host published over. Left open, the older bar would send answers of
    // another card into this vote, and the stop of this vote would leave it standing.
    if (m_voteStudent)
        m_voteStudent->close();
    showBar(*question);
}

// The host has come back to a vote that was in his result view before: the answers counted then count again, and
// a vote that he gave a time ends when its time is up. Any other vote starts its keeping afresh.
void FrameVotes::showKeptAnswers(const RCVoteQuestionPdu& question)
{
    const QJsonObject kept = keptVote(question);
    // The end is a calendar time, and the computer's calendar may have been set since, or the file written by hand:
    // a vote has never more time left, nor more gone, than its own limit.
    std::optional<double> endsAt;
    if (const QJsonValue keptEnd = kept.value("endsAt"); keptEnd.isDouble() && question.timeLimit > 0) {
        const double now = double(Clock::epochMillis());
        const double limit = question.timeLimit * 1000.0;
        endsAt = std::clamp(keptEnd.toDouble(), now - limit, now + limit);
    }
    keepNewVote(question, endsAt);
    const QJsonArray answers = kept.value("answers").toArray();
    for (const QJsonValue& each : answers) {
        const QJsonObject answer = each.toObject();
        QStringList texts;
        for (const QJsonValue& text : answer.value("answers").toArray())
            texts << text.toString();
        const QString name = answer.value("name").toString();
        const QString respondent = answer.value("respondent").toString();
        m_vote->receiveVoteResult(texts, name, respondent);
        keepAnswer(texts, name, respondent);
    }
    if (endsAt)
        m_vote->resumeCountdown(Millis(qint64(*endsAt) - Clock::epochMillis()));
    if (!kept.isEmpty())
        Log("FrameVotes")
            .info(QString("showKeptAnswers, %1 answers of the running vote taken back").arg(answers.size()));
}

void FrameVotes::showBar(const RCVoteQuestionPdu& question)
{
    const BarArea area = m_barArea();
    auto* bar = makeView<RCVoteStudent>(this, area.width, BAR_HEIGHT);
    bar->deleteOnClose();
    bar->listen(RCVoteEvent::VOTE_SUBMIT, this, &FrameVotes::onVoteSubmit);
    bar->setQuestions(question);
    m_voteStudent = bar;
    bar->open();

    const QPointF to = barPlace(area);
    const qreal from = to.y() + BAR_HEIGHT + BAR_GAP;
    bar->setPosition({to.x(), from});
    UIEffects::moveEffect(bar, to.x(), to.x(), from, to.y(), SLIDE_LENGTH);
}

QPointF FrameVotes::barPlace(const BarArea& area) const
{
    const QPointF foot = m_voteStudent && m_voteStudent->parentItem()
                             ? m_voteStudent->parentItem()->mapFromItem(&m_frame, {area.left, area.bottom})
                             : QPointF(area.left, area.bottom);
    return {foot.x(), foot.y() - BAR_HEIGHT - BAR_GAP};
}

// The room of the bar moves and changes its width with the window; a bar left where it slid up would hang beside
// the box or over the panels. A bar still sliding goes straight to its new place.
void FrameVotes::keepBarInItsArea()
{
    if (!m_voteStudent)
        return;
    const BarArea area = m_barArea();
    const QPointF to = barPlace(area);
    m_voteStudent->setWidth(area.width);
    UIEffects::moveEffect(m_voteStudent, to.x(), to.x(), to.y(), to.y(), 0ms);
}

void FrameVotes::hideVoteNew()
{
    m_askedVote.reset();
    m_heardAnswers.clear();
    forgetVote();
    if (m_voteStudent)
        m_voteStudent->close();
    // A host ends the vote as he hands the class on, and the user who takes it over may already have come to its
    // results: they would show as running a vote that has ended. The popup that came for it goes with it.
    if (config().isHost() && m_vote && m_voteFromRow && m_vote->currView() == RCVote::RESULT_VIEW) {
        std::exchange(m_vote, nullptr)->discard();
        m_voteOnStage = false;
        m_voteFromRow = false;
    }
}

void FrameVotes::receiveVoteSubmit(const amf::Array& answers, const QString& nodeName, const QString& respondent)
{
    const auto texts = answerTexts(answers);
    if (!texts || texts->isEmpty()) {
        Log("FrameVotes").info("receiveVoteSubmit, a malformed answer of " + nodeName + " dropped");
        return;
    }
    if (!config().isHost()) {
        if (m_askedVote && fitsCard(answers, decodePdu<RCVoteQuestionPdu>(*m_askedVote)))
            keepHeard({*texts, nodeName, respondent});
        return;
    }
    // The answer is for the vote running now: a vote published during the wait must not count it. It is kept at
    // once, as the program may end during the wait, and the pupil does not send it again.
    QPointer<RCVoteResult> running = ensureVote().result();
    if (running && !fitsCard(answers, running->question())) {
        Log("FrameVotes").info("receiveVoteSubmit, an answer of " + nodeName + " to another card dropped");
        running = nullptr;
    }
    if (running)
        keepAnswer(*texts, nodeName, respondent);
    callLater(this, RELAY_DELAY, [this, texts = *texts, nodeName, respondent, running] {
        if (m_vote && running && m_vote->result() == running)
            m_vote->receiveVoteResult(texts, nodeName, respondent);
    });
}

// As in the host's results, a respondent's new answer takes the place of her earlier one: one who sends hers over and
// over holds the room of one answer, and leaves the others theirs.
void FrameVotes::keepHeard(HeardAnswer answer)
{
    const auto earlier = answer.respondent.isEmpty()
                             ? m_heardAnswers.end()
                             : std::ranges::find(m_heardAnswers, answer.respondent, &HeardAnswer::respondent);
    if (earlier != m_heardAnswers.end())
        *earlier = std::move(answer);
    else if (m_heardAnswers.size() < MAX_HEARD_ANSWERS)
        m_heardAnswers.push_back(std::move(answer));
}

QuizMaker& FrameVotes::ensureQuiz()
{
    // A popup keeps the menu of the role it was made for: one made while this user was host would publish and stop
    // where a respondent commits, so the role that has changed since gets a popup of its own.
    if (m_quiz && m_quiz->hostMenu() != config().isHost())
        dropQuiz();
    if (!m_quiz) {
        m_quiz = makeView<QuizMaker>(this);
        m_quiz->listen(QuizEvent::QUIZ_EVENT_DELIVER_POLL, this, &FrameVotes::onDeliverPoll);
        m_quiz->listen(QuizEvent::QUIZ_EVENT_COMMIT_POLL, this, &FrameVotes::onCommitPoll);
        m_quiz->listen(QuizEvent::QUIZ_EVENT_TERMINATE_POLL, this, &FrameVotes::onTerminatePoll);
    }
    return *m_quiz;
}

void FrameVotes::pollingButtonClickEventHandler()
{
    if (m_quiz && m_quiz->currView() == QuizMaker::QUIZ_VIEW)
        dropQuiz();
    QuizMaker& quiz = ensureQuiz();
    quiz.open();
    quiz.center(&m_frame);
    quiz.takeKeys();
    m_quizMakerOnStage = true;
}

void FrameVotes::showVotingPoll(const RCVotingPollRecordPdu& record)
{
    if (!config().isHost()) {
        const bool newlyAsked = isNewlyAsked(m_askedPoll, record);
        // An observer answers nothing, but the quiz becomes hers if she takes the class over.
        if (!newlyAsked || config().isInvisible())
            return;
    }
    QuizMaker& quiz = ensureQuiz();
    quiz.setVisible(false);
    m_quizAwaitsFill = true;
    // A host keeps the quiz from its notice on, not from when it shows: the commits that reach him meanwhile are kept
    // as they come, as a program that ends in that second would lose them otherwise.
    if (config().isHost() && keptIn(KEPT_QUIZZES, askedText(record)).isEmpty())
        keepNewQuiz(record);
    quiz.open();
    quiz.center(&m_frame);
    // A host who came back holds the running quiz's results here as if he had opened them: handing the class over
    // ends the quiz, which nobody else could see or end.
    if (config().isHost())
        m_quizMakerOnStage = true;
    callLater(this, RELAY_DELAY, [this, record, ends = m_quizEnds] {
        // A quiz that ended during the wait is not shown, nor kept as running.
        if (!m_quiz || ends != m_quizEnds)
            return;
        m_quizAwaitsFill = false;
        if (config().isHost()) {
            m_quiz->loadQuizResult(record);
            showKeptCommits(record);
        } else
            m_quiz->loadQuiz(record);
        m_quiz->setVisible(true);
    });
}

void FrameVotes::receiveVotingPoll(const RCVotingPollRecordPdu& record, const QString& nodeName,
                                   const QString& respondent)
{
    // Kept at once, as the vote's answers are, and counted a second later. A popup that fills in its quiz meanwhile
    // takes back what is kept of it, this commit too, and leaves this one to its own count.
    const bool host = ensureQuiz().hostMenu();
    if (host) {
        keepCommit(record, nodeName, respondent);
        ++m_commitsDue;
    }
    callLater(this, RELAY_DELAY, [this, record, nodeName, respondent, host] {
        if (host)
            --m_commitsDue;
        if (m_quiz)
            m_quiz->receiveQuizResult(record, nodeName, respondent);
    });
}

// The host has come back to the quiz that he ran before: the answers committed then count again. Any other quiz
// starts its keeping afresh.
void FrameVotes::showKeptCommits(const RCVotingPollRecordPdu& record)
{
    const QJsonArray commits = keptIn(KEPT_QUIZZES, askedText(record)).value("answers").toArray();
    keepNewQuiz(record);
    // The commits still to be counted came after the quiz's notice, and so last: they are kept again, and count at
    // their own time. Counted here too, a guest's, which names nobody to take the place of, would count twice.
    const qsizetype taken = commits.size() - std::min<qsizetype>(m_commitsDue, commits.size());
    for (qsizetype i = 0; i < commits.size(); ++i) {
        const QJsonObject commit = commits.at(i).toObject();
        RCVotingPollRecordPdu committed;
        try {
            decodePdu(QByteArray::fromBase64(commit.value("record").toString().toLatin1()), committed);
        } catch (const DecodeError&) {
            continue;
        }
        const QString name = commit.value("name").toString();
        const QString respondent = commit.value("respondent").toString();
        if (i < taken)
            m_quiz->receiveQuizResult(committed, name, respondent);
        keepCommit(committed, name, respondent);
    }
    if (taken > 0)
        Log("FrameVotes").info(QString("showKeptCommits, %1 answers of the running quiz taken back").arg(taken));
}

void FrameVotes::hideVotingPoll()
{
    m_askedPoll.reset();
    ++m_quizEnds;
    forgetQuiz();
    if (m_quiz)
        m_quiz->close();
    m_quizMakerOnStage = false;
    // A host who hands the class over ends his quiz, and the user who takes it over may already have come to its
    // results: kept, they would come back at her next press of the menu as a quiz still running, with its stop. A
    // popup still hidden for its fill shows nothing of the quiz yet, and would stay hidden at the next press.
    const bool showsTheEndedQuiz = config().isHost() && m_quiz && m_quiz->currView() == QuizMaker::RESULT_VIEW;
    if (std::exchange(m_quizAwaitsFill, false) || showsTheEndedQuiz)
        dropQuiz();
}

void FrameVotes::dropQuiz()
{
    if (QuizMaker* gone = std::exchange(m_quiz, nullptr).data())
        gone->discard();
    m_quizMakerOnStage = false;
    m_quizAwaitsFill = false;
}

// A host whose program has ended leaves his vote and quiz running, with nobody to count the answers or to end them,
// and the pupils' bars and quizzes open. Whoever takes the class over finds them as he would on coming back: their
// results, in her own popups, counting the answers that come to her from now on. The answers to a vote have reached
// her all along and count too; those committed to a quiz went to him alone. A host answers nothing herself, so her
// own bar and quiz close.
void FrameVotes::hostRoleGained()
{
    if (!config().isHost())
        return;
    if (m_askedVote && !m_showsBarToHost) {
        const auto question = decodePdu<RCVoteQuestionPdu>(*std::exchange(m_askedVote, std::nullopt));
        const std::vector<HeardAnswer> heard = std::exchange(m_heardAnswers, {});
        for (RCVoteStudent* bar : findChildren<RCVoteStudent*>(Qt::FindDirectChildrenOnly))
            bar->close();
        showVoteNew(question);
        if (m_vote && m_vote->result()) {
            // Its time runs out as the bars of the class have counted it, hers too, from when it reached them. That
            // is measured on the clock that the calendar does not move, as the bars' own clocks are.
            if (question.timeLimit > 0) {
                const Millis left = Millis(qint64(question.timeLimit) * 1000) - (Sleep::sinceStart() - m_askedSince);
                keepNewVote(question, double(Clock::epochMillis() + left.count()));
                m_vote->resumeCountdown(left);
            }
            for (const HeardAnswer& answer : heard) {
                m_vote->receiveVoteResult(answer.answers, answer.name, answer.respondent);
                keepAnswer(answer.answers, answer.name, answer.respondent);
            }
        }
        Log("FrameVotes")
            .info(QString("hostRoleGained, the running vote taken over with %1 answers").arg(heard.size()));
    }
    if (m_askedPoll) {
        Log("FrameVotes").info("hostRoleGained, the running quiz taken over");
        showVotingPoll(decodePdu<RCVotingPollRecordPdu>(*std::exchange(m_askedPoll, std::nullopt)));
    }
}

void FrameVotes::hostRoleLost()
{
    if (m_vote && m_voteOnStage) {
        std::exchange(m_vote, nullptr)->discard();
        m_voteOnStage = false;
        m_voteFromRow = false;
        stopVote();
    }
    if (m_quiz && m_quizMakerOnStage) {
        dropQuiz();
        terminateQuiz();
    }
}

void FrameVotes::endAtLogout()
{
    if (m_vote)
        stopVote();
    if (m_quiz)
        terminateQuiz();
}

void FrameVotes::closeAtLeaving()
{
    m_askedVote.reset();
    m_askedPoll.reset();
    m_heardAnswers.clear();
    for (RCVoteStudent* bar : findChildren<RCVoteStudent*>(Qt::FindDirectChildrenOnly))
        bar->close();
    if (RCVote* gone = std::exchange(m_vote, nullptr).data())
        gone->discard();
    m_voteOnStage = false;
    m_voteFromRow = false;
    dropQuiz();
}

} // namespace mirvala
