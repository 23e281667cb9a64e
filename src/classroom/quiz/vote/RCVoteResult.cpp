#include "classroom/quiz/vote/RCVoteResult.h"

#include "classroom/sharing/RCVoteEvent.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Texts.h"

#include <QQuickWindow>

#include <algorithm>

namespace mirvala {

using namespace VoteCards;

RCVoteResultTip::RCVoteResultTip(QStringList names) : m_nameArray(std::move(names))
{
    setSize({350, 90});
}

void RCVoteResultTip::setNameArray(const QStringList& names)
{
    if (std::exchange(m_nameArray, names) != names)
        emit namesChanged();
}

// Each voter's name is set apart from the others: one written right to left, or carrying a direction override, would
// otherwise take the names after it into its own direction and show them reversed or out of their order.
QString RCVoteResultTip::line(const QStringList& names)
{
    QStringList shown;
    for (const QString& name : names)
        shown << nameAmongWords(name);
    return shown.join(u'、');
}

RCVoteResult::RCVoteResult(RCVoteQuestionPdu question, qreal width, qreal height)
    : m_question(std::move(question)), m_labels(optionLabels(m_question.questionType, m_question.optionNumber))
{
    setSize({width, height});
    if (m_question.questionType == QUESTION_TYPE_FILL) {
        for (int i = 0; i < m_labels.size(); ++i)
            m_labels[i] = QString::number(i + 1) + "." + localized("voteAccuracy");
    }
    showRows();
}

QString RCVoteResult::totalText() const
{
    return localized("voteTotal") + QString::number(respondents()) + localized("voteAttend");
}

void RCVoteResult::receiveVoteResult(const RCVoteQuestionPdu& question, const QString& name, const QString& respondent)
{
    const Answer answer{respondent, name, question.answers};
    const auto earlier =
        respondent.isEmpty() ? m_received.end() : std::ranges::find(m_received, respondent, &Answer::respondent);
    if (earlier == m_received.end()) {
        m_received.append(answer);
        count(answer);
    } else {
        // Tallies only grow, so the whole vote is counted again with her new answer in her place.
        Log("RCVoteResult").info("receiveVoteResult, a new answer of " + name + " replaces her earlier one");
        *earlier = answer;
        m_tallies = {};
        for (const Answer& each : std::as_const(m_received))
            count(each);
    }
    showRows();
    emit counted();
}

void RCVoteResult::count(const Answer& answer)
{
    const bool fill = m_question.questionType == QUESTION_TYPE_FILL;
    const int options = std::min<int>(m_labels.size(), MAX_OPTIONS);
    const int given = std::min<int>(answer.answers.size(), options);
    // The choices of a card exclude each other, so an answer that picks several can only come from a client that is
    // not ours. Counted in each row, it would give one pupil a voice in every option; she counts as one who chose
    // nothing.
    if (!fill && std::count(answer.answers.begin(), answer.answers.begin() + given, QString("1")) > 1) {
        Log("RCVoteResult")
            .info("receiveVoteResult, the answer of " + answer.name +
                  " picks several choices of a card that allows one, and counts in no row");
        return;
    }
    for (int i = 0; i < given; ++i) {
        const bool counts =
            fill ? i < m_question.options.size() && isExpectedAnswer(answer.answers[i], m_question.options[i])
                 : answer.answers[i] == "1";
        if (!counts)
            continue;
        ++m_tallies[i].count;
        m_tallies[i].names << answer.name;
    }
}

void RCVoteResult::showRows()
{
    const int total = respondents();
    QList<VoteResultRow> rows;
    for (int i = 0; i < m_labels.size(); ++i) {
        const Tally& tally = m_tallies[i];
        rows.append({.label = m_labels[i],
                     .barWidth = total == 0 ? 0 : double(ROW_WIDTH) * tally.count / total,
                     .percentage = percentText(tally.count, total),
                     .names = tally.names});
    }
    m_rows.assign(rows);
    // A pupil may change her answer while the teacher reads the names: they follow the recount, and go with the bar
    // when nobody is left behind it.
    if (m_tip && m_tipRow >= 0 && m_tipRow < rows.size()) {
        if (rows[m_tipRow].names.isEmpty())
            hideTip();
        else
            m_tip->setNameArray(rows[m_tipRow].names);
    }
}

void RCVoteResult::hide()
{
    send(RCVoteEvent::VOTE_HIDE);
}

void RCVoteResult::stop()
{
    hideTip();
    send(RCVoteEvent::VOTE_STOP);
}

// Pointing shows the names and takes nothing: the keys stay in the chat or wherever the host writes. A press anywhere
// but on the bar or the names takes them away, on a control or on nothing, so the whole window is watched while they
// show.
void RCVoteResult::showTip(int position, qreal sceneX, qreal sceneY, QQuickItem* bar)
{
    hideTip();
    if (position < 0 || position >= m_rows.size() || m_rows.rows()[position].names.isEmpty())
        return;
    m_tip = makeView<RCVoteResultTip>(this, m_rows.rows()[position].names);
    m_tipRow = position;
    m_tip->open();
    m_tip->deleteOnClose();
    m_tipBar = bar;
    m_pressesWatched = window();
    if (m_pressesWatched) {
        m_pressesWatched->installEventFilter(this);
        // A resized window lays the results out anew, and the names would stay behind over something else.
        connect(m_pressesWatched, &QWindow::widthChanged, m_tip, [this] { hideTip(); });
        connect(m_pressesWatched, &QWindow::heightChanged, m_tip, [this] { hideTip(); });
    }
    // Its top left corner goes 88 px above the pointer, again once the layer has laid it out. Near the window's right
    // edge it moves left as far as it must, so that no name runs out of the window.
    const QPointer tip = m_tip;
    const auto place = [tip, sceneX, sceneY] {
        if (!tip || !tip->parentItem())
            return;
        QPointF at = tip->parentItem()->mapFromScene({sceneX, sceneY - 88});
        at.setX(std::max(0.0, std::min(at.x(), tip->parentItem()->width() - tip->width())));
        tip->setPosition(at);
    };
    place();
    callLater(tip, 10ms, place);
}

void RCVoteResult::hideTip()
{
    if (m_pressesWatched)
        std::exchange(m_pressesWatched, nullptr)->removeEventFilter(this);
    m_tipBar = nullptr;
    if (m_tip)
        std::exchange(m_tip, nullptr)->close();
}

bool RCVoteResult::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pressesWatched || !event->isPointerEvent())
        return View::eventFilter(watched, event);
    const auto& pointer = static_cast<const QPointerEvent&>(*event);
    if (!pointer.isBeginEvent() || pointer.points().isEmpty())
        return false;
    const QPointF at = pointer.points().first().scenePosition();
    const auto holds = [at](const QQuickItem* item) { return item && item->contains(item->mapFromScene(at)); };
    // The names themselves are no elsewhere: a finger has no other way to bring up the hint that reads a long list
    // whole.
    if (!holds(m_tipBar) && !holds(m_tip))
        hideTip();
    return false;
}

} // namespace mirvala
