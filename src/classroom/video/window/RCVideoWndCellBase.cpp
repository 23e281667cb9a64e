/*
 * Runs the window of one media channel: it fits the picture, folds the two bars in and out, and
 * lets the user drag the window or fill the screen. init() creates the bars, so it must run before
 * a name is set or the cell is staged. A wish for the bars goes from showInfo() through a delay to
 * animateBars() and setBarsVisible(); `m_barsWanted` holds the wish and `m_barsShown` the state
 * reached. releaseWindow() cuts the signals, the stream and the refresh.
 */
#include "classroom/video/window/RCVideoWndCellBase.h"

#include "classroom/video/link/PlayModes.h"
#include "classroom/video/window/InfoBars.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/MobileValue.h"
#include "foundation/Util.h"
#include "streaming/VideoItem.h"
#include "toolkit/FullScreenUtil.h"
#include "toolkit/UniformScale.h"
#include "toolkit/effects/UIEffects.h"

namespace mirvala {
namespace {

constexpr Millis SHOW_DELAY = 300ms;
constexpr Millis HIDE_DELAY = 3s;
constexpr Millis FOLD_TIME = 300ms;
constexpr qreal FOLDED = 0.1;
constexpr qreal LEAST_HEIGHT_FOR_BARS = 240;
// Depends on how the views are nested: the floating window is taken to be the cell's third
// ancestor.
constexpr int LEVELS_TO_FLOATING_WINDOW = 3;

} // namespace

RCVideoWndCellBase::RCVideoWndCellBase(int channelID, const QString& logName)
    : m_log(logName), m_channelID(channelID), m_videoPlayer(new VideoUIComponent(this)),
      m_hideBarsTimer(FOLD_TIME, Timer::Once, [this] { setBarsVisible(false); })
{
}

void RCVideoWndCellBase::init()
{
    m_topInfoBar = makeView<TopInfoBar>(this);
    m_bottomInfoBar = makeView<BottomInfoBar>(this);
    setDoubleClickEnabled(!Util::isMobilePlatform());
    connect(&m_videoPlayer->video(), &VideoItem::videoSizeChanged, this, &RCVideoWndCellBase::autoFit);
    connect(this, &QQuickItem::parentChanged, this, &RCVideoWndCellBase::changed); // full screen has its own skin
}

void RCVideoWndCellBase::releaseWindow()
{
    if (fullScreen())
        FullScreenUtil::exitFullScreen();
    disconnect(this, &QQuickItem::parentChanged, this, nullptr);
    // Cut before the stream is detached, so that a change of video size caused by that cannot call
    // autoFit() any more.
    m_videoPlayer->video().disconnect(this);
    m_videoPlayer->attachStream(nullptr);
    m_showInfoTimer.stop();
    m_infoRefreshTimer.stop();
    m_bottomInfoBar->release();
}

void RCVideoWndCellBase::setUserName(const QString& name)
{
    m_log.info("set userName:" + name);
    m_userName = name;
    m_bottomInfoBar->setUserName(name);
    emit changed();
}

QString RCVideoWndCellBase::skin() const
{
    return fullScreen() ? "video/FullscreenVideoBgSkin" : "video/CameraBgSkin";
}

QQuickItem* RCVideoWndCellBase::videoPlayerItem() const
{
    return m_videoPlayer;
}

QQuickItem* RCVideoWndCellBase::topInfoBarItem() const
{
    return m_topInfoBar;
}

QQuickItem* RCVideoWndCellBase::bottomInfoBarItem() const
{
    return m_bottomInfoBar;
}

// Fitting

QSize RCVideoWndCellBase::sourceSize() const
{
    const QSize picture = m_videoPlayer->videoSize();
    // Only a PC's picture sets its own shape. Other devices, and a PC whose first picture has not
    // come, get the default size.
    if (deviceType != MobileValue::DEVICE_PC || picture.isEmpty())
        return {VideoUIComponent::DEFAULT_WIDTH, VideoUIComponent::DEFAULT_HEIGHT};
    return picture;
}

void RCVideoWndCellBase::autoFit()
{
    // A picture turned on its side takes the shape of its sender's upright screen.
    const QSize source = m_videoPlayer->turn() == 0 ? sourceSize() : sourceSize().transposed();
    // The fitted size starts at the origin and is then centred, which splits the spare room evenly
    // between opposite sides.
    QRectF area({}, UniformScale(source.width(), source.height(), width(), height()).size());
    area.moveCenter(boundingRect().center());
    setPictureArea(area);
}

void RCVideoWndCellBase::setPictureArea(const QRectF& area)
{
    m_pictureArea = area;
    emit changed();
}

void RCVideoWndCellBase::setMaxVideoCellSize(QSizeF limit)
{
    // In a container of 1000x500, a limit of 800x600 gives 800x450. Without a container the limit
    // itself is the size.
    setSize(parentItem() ? limit.boundedTo({parentItem()->width(), parentItem()->height() * 0.9}) : limit);
}

void RCVideoWndCellBase::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    View::geometryChange(geometry, previous);
    if (geometry.size() == previous.size())
        return;
    autoFit();
    // Goes through showInfo(), so the bars of a cell that has become too low leave after the usual
    // delay, and `disableInfo` holds this back too.
    if (height() < LEAST_HEIGHT_FOR_BARS)
        showInfo(false);
}

// The bars

void RCVideoWndCellBase::addedToStage()
{
    const Config& c = config();
    // Also restarts the time on stage, so a cell that is put back counts from zero.
    m_bottomInfoBar->setUserName(m_userName);
    setBarsVisible(m_barsShown && !playmode::isRecordPlayer());
    // Has to follow setBarsVisible(), which would show the top bar again.
    if (c.customer == Config::customerLive || (c.customer == Config::customerZendry && !c.isInvisible()))
        m_topInfoBar->setVisible(false);
    if (c.showVideoInfo)
        refreshDetails(true);
    m_log.info(QString("onAddedToStage, %1 %2x%3").arg(m_userName).arg(width()).arg(height()));
}

// The bars are only put out of sight, so that they come back with the picture as they were.
void RCVideoWndCellBase::removeFromStage()
{
    m_offStage = true;
    m_videoPlayer->setVisible(false);
    // Hidden directly and not by setBarsVisible(), which would overwrite the `m_barsShown` that
    // addedToStage() restores from.
    m_topInfoBar->setVisible(false);
    m_bottomInfoBar->setVisible(false);
    removedFromStage();
}

void RCVideoWndCellBase::putBackOnStage()
{
    // A cell that was not removed is left alone; staging it twice would restart its time on stage.
    if (!std::exchange(m_offStage, false))
        return;
    m_videoPlayer->setVisible(true);
    addedToStage();
}

void RCVideoWndCellBase::showInfo(bool show)
{
    // Repeating a wish does not restart the delay, but the opposite wish replaces it. If a show
    // comes within the 3 seconds of a pending hide, animateBars() finds the bars still shown and
    // does nothing.
    if (disableInfo || show == m_barsWanted)
        return;
    m_barsWanted = show;
    m_showInfoTimer.restart(show ? SHOW_DELAY : HIDE_DELAY);
}

void RCVideoWndCellBase::hideInfoAtOnce()
{
    // Clearing the wish as well makes a show that is still waiting find nothing to do when its
    // timer fires.
    m_barsWanted = false;
    setBarsVisible(false);
}

void RCVideoWndCellBase::animateBars()
{
    if (m_barsWanted == m_barsShown)
        return;
    for (QQuickItem* bar : {topInfoBarItem(), bottomInfoBarItem()})
        UIEffects::scaleEffect(bar, 1, 1, m_barsWanted ? FOLDED : 1, m_barsWanted ? 1 : FOLDED, FOLD_TIME);

    // Bars are made visible at once so that their unfolding is seen, but are hidden only after
    // FOLD_TIME, when the folding has played.
    if (m_barsWanted) {
        setBarsVisible(true);
        m_infoRefreshTimer.start();
    } else {
        m_hideBarsTimer.restart();
        m_infoRefreshTimer.stop();
    }
}

void RCVideoWndCellBase::setBarsVisible(bool visible)
{
    m_barsShown = visible;
    m_topInfoBar->setVisible(visible && config().showVideoInfo);
    m_bottomInfoBar->setVisible(visible && config().showVideoInfo);
}

void RCVideoWndCellBase::refreshDetails(bool on)
{
    if (!on)
        m_infoRefreshTimer.stop();
    else if (config().showDetailVideoInfo)
        m_infoRefreshTimer.start();
}

void RCVideoWndCellBase::refreshInfo()
{
    // Without statistics the bar keeps its last values. A loss rate of 0.25 gives a signal of 75
    // percent, and 51200 bytes per second reads "400kbps".
    if (const auto info = streamInfo()) {
        m_topInfoBar->setSignal(toInt32((1 - info->videoLossRate) * 100));
        m_topInfoBar->setInfo(QString::number(toInt32(info->currentBytesPerSecond * 8 / 1024)) + "kbps");
    }
}

// Full screen and dragging

void RCVideoWndCellBase::setDoubleClickEnabled(bool enabled)
{
    m_doubleClickEnabled = enabled;
    acceptMouseIfNeeded();
}

void RCVideoWndCellBase::setMoveMode(bool on)
{
    m_canMove = on;
    acceptMouseIfNeeded();
}

void RCVideoWndCellBase::acceptMouseIfNeeded()
{
    // Qt sends presses, and the moves and double clicks that follow, only for accepted buttons, so
    // either feature needs the left one.
    setAcceptedMouseButtons(m_doubleClickEnabled || m_canMove ? Qt::LeftButton : Qt::NoButton);
}

void RCVideoWndCellBase::mousePressEvent(QMouseEvent* event)
{
    // Kept in scene coordinates, because the cell moves along with the window being dragged and
    // its own coordinates shift under the pointer.
    m_dragPosition = event->scenePosition();
}

void RCVideoWndCellBase::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_canMove || fullScreen())
        return;
    QQuickItem* floating = this;
    for (int level = 0; floating && level < LEVELS_TO_FLOATING_WINDOW; ++level)
        floating = floating->parentItem();
    if (!floating)
        return;
    const QPointF from = std::exchange(m_dragPosition, event->scenePosition());
    // Both points are mapped into the cell before they are subtracted, so offsets cancel out and
    // only the step remains: from (100, 100) to (110, 105) in an unscaled scene moves the window
    // by (10, 5).
    floating->setPosition(floating->position() + mapFromScene(m_dragPosition) - mapFromScene(from));
}

void RCVideoWndCellBase::mouseDoubleClickEvent(QMouseEvent*)
{
    // Move mode accepts the left button too, so double clicks can arrive while they are disabled.
    if (!m_doubleClickEnabled)
        return;
    if (fullScreen())
        return FullScreenUtil::exitFullScreen();

    FullScreenUtil::goFullScreen();
    // If full screen was not granted, the cell stays in its place.
    if (!FullScreenUtil::isFullScreen())
        return;
    FullScreenUtil::addChild(this, {.anchorLeft = 0, .anchorTop = 0});
    // Read after addChild() has put the cell into the canvas, and before fillCanvas() runs, since
    // fullScreen() compares the parent with it.
    m_fullScreenCanvas = parentItem();
    const auto fillCanvas = [this] {
        // The connections outlast full screen, so this check keeps a later resize of the canvas
        // from changing a cell that is back in its window.
        if (fullScreen())
            setSize(m_fullScreenCanvas->size());
    };
    connect(m_fullScreenCanvas, &QQuickItem::widthChanged, this, fillCanvas);
    connect(m_fullScreenCanvas, &QQuickItem::heightChanged, this, fillCanvas);
    fillCanvas();
}

} // namespace mirvala
