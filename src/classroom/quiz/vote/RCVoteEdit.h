// The host's card editor: six answer cards, each with its own publish button, and the time limit below them.
#pragma once

#include "classroom/quiz/vote/VoteCards.h"
#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

/// Says that a fill card has an empty blank; the card opens it modal over itself.
class RCVoteEmptyPrompt : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    RCVoteEmptyPrompt();

protected:
    QString layoutFile() const override { return "Quiz/RCVoteEmptyPromptLayout.qml"; }
};

class RCVoteEdit;

/// One card. A fill card's typed blanks stay until the host publishes: adding a blank or removing another keeps
/// them, as a teacher who finds a question needs one more blank should not have to type the others again.
class RCVoteQuestion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the editor")
    Q_PROPERTY(int type READ type CONSTANT)
    Q_PROPERTY(int optionNumber READ optionNumber NOTIFY optionsChanged)
    Q_PROPERTY(QStringList labels READ labels NOTIFY optionsChanged)
    Q_PROPERTY(QStringList blanks READ blanks NOTIFY optionsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY optionsChanged)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY optionsChanged)
    Q_PROPERTY(int cardHeight READ cardHeight NOTIFY optionsChanged)

public:
    RCVoteQuestion(qint32 type, RCVoteEdit& editor);

    int type() const { return m_type; }
    int optionNumber() const { return m_count; }
    QStringList labels() const { return VoteCards::optionLabels(m_type, m_count); }
    QStringList blanks() const { return m_blanks; }
    bool canAdd() const;
    bool canRemove() const { return VoteCards::hasOptionCount(m_type) && m_count > minimum(); }
    int cardHeight() const;

    Q_INVOKABLE void addOption();
    /// A blank's delete button takes off that blank; a letter's or a number's takes off the last one, since they
    /// only count.
    Q_INVOKABLE void removeOption(int position = -1);
    Q_INVOKABLE void setBlank(int position, const QString& text);
    /// The card's publish button; a fill card with an empty blank shows its prompt and publishes nothing.
    Q_INVOKABLE void publish();

    RCVoteEmptyPrompt* emptyPrompt() const { return m_emptyPrompt; }

signals:
    void optionsChanged();

private:
    int minimum() const { return m_type == VoteCards::QUESTION_TYPE_FILL ? 1 : 2; }

    qint32 m_type;
    int m_count;
    RCVoteEdit& m_editor;
    RCVoteEmptyPrompt* m_emptyPrompt;
    QStringList m_blanks;
};

/// Raises RCVoteEvent::VOTE_PUBLISH with the pressed card's question and the chosen time limit. A published editor
/// is dropped: every vote starts from a new one.
class RCVoteEdit : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QList<QObject*> cards READ cards CONSTANT)
    Q_PROPERTY(QStringList timeLabels READ timeLabels CONSTANT)
    Q_PROPERTY(int timeIndex READ timeIndex WRITE setTimeIndex NOTIFY timeIndexChanged)

public:
    static constexpr std::array<int, 6> TIME_LIMITS{0, 30, 60, 120, 180, 300};

    RCVoteEdit();

    QList<QObject*> cards() const;
    RCVoteQuestion& card(qint32 type) const { return *m_cards.at(type); }
    QStringList timeLabels() const;
    int timeIndex() const { return m_timeIndex; }
    void setTimeIndex(int index);
    int timeLimit() const { return TIME_LIMITS.at(m_timeIndex); }

    /// A card's finished question, to which the editor adds the time limit.
    void publishCard(RCVoteQuestionPdu question);

signals:
    void timeIndexChanged();

protected:
    QString layoutFile() const override { return "Quiz/RCVoteEditLayout.qml"; }

private:
    std::vector<RCVoteQuestion*> m_cards;
    int m_timeIndex = 0;
};

} // namespace mirvala
