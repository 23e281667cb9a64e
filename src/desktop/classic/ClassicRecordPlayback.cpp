// The classic frame's record playback bar, which slides away while the mouse rests, and the key points of a
// recording, on which a click seeks the recorded host's video.
#include "classroom/recording/RCRecordProcessHslider.h"
#include "classroom/recording/RCRecordSeekPoints.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "desktop/classic/RCMainFrameZivOr.h"
#include "foundation/Config.h"
#include "foundation/Util.h"

#include <QQuickWindow>

namespace mirvala {
namespace {

constexpr int RECORD_HSLIDER_TRIES = 10;
constexpr int PLAYER_BAR_HEIGHT = 64;
constexpr int CLASS_BAR_HEIGHT = 40;

/// Reports every movement and every press of the mouse anywhere in the window, and every key, each before the window
/// handles it.
class PointerWatch : public QObject {
public:
    PointerWatch(QQuickWindow* window, std::function<void()> onMove, std::function<void()> onPress,
                 std::function<void()> onKey)
        : m_window(window), m_onMove(std::move(onMove)), m_onPress(std::move(onPress)), m_onKey(std::move(onKey))
    {
        if (window)
            window->installEventFilter(this);
    }
    ~PointerWatch() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove)
            m_onMove();
        else if (event->type() == QEvent::MouseButtonPress)
            m_onPress();
        else if (event->type() == QEvent::KeyPress)
            m_onKey();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QQuickWindow> m_window;
    std::function<void()> m_onMove;
    std::function<void()> m_onPress;
    std::function<void()> m_onKey;
};

bool isRecordPlayer()
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

} // namespace

void RCMainFrameZivOr::showRecordHslider()
{
    if (!isRecordPlayer() && !listsRecordings())
        return;
    config().isShowProcessHslider = 0;
    m_wantsRecordHslider = true;
    _recordHsliderTimer.stop();
    _recordHsliderTimerCount = 0;
    _recordHsliderTimer.start();
}

void RCMainFrameZivOr::onRecordHsliderTimer()
{
    if (++_recordHsliderTimerCount > RECORD_HSLIDER_TRIES) {
        m_log.info(QString("NoShowRecordHslider Try %1times").arg(_recordHsliderTimerCount));
        _recordHsliderTimer.stop();
        _recordHsliderTimerCount = 0;
    }
    if (config().isShowProcessHslider == 1) {
        _recordHsliderTimer.stop();
        popUpRecordHslider();
    }
}

void RCMainFrameZivOr::popUpRecordHslider()
{
    if (config().isShowProcessHslider != 1)
        return;
    // A host's recordings are listed again at every layout, a class start among them: a replay that runs keeps its
    // bar, since a new one would stand ended at 00:00 and leave the replay without its controls.
    if (_rCRecordProcessHslider && config().isOpenShamLive && !isRecordPlayer())
        return;
    createRecordHsliderPanel(true);
    send(RCMainFrameEvent::REGISTER_RECORDHSLIDER_MEDIATOR);
}

void RCMainFrameZivOr::createRecordHsliderPanel(bool recreate)
{
    if (recreate)
        removeRecordHslider();
    if (!_rCRecordProcessHslider) {
        _rCRecordProcessHslider = makeView<RCRecordProcessHslider>(this);
        _rCRecordProcessHslider->setZ(1000);
        connect(_rCRecordProcessHslider, &RCRecordProcessHslider::hoveredChanged, this, [this] {
            if (!_rCRecordProcessHslider)
                return;
            if (_rCRecordProcessHslider->hovered())
                _timerMouse.stop();
            else
                _timerMouse.start();
        });
        _rCRecordProcessHslider->setParentItem(this);
        // Idle hiding begins once the bar is on the screen.
        watchPointer(true);
    }

    RCRecordProcessHslider& bar = *_rCRecordProcessHslider;
    const Config& c = config();
    const bool leftPanel = c.maxVideoChannels <= 1;
    const double barHeight = isRecordPlayer() ? PLAYER_BAR_HEIGHT : CLASS_BAR_HEIGHT;
    // In a class the bar stands on its side column, and a folded column takes it along.
    const bool folded = leftPanel ? m_leftFolding : m_rightFolding;
    const double panelWidth = folded ? 0 : leftPanel ? m_leftPanelWidth : m_rightPanelWidth;
    const double x = isRecordPlayer() || leftPanel ? 0 : width() - panelWidth;
    const double barWidth = isRecordPlayer() ? width() : panelWidth;
    bar.setPosition({x, height() - barHeight});
    bar.setSize({barWidth, barHeight});
    bar.setFixedX(0);
    bar.setFixedY(height() - barHeight);
}

void RCMainFrameZivOr::removeRecordHslider()
{
    if (!_rCRecordProcessHslider)
        return;
    disconnect(_rCRecordProcessHslider, nullptr, this, nullptr);
    _rCRecordProcessHslider->Dispose();
    std::exchange(_rCRecordProcessHslider, nullptr)->discard();
}

void RCMainFrameZivOr::hideRecordHslider()
{
    config().isShowProcessHslider = 0;
    m_wantsRecordHslider = false;
    _recordHsliderTimer.stop();
    removeRecordHslider();
    watchPointer(false);
}

void RCMainFrameZivOr::watchPointer(bool on)
{
    m_pointerWatch.reset();
    _timerMouse.stop();
    _liveStartTime.reset();
    if (!on)
        return;
    m_pointerWatch = std::make_unique<PointerWatch>(
        window(),
        [this] {
            if (_rCRecordProcessHslider)
                _rCRecordProcessHslider->showEffect();
            _liveStartTime = Clock::elapsed();
        },
        // The mouse that brought the bar back may press before the bar has come all the way in: the press is for
        // the control that stands there at rest.
        [this] {
            if (_rCRecordProcessHslider)
                _rCRecordProcessHslider->settleEffect();
        },
        // A key that goes to one of the bar's controls, which Tab brings the focus to, is a use of the bar as a mouse
        // movement is: it must not work on a bar that has slid out of sight.
        [this] {
            const QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
            if (!_rCRecordProcessHslider || !focused || !_rCRecordProcessHslider->isAncestorOf(focused))
                return;
            _rCRecordProcessHslider->showEffect();
            _liveStartTime = Clock::elapsed();
        });
    _timerMouse.start();
}

void RCMainFrameZivOr::onMouseIdleCheck()
{
    // The rest is measured on the clock that never jumps: a school computer's calendar may be set during the replay.
    if (_rCRecordProcessHslider && _liveStartTime && Clock::elapsed() - *_liveStartTime > _liveStallTolerance)
        _rCRecordProcessHslider->hideEffect();
}

void RCMainFrameZivOr::createRecordListView(QStringList& column)
{
    if (!m_recordedFileList)
        return;
    removeRecordListView(column);
    column << "recordList";
    if (isRecordPlayer())
        m_recordedFileList->listen(RCPlayRecordSeekTimeEvent::NAME, this, &RCMainFrameZivOr::onPlayRecordSeek);
    listenForRecordData();
}

void RCMainFrameZivOr::removeRecordListView(QStringList& column)
{
    column.removeAll("recordList");
    if (m_recordedFileList)
        m_recordedFileList->unlisten(RCPlayRecordSeekTimeEvent::NAME, this);
}

// The recording's data is ready: the bar need not wait for its next look. Nor may it have given up: its looks begin
// when the player opens, and a viewer may stay at the login for longer than they last. Frames that show no key points
// still have the list read the recording, so this holds in all of them.
void RCMainFrameZivOr::listenForRecordData()
{
    if (!m_recordedFileList)
        return;
    m_recordedFileList->listen(RCRecordSeekEvent::RECORD_XML_READY, this, [this](const RecordXmlReady&) {
        if (m_wantsRecordHslider && !_rCRecordProcessHslider) {
            _recordHsliderTimer.stop();
            popUpRecordHslider();
        }
    });
}

void RCMainFrameZivOr::onPlayRecordSeek(double timestamp)
{
    m_log.info("onPlayRecordSeek, " + toText(timestamp));
    const int channel = Util::getChannelIDFromStreamName(config().streamNameOfRecord);
    if (RCVideoWndCell* cell = m_videoGroup ? m_videoGroup->cell(channel) : nullptr)
        cell->player().seek(timestamp);
}

} // namespace mirvala
