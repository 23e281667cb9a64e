// The quiz's question editor: one row per question of the record it is bound to, edited in place.
#pragma once

#include "protocol/pdu/DataPdus.h"

#include <QAbstractListModel>
#include <QtQml/qqml.h>

namespace mirvala {

/// Rows show at least four option fields, and at most ten. Reading `data()` gives the cleaned questions: untitled
/// ones and empty options left out, indexes renumbered.
class QuizEditorList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the quiz")

public:
    static constexpr int MIN_OPTION_COUNT = 2;
    static constexpr int MAX_OPTION_COUNT = 10;

    using QAbstractListModel::QAbstractListModel;

    /// Binds the list to the questions themselves, which its rows then edit.
    void setData(QList<RCVotingPollQuestionPdu>* questions);
    QList<RCVotingPollQuestionPdu> data();
    /// False when the last read of data() kept a choice question with fewer than two options.
    bool optionNumberEnough() const { return m_optionNumberEnough; }
    /// Shows every row again from the bound questions.
    void updateList();
    /// Adds a question at the end of the bound ones, as a row of its own.
    void append(const RCVotingPollQuestionPdu& question);

    Q_INVOKABLE void setTitle(int row, const QString& title);
    Q_INVOKABLE void setType(int row, int type);
    Q_INVOKABLE void setOption(int row, int field, const QString& text);
    Q_INVOKABLE void incOpt(int row);
    Q_INVOKABLE void decOpt(int row);
    Q_INVOKABLE void removeQuestion(int row);

    int fieldCount(int row) const { return m_fields.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& at, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    /// The host added a question, which the list brings into view.
    void questionAdded();

private:
    bool exists(int row) const { return m_questions && row >= 0 && row < m_questions->size(); }
    void changed(int row);

    QList<RCVotingPollQuestionPdu>* m_questions = nullptr;
    QList<int> m_fields;
    bool m_optionNumberEnough = true;
};

} // namespace mirvala
