#include "desktop/quobel/RCMainFrameWebQuobelStd.h"

#include "classroom/chat/RCChat.h"
#include "classroom/chat/RCChatEvent.h"
#include "classroom/chat/RCChatHistory.h"
#include "classroom/quiz/FrameVotes.h"
#include "classroom/recording/RCRecordProcessHslider.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "toolkit/effects/UIEffects.h"

namespace mirvala {
namespace {

constexpr int RIGHT_COLUMN_WIDTH = 240;
constexpr Millis HISTORY_SLIDE = 1000ms;

} // namespace

void RCMainFrameWebQuobelStd::init()
{
    RCMainFrameWebNew::init();
    skins()->insert("setting", "quobel/SettingActionButtonSkin");
    skins()->insert("more", "quobel/MoreCalloutButtonSkin");
    skins()->insert("hideRight", "quobel/HideRightToggleButtonSkin");
}

QColor RCMainFrameWebQuobelStd::edition(const QString& name) const
{
    return QColor(QRgb(ColorConfig::instance().value(name)));
}

qreal RCMainFrameWebQuobelStd::titleAlpha() const
{
    return ColorConfig::instance().value("TitleAlpha");
}

void RCMainFrameWebQuobelStd::showConnectingServerView()
{
    skins()->insert("application", "quobel/ApplicationLoadingQuobelStdSkin");
    makeJoinClassLoading();
    RCMainFrameWebNew::showConnectingServerView();
}

void RCMainFrameWebQuobelStd::setMainStyle()
{
    skins()->insert("application", "quobel/ApplicationBgQuobelSkin");
}

// No title bar and no left panel: the sharing area, the column and the bottom bar. The user's rights stay as they
// are.
void RCMainFrameWebQuobelStd::createAllPanels()
{
    if (m_chat)
        m_chat->setMode(RCChatEvent::HOST_MODE);
    m_rightPanelWidth = RIGHT_COLUMN_WIDTH;
    m_log.info(QString("createAllPanels, host:%1").arg(config().isHost() ? "true" : "false"));
    showControls();
    m_leftColumn.clear();
    createDataSharingViews();
    createRightPanel();
    emit arranged();
    updateLayout();
}

// With no sharing module the sharing area shows the video, and the column holds the chat alone.
void RCMainFrameWebQuobelStd::createRightPanel()
{
    const Config& c = config();
    m_rightColumn.clear();
    if (c.enableVideo && !noneSharing())
        m_rightColumn << "video";
    m_rightColumn << "chat";
    // The key points seek the recorded video from here too, as they do in the left panel of the other frames.
    if (c.clientType == Config::CT_RECORDPLAYER)
        createRecordListView(m_rightColumn);
    show("hideRight", true);
    initVideoViewBgForVideo();
    m_videoWindowMaxHeight = 180;
    emit arranged();
}

void RCMainFrameWebQuobelStd::initVideoViewBgForVideo()
{
    m_videoCenter = false;
    m_videoWindowMaxHeight = 190;
    m_videoWindowSkin = "quobel/PanelVideoBgSkin";
    emit arranged();
}

void RCMainFrameWebQuobelStd::initDataSharingViewBgForData()
{
    m_workspaceSkin = "live/DataSharingDefaultBgSkin";
    emit arranged();
}

void RCMainFrameWebQuobelStd::initDataSharingViewBgForVideo()
{
    m_videoCenter = true;
    m_workspaceSkin = "quobel/DataSharingVideoBgSkin";
    emit arranged();
}

// A player's bar covers the bottom bar of the newer layout, which shows only texts; this one holds the more button,
// which a click there would miss for the bar's stop button.
void RCMainFrameWebQuobelStd::createRecordHsliderPanel(bool recreate)
{
    RCMainFrameWebNew::createRecordHsliderPanel(recreate);
    RCRecordProcessHslider* bar = recordHslider();
    if (!bar || config().clientType != Config::CT_RECORDPLAYER)
        return;
    const qreal y = height() - bottomBarHeight() - bar->height();
    bar->setY(y);
    bar->setFixedY(y);
}

void RCMainFrameWebQuobelStd::dataShareGroupMax()
{
    if (m_videoCenter)
        return;
    toggleColumn(false);
}

// The newer frame's rules by role, without its class control: a pupil promoted here neither times the class nor
// sends the count, and the clock keeps showing what the host sends.
void RCMainFrameWebQuobelStd::updateLayout()
{
    RCMainFrameWebNew::updateLayout();
    m_timerSync.stop();
    m_timingTimer.stop();
    removeClassControlDropButtonList();
    show("timing", false);
    show("clockGroup", config().startClassButtonVisible);
}

void RCMainFrameWebQuobelStd::updateUserNum(int count)
{
    RCMainFrameWebNew::updateUserNum(count);
    m_userNumText = localized("UserNum") + QString("\uFF1A%1").arg(count);
    emit memberNumChanged();
}

// Every user of this frame answers on the card, which spans the sharing area.
void RCMainFrameWebQuobelStd::createVotes()
{
    m_votes = new FrameVotes(
        *this,
        [this] { return FrameVotes::BarArea{.left = 0, .width = width() - m_rightPanelWidth, .bottom = height()}; },
        true);
}

void RCMainFrameWebQuobelStd::chatHistoryButtonClickEventHandler()
{
    if (!m_chat)
        return;
    RCChatHistory* history = RCChatHistory::openFor(*m_chat, m_chatHistory, RIGHT_COLUMN_WIDTH);
    // The chat title lies right above the panel.
    const auto at = [this, layer = QPointer(history->parentItem())](qreal fromRight) {
        const qreal top = m_chat ? m_chat->mapToItem(this, QPointF(0, 0)).y() - 31 + 65 : 0;
        return layer ? layer->mapFromItem(this, {width() - fromRight, top}) : QPointF(width() - fromRight, top);
    };
    const QPointF from = at(0);
    const QPointF to = at(RIGHT_COLUMN_WIDTH);
    history->setPosition(from);
    UIEffects::moveEffect(history, from.x(), to.x(), from.y(), to.y(), HISTORY_SLIDE,
                          [history = QPointer(history), at] {
                              if (history)
                                  history->keepPlaced([at] { return at(RIGHT_COLUMN_WIDTH); });
                          });
}

} // namespace mirvala
