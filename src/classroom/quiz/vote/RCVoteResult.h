// The host's view of a running vote: per option the share of respondents, a bar, and their names on pointing.
#pragma once

#include "classroom/quiz/vote/VoteCards.h"
#include "toolkit/RowModel.h"
#include "toolkit/popups/Popup.h"

class QQuickWindow;

namespace mirvala {

/// The names behind one bar: the first ten on one line, the rest on the next.
class RCVoteResultTip : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString firstLine READ firstLine NOTIFY namesChanged)
    Q_PROPERTY(QString secondLine READ secondLine NOTIFY namesChanged)

public:
    explicit RCVoteResultTip(QStringList nameArray);

    const QStringList& nameArray() const { return m_nameArray; }
    /// The bar's names after a recount, while the tip shows.
    void setNameArray(const QStringList& names);
    QString firstLine() const { return line(m_nameArray.mid(0, 10)); }
    QString secondLine() const { return line(m_nameArray.mid(10)); }

signals:
    void namesChanged();

protected:
    QString layoutFile() const override { return "Quiz/RCVoteResultTipLayout.qml"; }

private:
    static QString line(const QStringList& names);

    QStringList m_nameArray;
};

/// One row of RCVoteResult, which the layout draws as an RCVoteResultItem.
struct VoteResultRow {
    QString label;
    double barWidth = 0;
    QString percentage;
    QStringList names;

    bool operator==(const VoteResultRow&) const = default;
};

/// Every arrival counts: answers carry no vote. A sender known through her restarts counts once, with her latest
/// answer. Only the rows that change are reported.
class RCVoteResult : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString totalText READ totalText NOTIFY counted)
    Q_PROPERTY(int respondents READ respondents NOTIFY counted)

public:
    static constexpr int ROW_WIDTH = 455;

    explicit RCVoteResult(RCVoteQuestionPdu question, qreal width = 495, qreal height = 250);

    /// One participant's answers, taken from the question's `answers`. `respondent` tells who she is through her
    /// restarts: a pupil who comes back is asked again, and what she answers then replaces what she answered before.
    void receiveVoteResult(const RCVoteQuestionPdu& question, const QString& name, const QString& respondent = {});

    const RCVoteQuestionPdu& question() const { return m_question; }
    int respondents() const { return int(m_received.size()); }
    QString totalText() const;
    QAbstractItemModel* rows() { return &m_rows; }
    const QList<VoteResultRow>& rowList() const { return m_rows.rows(); }

    Q_INVOKABLE void hide();
    Q_INVOKABLE void stop();
    /// The pointer entered row `position`'s filled bar, at this point of the scene. The names stay until a press
    /// anywhere but on that bar or on the names.
    Q_INVOKABLE void showTip(int position, qreal sceneX, qreal sceneY, QQuickItem* bar = nullptr);
    Q_INVOKABLE void hideTip();
    RCVoteResultTip* tip() const { return m_tip; }

signals:
    void counted();

protected:
    QString layoutFile() const override { return "Quiz/RCVoteResultLayout.qml"; }
    void removedFromStage() override { hideTip(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tally {
        int count = 0;
        QStringList names;
    };
    struct Answer {
        QString respondent, name;
        QStringList answers;
    };
    void count(const Answer& answer);
    void showRows();

    RCVoteQuestionPdu m_question;
    QStringList m_labels;
    QList<Answer> m_received;
    std::array<Tally, VoteCards::MAX_OPTIONS> m_tallies;
    RowModel<VoteResultRow> m_rows{{{"label", &VoteResultRow::label},
                                    {"barWidth", &VoteResultRow::barWidth},
                                    {"percentage", &VoteResultRow::percentage},
                                    {"names", &VoteResultRow::names}}};
    QPointer<RCVoteResultTip> m_tip;
    int m_tipRow = -1; ///< the row whose names the tip shows
    QPointer<QQuickItem> m_tipBar;
    QPointer<QQuickWindow> m_pressesWatched;
};

} // namespace mirvala
