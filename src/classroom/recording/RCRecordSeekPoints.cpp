/*
 * Turns a loaded recording description into what playback needs: key points, ticks, length and
 * play type go into the shared configuration, document rows into the panel's list. Two paths lead
 * there: in the record player a timed series of looks waits for the description, while choosing a
 * recording sends its address out and one look follows the answer. Both end in readIfThere, which
 * takes the description out of the configuration, so a second look finds nothing until another
 * load. Success and failure alike pass through _judgeVersion, which sends RECORD_XML_READY.
 */
#include "classroom/recording/RCRecordSeekPoints.h"

#include "foundation/Config.h"
#include "runtime/Addresses.h"
#include "runtime/Texts.h"

#include <QDateTime>

namespace mirvala {
namespace {

constexpr Millis SHOW_DOCUMENTS_DELAY = 500ms;

QString pageTitle(int page)
{
    return localized("RecordTitlePage1") + QString::number(page) + localized("RecordTitlePage2");
}

QString now()
{
    return QDateTime::fromMSecsSinceEpoch(Clock::epochMillis()).toString("yyyy-MM-dd HH:mm:ss");
}

} // namespace

RCRecordSeekPoints::RCRecordSeekPoints()
    : m_recordList{{"name", [](const RCRecordFileObject_T& row) { return row.name; }},
                   {"startTime", [](const RCRecordFileObject_T& row) { return row.startTime; }}},
      m_docList{{"document", [](const RCRecordTimeObject_T& row) { return row.document; }},
                {"title", [](const RCRecordTimeObject_T& row) { return row.title; }},
                {"timeShow", [](const RCRecordTimeObject_T& row) { return row.timeShow; }}}
{
    setObjectName("RCRecordSeekPoints");
    setShamTitle(localized("NoShamLive"));
}

RCRecordSeekPoints::~RCRecordSeekPoints() = default;

void RCRecordSeekPoints::setShamTitle(const QString& value)
{
    m_shamTitle = localized("RecordTitle") + "   " + localized("ShamLivePlaying") + ":" + value;
    emit changed();
}

void RCRecordSeekPoints::showWaitLoading()
{
    send(RCRecordSeekEvent::LOADING_SHOW, {localized("RecordSourceLoading"), 50, 5});
}

// Without success the empty notice closes the wait silently; errorLoading is the one that shows a
// failure.
void RCRecordSeekPoints::hideWaitLoading(bool success)
{
    send(RCRecordSeekEvent::LOADING_HIDE,
         success ? LoadingNotice{localized("RecordSourceLoadingSuccess"), 0, 0, LOADING_CLOSE_DELAY} : LoadingNotice{});
}

void RCRecordSeekPoints::errorLoading()
{
    send(RCRecordSeekEvent::LOADING_HIDE, {localized("RecordSourceLoadingError"), 0, 0, LOADING_CLOSE_DELAY});
}

void RCRecordSeekPoints::timerRefreshDispose()
{
    m_timerRefresh.stop();
}

// Starts the series afresh. With a limit of 5 and a tick each second, the looks fall at about 0,
// 1, 2, 3 and 4 seconds, and the tick at 5 seconds ends the series.
void RCRecordSeekPoints::startTimerRefresh()
{
    if (config().clientType != Config::CT_RECORDPLAYER)
        return;
    showWaitLoading();
    timerRefreshDispose();
    m_refreshTimes = 0;
    // This forgets an earlier request, so expectDescription must be called after
    // startTimerRefresh, not before it.
    m_expectsDescription = m_waitsForDescription = false;
    onRefresh();
    // A first look that found the description has put the count at 6, and the timer must then stay
    // off.
    if (m_refreshTimes <= REFRESH_LIMIT)
        m_timerRefresh.start();
    callLater(this, SHOW_DOCUMENTS_DELAY, [this] { setRecordDocListVisible(); });
}

// The count goes up before it is compared: calls 1 to 5 look, the sixth stops the timer and either
// gives up or leaves the ending to descriptionArrived or descriptionMissing.
void RCRecordSeekPoints::onRefresh()
{
    if (++m_refreshTimes > REFRESH_LIMIT) {
        timerRefreshDispose();
        m_waitsForDescription = m_expectsDescription;
        if (!m_waitsForDescription)
            giveUp();
        return;
    }
    readIfThere();
}

void RCRecordSeekPoints::expectDescription()
{
    m_expectsDescription = true;
}

// While looks remain, this only clears the expectation and the next tick reads the document. Once
// they have run out no tick comes, so it is read here, and finding nothing counts as failure.
void RCRecordSeekPoints::descriptionArrived()
{
    m_expectsDescription = false;
    if (std::exchange(m_waitsForDescription, false) && !readIfThere())
        giveUp();
}

void RCRecordSeekPoints::descriptionMissing()
{
    m_expectsDescription = false;
    if (std::exchange(m_waitsForDescription, false))
        giveUp();
}

// Playback is still announced, with play type 1 and the ticks and length of the last reading, if
// there was one.
void RCRecordSeekPoints::giveUp()
{
    m_log.info("getRecordContentXmlError");
    timerRefreshDispose();
    _judgeVersion(false);
    errorLoading();
}

bool RCRecordSeekPoints::readIfThere()
{
    std::optional<XmlElement>& description = config().recordContent;
    if (!description)
        return false;
    timerRefreshDispose();
    // The count marks the series as done, so that a tick that was already due looks no more.
    m_refreshTimes = REFRESH_LIMIT + 1;
    hideWaitLoading(true);
    m_log.info("onRefresh, parse recordXML start:" + now());
    // The document is read once and let go: every drawing change in it carries the whole board, so after a long
    // lesson its elements take several times the memory of the points that are kept of it. A new series waits for the
    // next load.
    const XmlElement document = std::move(*std::exchange(description, std::nullopt));
    readDescription(document);
    return true;
}

void RCRecordSeekPoints::readDescription(const XmlElement& description)
{
    Config& c = config();
    // A description with fewer than two actions keeps the former start time; otherwise the
    // earliest action sets it. Point times are relative to it: an action at 130 in a recording
    // that starts at 100 gets 30.
    RecordReading reading = RecordDescription::read(description, m_startTime, pageTitle);
    m_tempFiles = reading.actions;
    m_startTime = c.recoredStartTime = reading.startTime;
    c.recordClockOrigin = reading.clockOrigin;
    m_tickValues = reading.tickValues;
    m_totalTime = reading.totalTime;
    m_log.info("RecordTotalTime:" + toText(reading.totalTime));

    c.recordedKeyPoints = reading.recordedKeyPoints;
    c.docUpdateValues = reading.docUpdateValues;
    c.newTabbarValues = reading.newTabbarValues;
    c.visibleTabbarValues = reading.visibleTabbarValues;
    c.disVisibleTabbarValues = reading.disVisibleTabbarValues;
    c.wbdChangeAnnotations = reading.wbdChangeAnnotations;
    c.docChangeAnnotations = reading.docChangeAnnotations;
    c.laserPenAnnotations = reading.laserPenAnnotations;
    c.mediaValues = reading.mediaValues;
    c.musicValues = reading.musicValues;
    c.tickValues = reading.tickValues;
    c.totalTime = reading.totalTime;

    QList<RCRecordTimeObject_T> documents;
    for (const amf::Object& point : std::as_const(reading.docUpdateValues))
        documents << RCRecordTimeObject_T::fromObject(point);
    m_docList.assign(documents);
    // The old number would mark a row of the new list, and a click on that row would be ignored as
    // already selected.
    m_selectedDoc = -1;
    if (documents.size() > 9)
        m_documentColumnWidth = NARROW_COLUMN;
    emit changed();
    m_log.info("onRefresh, parse recordXML over:" + now() + ";recordXML-totalTime: " + toText(reading.totalTime));

    if (!m_player)
        m_player = std::make_unique<RCRecordPlayer>(*this);
    m_player->forgetPosition();
    // A description with a version replays the class from its key points, so its tabs are opened here; without one
    // the recorded stream carries the class's actions, tabs included.
    if (c.recordPlayType == 2)
        m_player->play();
    else if (reading.hasVersion)
        m_player->initRecord();
    // Comes last because it overwrites recordPlayType with 0 or 1, after which the test for 2
    // above could not hold.
    _judgeVersion(reading.hasVersion);
}

// With one video channel recordMultiPlay equals the play type, with several it is 1 either way,
// and with a count of 0 or less it keeps its value.
void RCRecordSeekPoints::_judgeVersion(bool hasVersion)
{
    Config& c = config();
    c.recordPlayType = hasVersion ? 0 : 1;
    c.isShowProcessHslider = 1;
    if (c.maxVideoChannels == 1)
        c.recordMultiPlay = c.recordPlayType;
    else if (c.maxVideoChannels > 1)
        c.recordMultiPlay = 1;
    m_log.info(QString("_judgeVersion::isShowProcessHslider = %1 ;recordPlayType = %2")
                   .arg(c.isShowProcessHslider)
                   .arg(c.recordPlayType));
    sendVideoXMLReadyEvent();
}

void RCRecordSeekPoints::sendVideoXMLReadyEvent()
{
    send(RCRecordSeekEvent::RECORD_XML_READY, {m_tickValues, m_totalTime});
}

void RCRecordSeekPoints::setRecordListVisible()
{
    m_showsRecordList = true;
    emit changed();
}

void RCRecordSeekPoints::setRecordDocListVisible()
{
    m_showsRecordList = false;
    emit changed();
}

// The old rows and choice go first, so an answer without contents leaves an empty list, not the
// former one.
void RCRecordSeekPoints::onNetShamLiveListSuccessed()
{
    m_log.info("onNetShamLiveListSuccessed");
    setRecordListVisible();
    dispose();
    Config& c = config();
    if (c.recordListContents) {
        m_recordList.assign(RecordDescription::readRecordingList(*c.recordListContents));
        if (m_recordList.size() > 0) {
            // Asking for the bar starts a new wait for the flag, which must therefore come after the request.
            if (c.isAvailableShamlive)
                send(RCRecordSeekEvent::RECORDHSLIDER_SHOW);
            c.isShowProcessHslider = 1;
        }
    }
    hideWaitLoading();
}

// Clears the recordings only; document rows, player and timer stay. With the choice gone,
// onNetShamLiveSuccessed returns early.
void RCRecordSeekPoints::dispose()
{
    m_recordList.assign({});
    m_selectedRecord = -1;
    m_chosen.reset();
    emit changed();
}

void RCRecordSeekPoints::recordListSelectionChangeHandler(int row)
{
    if (row < 0 || row >= m_recordList.size() || row == m_selectedRecord)
        return;
    Config& c = config();
    // The replay that runs goes on with its own recording's events and length: another one waits for its end.
    if (c.isRuning) {
        send(RCRecordSeekEvent::SHAMLIVE_PROMPT, 1);
        return;
    }
    m_selectedRecord = row;
    emit changed();

    // Both names stay empty until onNetShamLiveSuccessed fills them, so a failed load does not
    // leave the previous recording's names behind.
    c.streamNameOfShamLive.clear();
    c.playNameOfRecord.clear();
    setShamTitle(localized("NoShamLive"));
    m_refreshTimes = 0;
    m_chosen = m_recordList.rows()[row];
    c.recordConfigFile = m_chosen->configFile;
    // The folder is the part of the file name before its first underscore: "12_a.xml" lies in
    // "12".
    const QString address = QString("http://%1:%2%3")
                                .arg(hostInAddress(c.docServerAddr))
                                .arg(c.docServerPort)
                                .arg(RecordDescription::descriptionPath(m_chosen->configFile));
    send(RCRecordSeekEvent::SHAMLIVE_SELECTED, address);
    showWaitLoading();
}

void RCRecordSeekPoints::onNetShamLiveSuccessed()
{
    m_log.info("onNetShamLiveSuccessed");
    if (!m_chosen)
        return;
    Config& c = config();
    // The stream is named by the file name up to its first dot: "12_a.xml" gives "12_a".
    c.streamNameOfShamLive = m_chosen->configFile.section('.', 0, 0);
    c.playNameOfRecord = m_chosen->name;
    setShamTitle(m_chosen->name);
    // A count left at 6 by an earlier reading would become 7 and give up without looking; from 0
    // it becomes 1 and looks once.
    m_refreshTimes = 0;
    onRefresh();
}

void RCRecordSeekPoints::recordDocListSelectionChangeHandler(int row)
{
    if (row < 0 || row >= m_docList.size() || row == m_selectedDoc)
        return;
    m_selectedDoc = row;
    emit changed();
    m_log.info(QString("recordDocList_selectionChangeHandler, %1").arg(row));

    const double t = m_docList.rows()[row].timestamp.toDouble();
    // The rows can outlive the player, which removedFromStage may have let go; the seek event goes
    // out either way.
    if (m_player) {
        if (config().recordPlayType == 2)
            m_player->seek(t);
        m_player->seekDotData(t);
    }
    send(RCPlayRecordSeekTimeEvent::NAME, t);
}

void RCRecordSeekPoints::removedFromStage()
{
    // The timer repeats until stopped: a panel off the stage would otherwise go on looking and
    // could still start a replay.
    timerRefreshDispose();
    if (config().recordPlayType == 2 && m_player) {
        m_player->Dispose();
        m_player.reset();
    }
}

} // namespace mirvala
