// The respondent's question list, the host's result list and the quiz's small prompt window.
#pragma once

#include "classroom/quiz/poll/QuizRecords.h"
#include "toolkit/RowModel.h"
#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

/// Every choice is written at once into the question records that it was given, which the quiz reads back.
class QuizQuestionList : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString QuizTle READ quizTle WRITE setQuizTle NOTIFY headerChanged)
    Q_PROPERTY(QString quizType MEMBER m_quizType NOTIFY headerChanged)
    Q_PROPERTY(QString quizGreetings MEMBER m_quizGreetings NOTIFY headerChanged)
    Q_PROPERTY(QAbstractItemModel* questionList READ questionList CONSTANT)

public:
    QString quizTle() const { return m_quizTle; }
    void setQuizTle(const QString& title);
    void setQuizType(const QString& type)
    {
        m_quizType = type;
        emit headerChanged();
    }
    void setQuizGreetings(const QString& greeting)
    {
        m_quizGreetings = greeting;
        emit headerChanged();
    }

    /// The questions to answer, which the rows write into.
    void setData(QList<RCVotingPollQuestionPdu>* questions);
    /// Counts the answered questions into answerNumber() and gives the questions with the answers.
    QList<RCVotingPollQuestionPdu> data();
    int answerNumber() const { return m_answerNumber; }

    /// A click on option `option` of row `row`; on a single-choice row it clears the row's others.
    Q_INVOKABLE void choose(int row, int option, bool chosen);
    Q_INVOKABLE void setEssay(int row, const QString& text);
    QAbstractItemModel* questionList() { return &m_rows; }

signals:
    void headerChanged();

protected:
    QString layoutFile() const override { return "Quiz/QuizQuestionListLayout.qml"; }

private:
    struct Row {
        QString qTitle, qType;
        qint32 type = 0;
        QStringList options;
        QList<bool> chosen;
        QString essay;
        bool operator==(const Row&) const = default;
    };
    Row rowOf(int position) const;

    QString m_quizTle, m_quizType, m_quizGreetings;
    QList<RCVotingPollQuestionPdu>* m_questions = nullptr;
    int m_answerNumber = 0;
    RowModel<Row> m_rows{{{"qTitle", &Row::qTitle},
                          {"qType", &Row::qType},
                          {"type", &Row::type},
                          {"options", &Row::options},
                          {"chosen", [](const Row& row) { return QVariant::fromValue(row.chosen); }},
                          {"essay", &Row::essay}}};
};

/// A column chart per choice question, the answers per essay question. Given a new record it reports only the
/// rows that changed, so the list keeps its place while answers arrive.
class QuizResultList : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString QuizTle READ quizTle WRITE setQuizTle NOTIFY headerChanged)
    Q_PROPERTY(QString quizType MEMBER m_quizType NOTIFY headerChanged)
    Q_PROPERTY(QAbstractItemModel* resultList READ resultList CONSTANT)

public:
    /// One column. Its names are read from the record only for its tip: a copy here would make every answer copy
    /// them all.
    struct ChartItem {
        QString option, lableOption;
        double selection = 0;
        std::optional<int> answerAuthorNumber;
        bool operator==(const ChartItem&) const = default;
    };
    /// The answers of an essay question, which only grow while a quiz runs.
    using Answers = RowModel<QString>;
    struct Row {
        QString qTitle, qType;
        bool chart = false;
        QList<ChartItem> items;
        double axisMaximum = 10;
        Answers* responses = nullptr;
        bool operator==(const Row&) const = default;
    };

    QString quizTle() const { return m_quizTle; }
    void setQuizTle(const QString& title);
    void setQuizType(const QString& type)
    {
        m_quizType = type;
        emit headerChanged();
    }
    QString quizGreetings;

    /// The questions stay the caller's, and are read again for the tips.
    void setData(const QList<Quiz::HostQuestion>& questions);
    const QList<Row>& rows() const { return m_rows.rows(); }
    /// The data tip of column `item` of row `row`.
    Q_INVOKABLE QString datatipfunction(int row, int item) const;
    static QString tipOf(const ChartItem& item, const std::optional<QString>& author);
    QAbstractItemModel* resultList() { return &m_rows; }

signals:
    void headerChanged();

protected:
    QString layoutFile() const override { return "Quiz/QuizResultListLayout.qml"; }

private:
    QString m_quizTle, m_quizType;
    const QList<Quiz::HostQuestion>* m_questions = nullptr;
    RowModel<Row> m_rows{{{"qTitle", &Row::qTitle},
                          {"qType", &Row::qType},
                          {"chart", &Row::chart},
                          {"labels",
                           [](const Row& row) {
                               QStringList labels;
                               for (const ChartItem& item : row.items)
                                   labels << item.option;
                               return labels;
                           }},
                          {"values",
                           [](const Row& row) {
                               QVariantList values;
                               for (const ChartItem& item : row.items)
                                   values << item.selection;
                               return values;
                           }},
                          {"axisMaximum", &Row::axisMaximum},
                          {"responses", [](const Row& row) { return QVariant::fromValue<QObject*>(row.responses); }}}};
    std::vector<std::unique_ptr<Answers>> m_answers;
};

/// Asks a respondent to confirm the commit, or tells the host why a quiz cannot be published.
class QuizAlertWindow : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString promptLabel MEMBER m_prompt NOTIFY changed)
    Q_PROPERTY(QString confirmLabel MEMBER m_confirmLabel NOTIFY changed)
    Q_PROPERTY(bool cancelVisible MEMBER m_cancelVisible NOTIFY changed)

public:
    QuizAlertWindow();

    void setPrompt(const QString& prompt)
    {
        m_prompt = prompt;
        emit changed();
    }
    /// A host's refusal: the confirm button alone, centred, with this label.
    void confirmOnly(const QString& label);
    /// The confirm button's action; the window closes afterwards.
    void onConfirm(std::function<void()> action) { m_action = std::move(action); }
    const QString& prompt() const { return m_prompt; }

    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel() { close(); }

signals:
    void changed();

protected:
    QString layoutFile() const override { return "Quiz/QuizAlertWindowLayout.qml"; }

private:
    QString m_prompt;
    QString m_confirmLabel;
    bool m_cancelVisible = true;
    std::function<void()> m_action;
};

} // namespace mirvala
