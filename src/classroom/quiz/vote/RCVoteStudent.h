// A participant's answering bar for one published vote: the time left, the card's controls, submit and abandon.
#pragma once

#include "classroom/quiz/vote/VoteCards.h"
#include "runtime/Clock.h"
#include "toolkit/popups/Popup.h"

namespace mirvala {

/// Raises RCVoteEvent::VOTE_SUBMIT with the answers and closes; when a listener vetoes it because nothing could be
/// sent, the bar says so and keeps the answers for another try. At 00:00 it stays open: only the host's stop ends
/// the vote.
class RCVoteStudent : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool fill READ fill NOTIFY questionChanged)
    Q_PROPERTY(QStringList labels READ labels NOTIFY questionChanged)
    Q_PROPERTY(int selected READ selected WRITE select NOTIFY answersChanged)
    Q_PROPERTY(QStringList blanks READ blanks NOTIFY answersChanged)
    Q_PROPERTY(bool clockVisible READ clockVisible NOTIFY questionChanged)
    Q_PROPERTY(QString minutes READ minutes NOTIFY clockChanged)
    Q_PROPERTY(QString seconds READ seconds NOTIFY clockChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit RCVoteStudent(qreal width = 1024, qreal height = 125);

    void setQuestions(const RCVoteQuestionPdu& question);

    bool fill() const { return m_question.questionType == VoteCards::QUESTION_TYPE_FILL; }
    QStringList labels() const { return m_labels; }
    /// The chosen choice, or -1.
    int selected() const { return m_selected; }
    void select(int position);
    QStringList blanks() const { return m_blanks; }
    Q_INVOKABLE void setBlank(int position, const QString& text);
    bool clockVisible() const { return m_question.timeLimit > 0; }
    QString minutes() const { return m_minutes; }
    QString seconds() const { return m_seconds; }
    QString error() const { return m_error; }
    const RCVoteQuestionPdu& question() const { return m_question; }

    Q_INVOKABLE void submit();
    Q_INVOKABLE void abandon();

signals:
    void questionChanged();
    void answersChanged();
    void clockChanged();
    void errorChanged();

protected:
    QString layoutFile() const override { return "Quiz/RCVoteStudentLayout.qml"; }

private:
    void onTick();

    RCVoteQuestionPdu m_question;
    QStringList m_labels;
    int m_selected = -1;
    QStringList m_blanks;
    int m_secondsLeft = 0;
    Millis m_deadline{0};
    QString m_minutes, m_seconds;
    QString m_error;
    Timer m_clock{1000ms, Timer::Repeating, [this] { onTick(); }};
};

} // namespace mirvala
