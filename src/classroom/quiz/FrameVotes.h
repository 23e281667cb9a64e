// What a desktop frame does with votes and quizzes: it opens, places, fills and closes their popups and passes their
// events on as its own, for the frame's mediator.
#pragma once

#include "classroom/quiz/poll/QuizMaker.h"
#include "classroom/quiz/vote/RCVote.h"
#include "classroom/quiz/vote/RCVoteStudent.h"
#include "runtime/Amf.h"

namespace mirvala {

/// Each popup is made by one creator that wires it once, so that a popup made for an early answer or commit serves
/// the menu as well. Counts and fills run a second after their notices, on whatever popup is held by then.
class FrameVotes : public QObject {
public:
    /// Where the answering bars go: the room between the side panels, above the frame's bottom edge.
    struct BarArea {
        qreal left = 0;
        qreal width = 0;
        qreal bottom = 0;
    };
    /// `showsBarToHost`: the bar is shown to every user, the host too, whom no vote popup then shows a vote.
    FrameVotes(View& frame, std::function<BarArea()> barArea, bool showsBarToHost = false);
    ~FrameVotes() override;

    // The host's vote popup
    void startVote();
    void showVoteNew(const RCVoteQuestionPdu& question);
    void hideVoteNew();
    /// Every node hears the answers. The host counts them; any other user keeps those given to the vote that she
    /// has been asked, since they are hers to count should the class pass to her while it runs.
    void receiveVoteSubmit(const amf::Array& answers, const QString& nodeName, const QString& respondent = {});

    // The quiz popup
    void pollingButtonClickEventHandler();
    void showVotingPoll(const RCVotingPollRecordPdu& record);
    void receiveVotingPoll(const RCVotingPollRecordPdu& record, const QString& nodeName, const QString& respondent);
    void hideVotingPoll();

    /// The user has become host: the vote and the quiz that she was asked while they ran are hers now, and she sees
    /// their results as a host who came back to them does.
    void hostRoleGained();
    /// The user is no longer host: a vote or quiz popup that was opened is closed, and its vote or quiz ends.
    void hostRoleLost();
    /// A host leaves the class: the vote and the quiz that its popups hold end.
    void endAtLogout();
    /// The user has left the class: no bar, vote or quiz stays on the emptied window, where an answer could go
    /// nowhere. Nothing is sent.
    void closeAtLeaving();

    RCVote* vote() const { return m_vote; }
    RCVoteStudent* voteStudent() const { return m_voteStudent; }
    QuizMaker* quiz() const { return m_quiz; }
    bool voteOnStage() const { return m_voteOnStage; }
    bool quizMakerOnStage() const { return m_quizMakerOnStage; }

private:
    // The popups' events, passed on as the frame's own.
    /// A veto means that nothing could be sent, and the vote stays as it was.
    Reply onPublishVote(const RCVoteQuestionPdu& question);
    Reply onStopVote();
    /// False when the end could not go out, and the vote goes on.
    bool stopVote();
    /// A veto means that nothing could be sent, and the bar keeps the answers.
    Reply onVoteSubmit(const RCVoteQuestionPdu& answered);
    Reply onDeliverPoll(const RCVotingPollRecordPdu& record);
    Reply onCommitPoll(const RCVotingPollRecordPdu& record);
    Reply onTerminatePoll();
    /// False when the end could not go out, and the quiz goes on.
    bool terminateQuiz();

    RCVote& ensureVote();
    QuizMaker& ensureQuiz();
    void showKeptAnswers(const RCVoteQuestionPdu& question);
    void showKeptCommits(const RCVotingPollRecordPdu& record);
    void showBar(const RCVoteQuestionPdu& question);
    /// Where the bar's top left corner lies once it has slid up, in the coordinates of the bar's parent.
    QPointF barPlace(const BarArea& area) const;
    void keepBarInItsArea();
    void dropQuiz();

    View& m_frame;
    std::function<BarArea()> m_barArea;
    bool m_showsBarToHost;
    QPointer<RCVote> m_vote;
    bool m_voteOnStage = false;
    /// The host's popup shows a vote that it did not publish: one that she came back to or took over.
    bool m_voteFromRow = false;
    QPointer<RCVoteStudent> m_voteStudent;
    QPointer<QuizMaker> m_quiz;
    bool m_quizMakerOnStage = false;
    /// How many quizzes have ended, so that the fill of a popup that an end has overtaken is not done.
    int m_quizEnds = 0;
    /// The popup is hidden until the quiz delivered has been filled into it.
    bool m_quizAwaitsFill = false;
    /// The commits kept as they reached this host whose count, a second later, is still to come.
    int m_commitsDue = 0;
    /// The rows of the vote and of the quiz that this participant has been asked, until they end.
    std::optional<QByteArray> m_askedVote;
    std::optional<QByteArray> m_askedPoll;
    /// The answers that the class has given to the vote asked, as heard while this user was not host.
    struct HeardAnswer {
        QStringList answers;
        QString name;
        QString respondent;
    };
    void keepHeard(HeardAnswer answer);
    std::vector<HeardAnswer> m_heardAnswers;
    /// When the vote asked reached this user, on the clock that counts sleeps and that the calendar does not move.
    Millis m_askedSince{0};
};

} // namespace mirvala
