// The quiz popup: the host builds, publishes, watches and ends a quiz in it; a respondent answers and commits it.
#pragma once

#include "classroom/quiz/poll/QuizEditorList.h"
#include "classroom/quiz/poll/QuizViews.h"

namespace mirvala {

/// Its events (QuizEvent) go to its frame. The menu follows the role at construction: a host's popup imports,
/// exports and publishes, anyone else's commits. One quiz runs at a time: the host's popup is dropped at its stop.
class QuizMaker : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString currView READ currView NOTIFY viewChanged)
    Q_PROPERTY(bool hostMenu READ hostMenu CONSTANT)
    Q_PROPERTY(bool published READ published NOTIFY viewChanged)
    Q_PROPERTY(QQuickItem* content READ content NOTIFY viewChanged)
    Q_PROPERTY(QAbstractItemModel* editorList READ editorList CONSTANT)
    Q_PROPERTY(QString quizTitle READ quizTitle WRITE setQuizTitle NOTIFY headerChanged)
    Q_PROPERTY(QString greeting MEMBER m_greeting NOTIFY headerChanged)
    Q_PROPERTY(int quizTypeIndex MEMBER m_quizTypeIndex NOTIFY headerChanged)
    Q_PROPERTY(QStringList quizTypes READ quizTypes CONSTANT)

public:
    static constexpr char EDITOR_VIEW[] = "editor";
    static constexpr char QUIZ_VIEW[] = "quiz";
    static constexpr char RESULT_VIEW[] = "result";

    QuizMaker();

    /// A respondent's view of a delivered quiz; a host's popup ignores it.
    void loadQuiz(const RCVotingPollRecordPdu& record);
    /// The host's view of a running quiz; its tallies start anew with the record.
    void loadQuizResult(const RCVotingPollRecordPdu& record);
    void loadQuizResult();
    /// One respondent's answers; `respondent` tells who she is through her restarts, so that she counts once.
    void receiveQuizResult(const RCVotingPollRecordPdu& record, const QString& name, const QString& respondent = {});

    QString currView() const { return m_currView; }
    bool hostMenu() const { return m_hostMenu; }
    bool published() const { return m_published; }
    const RCVotingPollRecordPdu& quizRecord() const { return m_record; }
    const Quiz::HostRecord& hostRecord() const { return m_host; }
    QuizEditorList& editor() { return m_editor; }
    QuizQuestionList* questionList() const { return qobject_cast<QuizQuestionList*>(m_content.data()); }
    QuizResultList* resultList() const { return qobject_cast<QuizResultList*>(m_content.data()); }
    QuizAlertWindow* alert() const { return m_alert; }

    QString quizTitle() const { return m_record.title; }
    void setQuizTitle(const QString& title);
    QStringList quizTypes() const;

    Q_INVOKABLE void addQuestion(int type);
    /// The publish toggle: publishes in the editor, stops in the result view.
    Q_INVOKABLE void togglePublish();
    Q_INVOKABLE void commit();
    Q_INVOKABLE void importFrom();
    Q_INVOKABLE void saveAs();

    /// Import and export on bytes, as the file dialogs hand them over. An import that fails says why and changes
    /// nothing.
    void importBytes(const QByteArray& bytes);
    QByteArray exportBytes(int& altered);

signals:
    void viewChanged();
    void headerChanged();

protected:
    QString layoutFile() const override { return "Quiz/QuizMakerLayout.qml"; }
    /// A prompt asks about this popup's quiz, and goes with it.
    void removedFromStage() override;

private:
    QQuickItem* content() const { return m_content; }
    QAbstractItemModel* editorList() { return &m_editor; }
    void newQuiz();
    void showEditor();
    void showResults();
    void showContent(View* view);
    void prompt(const QString& text);
    void logRecord(const RCVotingPollRecordPdu& record) const;
    RCVotingPollRecordPdu cleanedRecord();

    QString m_currView;
    bool m_hostMenu;
    bool m_published = false;
    RCVotingPollRecordPdu m_record;
    Quiz::HostRecord m_host;
    /// The running quiz's answers while results read from a sheet are shown in their place.
    std::optional<Quiz::HostRecord> m_runningBehindSheet;
    QuizEditorList m_editor;
    QPointer<View> m_content;
    QPointer<QuizAlertWindow> m_alert;
    QString m_greeting;
    int m_quizTypeIndex = 0;
};

} // namespace mirvala
