#include "classroom/recording/RCRecordPlayer.h"

#include "classroom/media/MediaSource.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "drawing/xml/ShapemlConverter.h"
#include "foundation/Config.h"
#include "meeting/facade/Notifications.h"
#include "meeting/record/RecordData.h"
#include "meeting/values/RCShareDataPack.h"
#include "protocol/RCApeEvent.h"

#include <QScopeGuard>

#include <cmath>
#include <utility>

namespace mirvala {
namespace {

constexpr Millis TIME_UNIT = 1000ms;

double timeOf(const amf::Object& point)
{
    return point["timestamp"].toString().toDouble();
}

double thousandths(double value)
{
    return std::floor(value * 1000 + 0.5);
}

/// Whether two points fall on one thousandth of a second.
bool together(const QList<amf::Object>& list, int a, int b)
{
    return thousandths(timeOf(list[a])) == thousandths(timeOf(list[b]));
}

/// The last of the points that fall on the thousandth of point `index`: the class stood as that one left it.
int last(const QList<amf::Object>& list, int index)
{
    while (index >= 0 && index + 1 < list.size() && together(list, index + 1, index))
        ++index;
    return index;
}

/// A chat message adds a line, where every other action sets a state that may be set again.
bool isMessage(const amf::Object& point)
{
    const amf::Object* action = point["payload"].as<amf::Object>();
    return action && (*action)["type"].toString() == nameOf(RCApeEvent::E_CHAT_NOTIFY) &&
           !(*action)["param1"].toString().startsWith("notify.chat.");
}

/// A video that has played before takes a position from its first "init" record only, and a record written before the
/// controller's first report carries none, which means the start. So a jump hands the video its last record as a seek
/// to that position. A plug-in stream is not moved.
amf::Object asJumpTo(const amf::Object& point)
{
    const amf::Value& payload = point["payload"];
    if (!payload.as<amf::Object>())
        return point;
    amf::Object action = payload.toObject();
    try {
        const std::optional<QByteArray> bytes = RecordData::readBytes(action["param3"]);
        if (!bytes)
            return point;
        RCMediaData_T media = RCShareDataPack::unpackMediaData(*bytes);
        if (media.parentComponet == UPLOAD_SPEED_VIDEO)
            return point;
        media.type = RCMediaData_T::SEEK_TYPE;
        if (media.value.isEmpty())
            media.value = "0";
        action.set("param3", RecordData::convertByteArrayToString(RCShareDataPack::packMediaData(media)));
    } catch (const std::runtime_error&) {
        return point;
    }
    amf::Object jump = point;
    jump.set("payload", std::move(action));
    return jump;
}

} // namespace

RCRecordPlayer::RCRecordPlayer(Dispatcher& target)
    : m_target(&target), m_timer(std::make_unique<Timer>(TIME_UNIT, Timer::Repeating, [this] { onTick(); }))
{
}

int RCRecordPlayer::lookup(const QList<amf::Object>& list, double t)
{
    if (list.isEmpty() || t < timeOf(list.first()))
        return -1;
    const double key = thousandths(t);
    int low = 0;
    int high = int(list.size()) - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const double value = thousandths(timeOf(list[middle]));
        if (value == key)
            return middle;
        if (value > key)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return high;
}

void RCRecordPlayer::replay(const amf::Object& point)
{
    if (!m_target)
        return;
    const amf::Value& payload = point["payload"];
    if (const amf::Object* action = payload.as<amf::Object>()) {
        const QString type = (*action)["type"].toString();
        if (type == nameOf(RCApeEvent::E_WBD_DATA) || type == nameOf(RCApeEvent::E_DOC_ANNOTATION))
            noteDrawing(type == nameOf(RCApeEvent::E_WBD_DATA), (*action)["param2"].toInt());
        else if (type == nameOf(RCApeEvent::E_TABBAR_DELETE))
            m_closedTabs.insert((*action)["param1"].toInt());
        else if (type == nameOf(RCApeEvent::E_TABBAR_NEW))
            m_closedTabs.erase((*action)["param1"].toInt());
    }
    m_target->send(MediaDataEvent::RECORDED_APP_DATA, payload.as<amf::Object>() ? payload.toObject() : amf::Object());
}

// After a seek backwards the stream brings again the messages that the chat already shows.
void RCRecordPlayer::replayInTurn(int index)
{
    const amf::Object& point = config().recordedKeyPoints[index];
    const bool shown = index <= m_messagesShownTo && isMessage(point);
    m_messagesShownTo = std::max(m_messagesShownTo, index);
    if (!shown)
        replay(point);
}

void RCRecordPlayer::initRecord()
{
    if (!m_target)
        return;
    ++s_openingAhead;
    const auto done = qScopeGuard([] { --s_openingAhead; });
    for (const amf::Object& point : config().newTabbarValues)
        replay(point);
}

void RCRecordPlayer::seekFrame(double t)
{
    if (!m_target)
        return;
    m_log.info("RCRecordPlayer-seekFrame");
    m_timer->stop();

    const QList<amf::Object>& points = config().recordedKeyPoints;
    const int found = lookup(points, t);
    if (found < 0)
        return;
    int first = found;
    while (first > 0 && together(points, first - 1, found))
        --first;
    int last = found;
    while (last + 1 < points.size() && together(points, last + 1, found))
        ++last;

    // Each point of the stream's time comes once, in the order of the file; a time mark of an action that is no key
    // point, such as a hidden tab, must not repeat the point before it.
    const bool firstAfterJump = std::exchange(m_jumped, false);
    if (m_lastFrame == last)
        return;
    // A jump put the class as it stood at its time, and the stream plays on from there. But a stream sought to a
    // moment leaves out the marks that lie just before where it resumes, a few thousandths after the jump's time: the
    // actions between, such as a board shown right after it was opened, come with the first mark.
    if (firstAfterJump) {
        while (m_lastFrame < first - 1 && m_target)
            replayInTurn(++m_lastFrame);
    }
    const int next = m_lastFrame >= first - 1 && m_lastFrame < last ? m_lastFrame + 1 : first;
    m_lastFrame = next;
    replayInTurn(next);
}

void RCRecordPlayer::seekDotData(double t)
{
    if (!m_target)
        return;
    m_log.info("RCRecordPlayer-seekPage");
    m_timer->stop();

    const Config& c = config();
    const int at = last(c.recordedKeyPoints, lookup(c.recordedKeyPoints, t));
    replayTabsOpenAt(at, t);
    for (const QList<amf::Object>* list :
         {&c.visibleTabbarValues, &c.docUpdateValues, &c.wbdChangeAnnotations, &c.docChangeAnnotations, &c.mediaValues,
          &c.musicValues, &c.laserPenAnnotations}) {
        if (list == &c.wbdChangeAnnotations || list == &c.docChangeAnnotations)
            replayDrawings(*list, list == &c.wbdChangeAnnotations ? m_boards : m_annotations, t,
                           list == &c.wbdChangeAnnotations);
        else if (const int found = last(*list, lookup(*list, t)); found >= 0)
            replay(list == &c.mediaValues ? asJumpTo((*list)[found]) : (*list)[found]);
    }
    // The class now stands as at `t`: the stream's next marks go on from there.
    m_lastFrame = at;
    m_jumped = true;
    // The chat holds what was written up to `t`: a jump forward shows the messages it passes over, once. A stream that
    // carries the actions itself has shown its messages without the player.
    if (c.recordPlayType == 1)
        return;
    for (int index = m_messagesShownTo + 1; index <= at && m_target; ++index) {
        if (isMessage(c.recordedKeyPoints[index]))
            replay(c.recordedKeyPoints[index]);
    }
    m_messagesShownTo = std::max(m_messagesShownTo, at);
}

// The tabs that a recording closes are opened with all the others at its start, and closed as the play passes their
// closing. A jump over a closing, either way, opens or closes the tab as the class had it at the point `at`, before the
// shown tab and the drawings are put back. A replay as live leaves the class's tabs to the play.
void RCRecordPlayer::replayTabsOpenAt(int at, double t)
{
    if (config().clientType != Config::CT_RECORDPLAYER)
        return;
    const QList<amf::Object>& points = config().recordedKeyPoints;
    const auto tabEvent = [&](int index) -> std::optional<std::pair<int, bool>> {
        const amf::Object* action = points[index]["payload"].as<amf::Object>();
        if (!action)
            return std::nullopt;
        const QString type = (*action)["type"].toString();
        if (type != nameOf(RCApeEvent::E_TABBAR_NEW) && type != nameOf(RCApeEvent::E_TABBAR_DELETE))
            return std::nullopt;
        return std::pair((*action)["param1"].toInt(), type == nameOf(RCApeEvent::E_TABBAR_DELETE));
    };
    std::set<int> closedSometime;
    // The last opening or closing of each tab up to `at`.
    std::map<int, int> lastUpToAt;
    for (int index = 0; index < points.size(); ++index) {
        if (const auto event = tabEvent(index)) {
            if (event->second)
                closedSometime.insert(event->first);
            if (index <= at)
                lastUpToAt[event->first] = index;
        }
    }
    for (const int tabId : closedSometime) {
        const auto last = lastUpToAt.find(tabId);
        const bool closed = last != lastUpToAt.end() && tabEvent(last->second)->second;
        if (closed && !m_closedTabs.contains(tabId)) {
            replay(points[last->second]);
        } else if (!closed && m_closedTabs.contains(tabId)) {
            // A tab opened again under its own id, as a document is, comes back as its opening before `at` had it;
            // before its first opening, as the start of the replay opened it.
            const QList<amf::Object>& openings = config().newTabbarValues;
            const auto opening = std::find_if(openings.rbegin(), openings.rend(), [tabId](const amf::Object& point) {
                return point["payload"]["param1"].toInt() == tabId;
            });
            if (last != lastUpToAt.end() || opening != openings.rend()) {
                replay(last != lastUpToAt.end() ? points[last->second] : *opening);
                replayOwnPage(tabId, t);
            }
        }
        if (!m_target)
            return;
    }
}

// A document opened again waits for its page, and the jump puts back only the page that the class turned last: another
// document's, when it was turned after this one's.
void RCRecordPlayer::replayOwnPage(int tabId, double t)
{
    const QList<amf::Object>& pages = config().docUpdateValues;
    const int last = lookup(pages, t);
    for (int index = last; index >= 0; --index) {
        if (pages[index]["payload"]["param2"].toInt() == tabId) {
            if (index < last)
                replay(pages[index]);
            return;
        }
    }
}

// A drawing change holds the whole of one board, or of one annotated page, and a class has several of them: a jump
// puts each back as it stood at `t`, and empties the one that had nothing on it yet, or it would keep the drawing of a
// later moment. The latest change comes last. Only what this replay has drawn on needs emptying: any other board or
// page is left alone, as emptying it would open a board early, and in a replay as live would overwrite the class's
// own page.
void RCRecordPlayer::replayDrawings(const QList<amf::Object>& list, DrawingRows& rows, double t, bool boards)
{
    if (rows.list.constData() != list.constData() || rows.list.size() != list.size()) {
        rows = {list, {}};
        for (int index = 0; index < list.size(); ++index) {
            const amf::Object* action = list[index]["payload"].as<amf::Object>();
            rows.changes[action ? (*action)["param2"].toInt() : 0].push_back(index);
        }
    }
    const int found = lookup(list, t);
    std::vector<int> due;
    for (const auto& [rowId, changes] : rows.changes) {
        const auto after = std::upper_bound(changes.begin(), changes.end(), found);
        if (after != changes.begin()) {
            due.push_back(*(after - 1));
            continue;
        }
        const amf::Object* first = list[changes.front()]["payload"].as<amf::Object>();
        if (!first || (*first)["type"].isUndefined() || !(boards ? m_drawnBoards : m_drawnPages).contains(rowId))
            continue;
        amf::Object empty = *first;
        empty.set("param3", ShapemlConverter::to({}, 1, 1));
        if (m_target)
            m_target->send(MediaDataEvent::RECORDED_APP_DATA, empty);
    }
    std::sort(due.begin(), due.end());
    for (const int index : due)
        replay(list[index]);
}

void RCRecordPlayer::play()
{
    if (!m_target)
        return;
    m_log.info("RCRecordPlayer-play");
    m_timer->start();
}

void RCRecordPlayer::seek(double t)
{
    if (!m_target)
        return;
    m_log.info("RCRecordPlayer-seek");
    reset();
    m_startTime = t;
    // The first tick replays the point at or before the start itself.
    m_lastFrame = std::max(-1, lookup(config().recordedKeyPoints, t) - 1);
    play();
}

void RCRecordPlayer::stop()
{
    if (!m_target)
        return;
    m_log.info("RCRecordPlayer-stop");
    m_timer->stop();
}

void RCRecordPlayer::reset()
{
    if (!m_target)
        return;
    m_log.info("RCRecordPlayer-reset");
    m_timer->stop();
    m_frameCount = 0;
    m_playTime = 0;
    m_startTime = 0;
    m_lastFrame = -1;
    m_jumped = false;
}

void RCRecordPlayer::Dispose()
{
    if (!m_target)
        return;
    m_log.info("RCRecordPlayer-Dispose");
    m_timer.reset();
    m_target = nullptr;
}

// Every point between two ticks is replayed, once; the clock stops after the last. Ticks that a busy machine
// swallowed count all the same, so that the actions keep up with the picture.
void RCRecordPlayer::onTick()
{
    const QList<amf::Object>& points = config().recordedKeyPoints;
    if (points.isEmpty() || !m_target)
        return;
    m_frameCount += m_timer->periods() - 1;
    m_playTime = m_startTime + m_frameCount * m_speed / 1000.0;
    ++m_frameCount;
    const int due = lookup(points, m_playTime);
    while (m_lastFrame < due && m_target)
        replayInTurn(++m_lastFrame);
    if (m_lastFrame + 1 >= points.size())
        m_timer->stop();
}

} // namespace mirvala
