#include "desktop/classic/RCMainFrameSidePanel.h"

#include "classroom/chat/RCChat.h"
#include "classroom/chat/RCChatEvent.h"
#include "classroom/devices/RCMediaSetting.h"
#include "classroom/dialogs/callouts/RCCalloutToggleButton.h"
#include "classroom/participants/RCUserList.h"
#include "classroom/quiz/FrameVotes.h"
#include "classroom/recording/RCRecordProcessHslider.h"
#include "classroom/video/RCVideoGroupBase.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "desktop/classic/RCChatPopWindow.h"
#include "desktop/classic/RCVSlider.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr QSizeF BADGE{60, 55};
constexpr qreal BADGE_BOTTOM = 50;

} // namespace

void RCMainFrameSidePanel::init()
{
    RCMainFrameZivOr::init();
    m_userListTitleText = localized("UserTitle");
    createSpeakerCalloutButton();
    createMicCalloutButton();
    m_chatPopWindow = makeView<RCChatPopWindow>(this, m_chat);
    m_chatPopWindow->setObjectName("chatPopWindow");
    const QString set = skinSet() + "/";
    skins()->insert("chatMsgPopupBg", "oskarel/ChatMsgPopupBg");
    skins()->insert("chatMsgPopupLabel", "oskarel/ChatMsgPopupLabel");
    skins()->insert("bottomBg", set + "BottomBgSkin");
    skins()->insert("userListTitle", "P2P/VideoTitleBgSkin");
    // What floats over the classroom goes when the class is left, as the class's other windows do.
    listen(RCMainFrameEvent::PRE_LOG_OUT, this, [this] {
        if (m_chatPopWindow && m_chatPopWindow->isOpen())
            m_chatPopWindow->close();
        closeVolumeCallouts();
    });
}

void RCMainFrameSidePanel::closeVolumeCallouts()
{
    for (RCCalloutToggleButton* button : {m_speakerCalloutButton, m_micCalloutButton}) {
        if (button)
            button->closeDropDown();
    }
}

QQuickItem* RCMainFrameSidePanel::speakerItem() const
{
    return m_speakerCalloutButton;
}

QQuickItem* RCMainFrameSidePanel::micItem() const
{
    return m_micCalloutButton;
}

bool RCMainFrameSidePanel::chatPopOpen() const
{
    return m_chatPopWindow && m_chatPopWindow->isOpen();
}

QString RCMainFrameSidePanel::className() const
{
    return config().confName;
}

QString RCMainFrameSidePanel::chatMode() const
{
    return RCChatEvent::HOST_MODE;
}

// ---- Assembly ----

// The classic assembly decides which controls show for the role; this arrangement then takes its own widths and
// puts the chat into its window.
void RCMainFrameSidePanel::createAllPanels()
{
    RCMainFrameZivOr::createAllPanels();
    if (m_chat && chatMode() != RCChatEvent::HOST_MODE)
        m_chat->setMode(chatMode());
    setPanelWidths();
    createChatPopup();
    emit arranged();
    updateLayout();
}

void RCMainFrameSidePanel::createLeftPanel()
{
    m_leftColumn.clear();
    show("hideLeft", false);
}

// The video group has one place, the panel's video window, whether or not any sharing module is on.
void RCMainFrameSidePanel::createRightPanel()
{
    m_rightColumn = {"video", "userList"};
    show("hideRight", false);
}

void RCMainFrameSidePanel::createDataSharingViews()
{
    if (auto* videos = qobject_cast<RCVideoGroupZivOr*>(m_videoGroup))
        videos->normalLayout();
    initDataSharingViewBgForData();
    listenToGroups();
}

void RCMainFrameSidePanel::createRecordHsliderPanel(bool recreate)
{
    RCMainFrameZivOr::createRecordHsliderPanel(recreate);
    if (RCRecordProcessHslider* bar = recordHslider()) {
        const qreal y = height() - m_bottomGroupHeight - bar->height();
        bar->setY(y);
        bar->setFixedY(y);
    }
}

// The classic bar stands 20 above the window's foot, where the classic bottom bar is lower than this one.
void RCMainFrameSidePanel::createVotes()
{
    m_votes = new FrameVotes(*this, [this] {
        return FrameVotes::BarArea{.left = qreal(m_leftPanelWidth),
                                   .width = width() - m_leftPanelWidth - m_rightPanelWidth,
                                   .bottom = height() - m_bottomGroupHeight};
    });
}

void RCMainFrameSidePanel::updateUserNum(int count)
{
    RCMainFrameZivOr::updateUserNum(count);
    m_userListTitleText = localized(userCountKey()) + QString("\uFF08%1\uFF09").arg(count);
    emit memberNumChanged();
}

// ---- The volume buttons ----

// The callout opens above the button and is kept when it closes; the button's slider, made once the button exists,
// is its content.
RCCalloutToggleButton* RCMainFrameSidePanel::createCalloutButton(const char* name, const char* skin, const char* tip,
                                                                 void (RCMainFrameSidePanel::*click)(),
                                                                 void (RCMainFrameSidePanel::*over)())
{
    auto* button = makeView<RCCalloutToggleButton>(this);
    button->setObjectName(name);
    button->setSkin(skinSet() + "/" + skin);
    button->setVerticalPosition("start");
    button->setHorizontalPosition("middle");
    button->setCalloutDestructionPolicy("never");
    button->setToolTip(localized(tip));
    button->listen(RCCalloutToggleButton::CLICK, this, click);
    button->listen(RCCalloutToggleButton::ROLL_OVER, this, over);
    button->listen(RCCalloutToggleButton::KEY_STEP, this, [this, button](int steps) {
        stepByKey(*button, button == m_speakerCalloutButton ? m_speakerCalloutSlider : m_micCalloutSlider, steps);
    });
    return button;
}

// A key moves the slider as a drag would, by a tenth; a muted slider takes no input.
void RCMainFrameSidePanel::stepByKey(RCCalloutToggleButton& button, const QPointer<RCVSlider>& slider, int steps)
{
    if (!button.isDropDownOpen())
        button.rollOver();
    if (slider)
        slider->userMoved(std::clamp(slider->value() + steps * 10.0, RCVSlider::MINIMUM, RCVSlider::MAXIMUM));
}

void RCMainFrameSidePanel::createSpeakerCalloutButton()
{
    m_speakerCalloutButton = createCalloutButton("speakerCalloutButton", "SpeakerCalloutButtonSkin", "MuteSelfSpeaker",
                                                 &RCMainFrameSidePanel::speakerCalloutButtonClickEventHandler,
                                                 &RCMainFrameSidePanel::speakerCalloutButtonMouseOverEventHandler);
    createSpeakerSlider();
}

void RCMainFrameSidePanel::createMicCalloutButton()
{
    m_micCalloutButton = createCalloutButton("micCalloutButton", "MicCalloutButtonSkin", "MuteSelfMic",
                                             &RCMainFrameSidePanel::micCalloutButtonClickEventHandler,
                                             &RCMainFrameSidePanel::micCalloutButtonMouseOverEventHandler);
    createMicSlider();
}

// A fresh slider shows the stored value, also after the settings dialog changed it, and keeps whether the one it
// replaces was enabled. The callout's content is the new slider alone.
RCVSlider* RCMainFrameSidePanel::replaceSlider(QPointer<RCVSlider>& slider, double value,
                                               void (RCMainFrameSidePanel::*changed)())
{
    auto* made = makeView<RCVSlider>(this, skinSet(), sliderContainerWidth(), sliderBottomOffset());
    made->setObjectName(&slider == &m_speakerCalloutSlider ? "speakerCalloutSlider" : "micCalloutSlider");
    made->setValue(value);
    made->setEnabled(!slider || slider->isEnabled());
    made->listen(RCVSlider::CHANGE, this, changed);
    RCCalloutToggleButton* button = &slider == &m_speakerCalloutSlider ? m_speakerCalloutButton : m_micCalloutButton;
    if (RCVSlider* old = std::exchange(slider, made)) {
        old->setParentItem(nullptr);
        old->deleteLater();
    }
    if (button)
        button->setCalloutContent({made});
    return made;
}

RCVSlider* RCMainFrameSidePanel::createSpeakerSlider()
{
    return replaceSlider(m_speakerCalloutSlider, mediaSettings().speakerVolume,
                         &RCMainFrameSidePanel::speakerVolVSliderChangeEvnetHandler);
}

RCVSlider* RCMainFrameSidePanel::createMicSlider()
{
    return replaceSlider(m_micCalloutSlider, mediaSettings().micGain,
                         &RCMainFrameSidePanel::micVolVSliderChangeEvnetHandler);
}

void RCMainFrameSidePanel::speakerCalloutButtonMouseOverEventHandler()
{
    createSpeakerSlider();
    m_micCalloutButton->closeDropDown();
    m_speakerCalloutButton->openDropDown();
}

void RCMainFrameSidePanel::micCalloutButtonMouseOverEventHandler()
{
    createMicSlider();
    m_speakerCalloutButton->closeDropDown();
    m_micCalloutButton->openDropDown();
}

void RCMainFrameSidePanel::applyVolume(RCVSlider* slider, const char* action)
{
    RCMediaSettings& media = mediaSettings();
    media.action = action;
    const bool speaker = action == std::string_view(RCMediaSettings::SET_SPEAKER_VOLUME);
    (speaker ? media.speakerVolume : media.micGain) = slider ? slider->value() : 0;
    applyMediaSetting(action);
}

void RCMainFrameSidePanel::speakerVolVSliderChangeEvnetHandler()
{
    m_log.info("speakerVolVSliderChangeEvnetHandler");
    applyVolume(m_speakerCalloutSlider, RCMediaSettings::SET_SPEAKER_VOLUME);
}

void RCMainFrameSidePanel::micVolVSliderChangeEvnetHandler()
{
    m_log.info("micVolHSlider_changeHandler");
    applyVolume(m_micCalloutSlider, RCMediaSettings::SET_MICROPHONE_GAIN);
}

// Selected means muted. Unmuting gives back the volume that there was before the mute.
void RCMainFrameSidePanel::muteClicked(RCCalloutToggleButton& button, RCVSlider* slider, double& lastVolume,
                                       const char* action, const char* muteTip, const char* unmuteTip)
{
    if (slider) {
        if (button.selected()) {
            lastVolume = slider->value();
            slider->setValue(0);
        } else {
            slider->setValue(lastVolume);
        }
        slider->setEnabled(!button.selected());
    }
    button.setToolTip(localized(button.selected() ? unmuteTip : muteTip));
    applyVolume(slider, action);
}

// A volume or gain chosen in the settings, still open, during a mute has ended it: the press that would unmute mutes
// that choice instead of bringing back the level from before the mute over it.
void RCMainFrameSidePanel::muteAChosenLevel(RCCalloutToggleButton& button, RCVSlider* slider, double chosen)
{
    button.setSelected(true);
    if (slider)
        slider->setValue(chosen);
}

void RCMainFrameSidePanel::speakerCalloutButtonClickEventHandler()
{
    if (!m_speakerCalloutButton->selected() && mediaSettings().speakerVolume > 0)
        muteAChosenLevel(*m_speakerCalloutButton, m_speakerCalloutSlider, mediaSettings().speakerVolume);
    muteClicked(*m_speakerCalloutButton, m_speakerCalloutSlider, m_lastSpeakerVolume,
                RCMediaSettings::SET_SPEAKER_VOLUME, "MuteSelfSpeaker", "UnmuteSelfSpeaker");
    mediaSettings().mutedSpeakerVolume =
        m_speakerCalloutButton->selected() ? std::optional(m_lastSpeakerVolume) : std::nullopt;
}

void RCMainFrameSidePanel::micCalloutButtonClickEventHandler()
{
    if (!m_micCalloutButton->selected() && !mediaSettings().mutedMicGain)
        muteAChosenLevel(*m_micCalloutButton, m_micCalloutSlider, mediaSettings().micGain);
    muteClicked(*m_micCalloutButton, m_micCalloutSlider, m_lastMicVolume, RCMediaSettings::SET_MICROPHONE_GAIN,
                "MuteSelfMic", "UnmuteSelfMic");
    mediaSettings().mutedMicGain = m_micCalloutButton->selected() ? std::optional(m_lastMicVolume) : std::nullopt;
}

void RCMainFrameSidePanel::endMute(RCCalloutToggleButton& button, RCVSlider* slider, double volume, const char* muteTip)
{
    button.setSelected(false);
    button.setToolTip(localized(muteTip));
    if (slider) {
        slider->setValue(volume);
        slider->setEnabled(true);
    }
}

void RCMainFrameSidePanel::followChosenVolumes()
{
    RCMainFrameZivOr::followChosenVolumes();
    if (settings().isOpen())
        return;
    const RCMediaSettings& media = mediaSettings();
    if (m_speakerCalloutButton && m_speakerCalloutButton->selected() && media.speakerVolume > 0)
        endMute(*m_speakerCalloutButton, m_speakerCalloutSlider, media.speakerVolume, "MuteSelfSpeaker");
    if (m_micCalloutButton && m_micCalloutButton->selected() && !media.mutedMicGain)
        endMute(*m_micCalloutButton, m_micCalloutSlider, media.micGain, "MuteSelfMic");
}

// ---- The floating chat and its badge ----

void RCMainFrameSidePanel::createChatPopup()
{
    placeChatMsgPop();
    show("chatMsgPop", true);
    // The badge stands over the foot of the participant list in the right column, on the last rows' buttons.
    if (auto* list = qobject_cast<RCUserList*>(userlist()))
        list->setEndRoom(BADGE.height() + BADGE_BOTTOM - m_bottomGroupHeight);
    m_chatPopWindow->listen(RCChatPopWindow::HIDDEN, this, &RCMainFrameSidePanel::onChatPopWindowHide);
    // The chat is where the class tells the user why something was refused; the badge makes it seen.
    if (m_chat)
        m_chat->listen(RCChat::PROMPTED, this, &RCMainFrameSidePanel::chatMessageReceived);
    const QPointF origin = mapToScene({0, 0});
    m_chatPopWindow->setPosition(origin +
                                 QPointF(width() - RCChatPopWindow::WIDTH, height() - RCChatPopWindow::HEIGHT - 40));
    keepChatPopWindowInside(size());
}

void RCMainFrameSidePanel::placeChatMsgPop()
{
    m_chatMsgPopPosition = {width() - BADGE.width(), height() - BADGE.height() - BADGE_BOTTOM};
    emit chatMsgPopMoved();
}

void RCMainFrameSidePanel::chatPopupClickEventHandler()
{
    show("chatMsgPop", false);
    // Opening puts it in front of the popups already open. Raised above the layer for good, it would also stand over
    // the dialogs and questions that open after it, and over the buttons that answer them.
    m_chatPopWindow->open(Popup::Modeless);
    // What is typed next is a line of chat: left with a page's address or a board's text beneath, it would go there.
    m_chatPopWindow->takeKeysInto("chatInput");
    emit unreadChanged();
}

void RCMainFrameSidePanel::onChatPopWindowHide()
{
    show("chatMsgPop", true);
    m_messageNum = 0;
    emit unreadChanged();
}

void RCMainFrameSidePanel::chatMessageReceived()
{
    ++m_messageNum;
    emit unreadChanged();
}

void RCMainFrameSidePanel::onChatMsgPopMouseDown(QPointF framePosition)
{
    m_dragStart = framePosition;
    m_dragFrom = m_chatMsgPopPosition;
}

// The badge stays whole inside the frame: dragged past its edge, it could not be pressed again, nor the chat opened.
void RCMainFrameSidePanel::onChatMsgPopMouseMove(QPointF framePosition)
{
    if (!m_dragStart)
        return;
    const QPointF to = m_dragFrom + (framePosition - *m_dragStart);
    m_chatMsgPopPosition = {std::clamp(to.x(), 0.0, std::max(0.0, width() - BADGE.width())),
                            std::clamp(to.y(), 0.0, std::max(0.0, height() - BADGE.height()))};
    emit chatMsgPopMoved();
}

void RCMainFrameSidePanel::onChatMsgPopMouseUp()
{
    m_dragStart.reset();
}

// The window keeps its distance from the frame's nearer edges, and never leaves the frame: a window that a smaller
// frame left outside could not be reached again.
void RCMainFrameSidePanel::keepChatPopWindowInside(const QSizeF& previous)
{
    if (!m_chatPopWindow)
        return;
    const QPointF origin = mapToScene({0, 0});
    QPointF at = m_chatPopWindow->position() - origin;
    const QSizeF window(RCChatPopWindow::WIDTH, RCChatPopWindow::HEIGHT);
    if (at.x() + window.width() / 2 > previous.width() / 2)
        at.rx() += width() - previous.width();
    if (at.y() + window.height() / 2 > previous.height() / 2)
        at.ry() += height() - previous.height();
    at.setX(std::clamp(at.x(), 0.0, std::max(0.0, width() - window.width())));
    at.setY(std::clamp(at.y(), 0.0, std::max(0.0, height() - window.height())));
    m_chatPopWindow->setPosition(origin + at);
}

void RCMainFrameSidePanel::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    RCMainFrameZivOr::geometryChange(geometry, previous);
    if (geometry.size() == previous.size())
        return;
    placeChatMsgPop();
    keepChatPopWindowInside(previous.size());
}

// ---- The stopwatch ----

void RCMainFrameSidePanel::setTimingSkin(const QString& chinese, const QString& english)
{
    const bool en = config().language != Config::LANGUAGE_CN && hasEnglishTimingSkins();
    skins()->insert("timing", skinSet() + "/" + (en && !english.isEmpty() ? english : chinese));
}

// A second click only pauses: the count stays, and the next click goes on from it.
void RCMainFrameSidePanel::timingButtonClickEventHandler()
{
    const bool running = !isSelected("timing");
    select("timing", running);
    setTimingSkin("TimingResumeButtonSkin", "TimingResumeEnglishButtonSkin");
    if (running)
        startTiming();
    else
        m_timingTimer.stop();
}

} // namespace mirvala
