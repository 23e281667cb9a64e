#include "desktop/live/RCMainFrameLive.h"

#include "classroom/chat/RCChatEvent.h"
#include "classroom/chat/RCChatLive.h"
#include "classroom/quiz/FrameVotes.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "foundation/Config.h"
#include "toolkit/effects/UIEffects.h"

#include <cmath>

namespace mirvala {
namespace {

/// Where each pane starts and ends, in the box: the large pane at the left, the small one at the top of the column.
struct Places {
    qreal largeX = 0;
    qreal smallX = 0;
    QSizeF large;
    QSizeF small;
};

QSizeF lerp(QSizeF from, QSizeF to, qreal progress)
{
    return {std::lerp(from.width(), to.width(), progress), std::lerp(from.height(), to.height(), progress)};
}

} // namespace

void RCMainFrameLive::init()
{
    // The large pane keeps the column's proportions: 500 high at 320 : 240.
    m_leftPanelWidth = _panelHeight * 320 / 240;
    m_rightPanelWidth = 320;
    m_docViewSize = m_shareContentAreaSize = QSizeF(m_leftPanelWidth, _panelHeight);
    m_panelLeftX = m_leftPanelWidth;
    m_panelLeftSize = m_videoWindowSize = QSizeF(m_rightPanelWidth, _rightPanelHeightUp);
    RCMainFrameZivOr::init();
}

RCVideoGroupBase* RCMainFrameLive::createVideoGroup()
{
    return makeView<RCVideoGroupLive>(this);
}

RCChat* RCMainFrameLive::createChat()
{
    return makeView<RCChatLive>(this);
}

QRectF RCMainFrameLive::mainBorderContainer() const
{
    const QSizeF box(m_leftPanelWidth + m_rightPanelWidth, _panelHeight);
    return {QPointF((width() - box.width()) / 2, (height() - box.height()) / 2), box};
}

// The video pane, the document pane and the chat area. The participant list, the bars and the sharing groups' own
// requests have no place here; the layout by role comes with the mediator's later calls.
void RCMainFrameLive::createAllPanels()
{
    Config& c = config();
    if (m_chat)
        m_chat->setMode(RCChatEvent::HOST_MODE);
    if (c.isHost() || c.isPresenter() || c.isAssistant())
        c.authority = 255;
    m_log.info(QString("createAllPanels, host:%1").arg(c.isHost() ? "true" : "false"));
    createLeftPanel();
    createDocView();
    createChatView();
    emit arranged();
    emit placesChanged();
}

void RCMainFrameLive::createLeftPanel()
{
    m_leftColumn = {"video"};
    createVideoView();
}

void RCMainFrameLive::createVideoView()
{
    if (auto* videos = qobject_cast<RCVideoGroupZivOr*>(m_videoGroup)) {
        videos->setBigVideoWidth(m_rightPanelWidth);
        videos->setBigVideoHeight(_rightPanelHeightUp);
        videos->normalLayout();
    }
    m_videoWindowSkin = "live/PanelVideoLiveBgSkin";
}

void RCMainFrameLive::createDocView()
{
    m_workspaceSkin = "live/PanelDocLiveBgSkin";
}

void RCMainFrameLive::createChatView()
{
    m_rightColumn = {"chat"};
}

// Every click starts all six moves from the fixed places of its direction: a click during a swap makes the panes
// jump to where the new swap begins.
void RCMainFrameLive::onExchangePlace()
{
    const Places places{0, qreal(m_leftPanelWidth), QSizeF(m_leftPanelWidth, _panelHeight),
                        QSizeF(m_rightPanelWidth, _rightPanelHeightUp)};
    _changed = !_changed;
    // Toward the start the document grows back into the large pane; else the video does.
    const bool documentGrows = _changed;
    const qreal docFrom = documentGrows ? places.smallX : places.largeX;
    const qreal docTo = documentGrows ? places.largeX : places.smallX;
    const QSizeF docSizeFrom = documentGrows ? places.small : places.large;
    const QSizeF docSizeTo = documentGrows ? places.large : places.small;
    emit placesChanged();

    UIEffects::play(this, "docViewMove", SWAP_LENGTH, [=, this](qreal progress) {
        m_docViewX = std::lerp(docFrom, docTo, progress);
        emit placesChanged();
    });
    UIEffects::play(this, "panelLeftMove", SWAP_LENGTH, [=, this](qreal progress) {
        m_panelLeftX = std::lerp(docTo, docFrom, progress);
        emit placesChanged();
    });
    UIEffects::play(this, "docViewResize", SWAP_LENGTH, [=, this](qreal progress) {
        m_docViewSize = lerp(docSizeFrom, docSizeTo, progress);
        emit placesChanged();
    });
    UIEffects::play(this, "shareContentAreaResize", SWAP_LENGTH, [=, this](qreal progress) {
        m_shareContentAreaSize = lerp(docSizeFrom, docSizeTo, progress);
        emit placesChanged();
    });
    UIEffects::play(this, "panelLeftResize", SWAP_LENGTH, [=, this](qreal progress) {
        m_panelLeftSize = lerp(docSizeTo, docSizeFrom, progress);
        emit placesChanged();
    });
    UIEffects::play(this, "videoWindowResize", SWAP_LENGTH,
                    [=, this](qreal progress) { setVideoWindowSize(lerp(docSizeTo, docSizeFrom, progress)); });
}

void RCMainFrameLive::setVideoWindowSize(QSizeF size)
{
    m_videoWindowSize = size;
    emit placesChanged();
    onResizeVideo();
}

void RCMainFrameLive::onResizeVideo()
{
    auto* videos = qobject_cast<RCVideoGroupZivOr*>(m_videoGroup);
    if (!videos)
        return;
    videos->setBigVideoWidth(int(m_videoWindowSize.width()));
    videos->setBigVideoHeight(int(m_videoWindowSize.height()));
    videos->normalLayout();
}

// The answering bar spans the box's large pane and slides up to the box's bottom edge, whatever the window's
// width: the frame's width less the box would leave it no room in a narrow window.
void RCMainFrameLive::createVotes()
{
    m_votes = new FrameVotes(*this, [this] {
        const QRectF box = mainBorderContainer();
        return FrameVotes::BarArea{.left = box.left(), .width = qreal(m_leftPanelWidth), .bottom = box.bottom()};
    });
}

} // namespace mirvala
