// The host's vote popup: the card editor until a vote is published, then its results until the vote stops.
#pragma once

#include "classroom/quiz/vote/RCVoteEdit.h"
#include "classroom/quiz/vote/RCVoteResult.h"
#include "runtime/Clock.h"

namespace mirvala {

/// It raises RCVoteEvent::VOTE_PUBLISH with the question and VOTE_STOP, which its frame passes on; it never learns
/// whether they reached the class. Hiding it leaves the vote running: the countdown still ends it.
class RCVote : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString currView READ currView NOTIFY viewChanged)
    Q_PROPERTY(QQuickItem* content READ content NOTIFY viewChanged)

public:
    static constexpr qint32 QUESTION_TYPE_LETTER = VoteCards::QUESTION_TYPE_LETTER;
    static constexpr qint32 QUESTION_TYPE_NUMBER = VoteCards::QUESTION_TYPE_NUMBER;
    static constexpr qint32 QUESTION_TYPE_FILL = VoteCards::QUESTION_TYPE_FILL;
    static constexpr qint32 QUESTION_TYPE_LISTEN = VoteCards::QUESTION_TYPE_LISTEN;
    static constexpr qint32 QUESTION_TYPE_RIGHT = VoteCards::QUESTION_TYPE_RIGHT;
    static constexpr qint32 QUESTION_TYPE_YES = VoteCards::QUESTION_TYPE_YES;
    static constexpr char EDITOR_VIEW[] = "editor";
    static constexpr char RESULT_VIEW[] = "result";

    RCVote();

    /// The result view of a vote published elsewhere; no countdown, nothing raised.
    void showResultView(const RCVoteQuestionPdu& question);
    /// Ends the vote in the result view once `left` has passed, as its own countdown would have.
    void resumeCountdown(Millis left);
    /// One participant's answers; dropped while there is no current vote.
    void receiveVoteResult(const QStringList& answers, const QString& name, const QString& respondent = {});

    std::optional<RCVoteQuestionPdu> voteRecord;
    QString currView() const { return m_currView; }
    RCVoteEdit* editor() const { return qobject_cast<RCVoteEdit*>(m_content.data()); }
    RCVoteResult* result() const { return qobject_cast<RCVoteResult*>(m_content.data()); }
    bool countsDown() const { return m_countdown.isRunning(); }

signals:
    void viewChanged();

protected:
    QString layoutFile() const override { return "Quiz/RCVoteLayout.qml"; }

private:
    QQuickItem* content() const { return m_content; }
    void publish(const RCVoteQuestionPdu& question);
    void enterResultView(const RCVoteQuestionPdu& question);
    /// False when the end could not reach the class, and the vote runs on.
    bool stopVote();
    void onTick();
    void showEditor();
    void replaceContent(View* view);

    QString m_currView;
    QPointer<View> m_content;
    Millis m_deadline{0};
    Timer m_countdown{1000ms, Timer::Repeating, [this] { onTick(); }};
};

} // namespace mirvala
