/*
 * Connects streams, gestures and device choices to the phone's video area, while VideoWindows
 * decides which cell lies where. A stream's start or end arrives in receiveVideo, which notes the
 * owner on the cell and then places or withdraws it. Device choices travel through the shared
 * media settings: the action stored there tells updateSettings what to open before the base class
 * takes over. Changes to the cells end in changed(), which makes QML read the properties again.
 */
#include "phone/video/RCVideoGroupMobile.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "foundation/Util.h"
#include "phone/MobileAdapter.h"
#include "phone/RCMobileEvent.h"
#include "phone/video/RCVideoWndCellMobile.h"
#include "streaming/MediaDevices.h"
#include "toolkit/GestureArea.h"

namespace mirvala {
namespace {

using namespace MobileValue;

constexpr qreal EDGE_ZONE = 70;

/// What sets a sender's picture upright.
int turnFor(int deviceType, bool landscape)
{
    if (deviceType == DEVICE_PC || landscape)
        return 0;
    return deviceType == DEVICE_IOS ? 90 : -90;
}

void takeOwner(RCVideoWndCell& cell, const ChannelOwner& owner)
{
    cell.nodeId = owner.nodeID;
    cell.deviceType = owner.deviceType;
    cell.mobileDirection = owner.mobileDirection;
}

} // namespace

void RCVideoGroupMobile::init()
{
    m_windows = new VideoWindows(this);
    m_settingsView = makeView<SettingsMobile>(this);
    // The panel stores its value and the action in the media settings before it sends this event,
    // so updateSettings needs no argument.
    m_settingsView->listen(RCSettingEvent::NAME, this, &RCVideoGroupMobile::updateSettings);
    listen(GESTURE, this, &RCVideoGroupMobile::onGesture);
}

RCVideoWndCell* RCVideoGroupMobile::makeCell(const CellClips& clips, const QString& confID, int channelID)
{
    // The static_casts in addVideoCell and removeVideoCell rely on cells being created here as
    // RCVideoWndCellMobile.
    return makeView<RCVideoWndCellMobile>(this, clips, confID, channelID);
}

// Placing the cells

void RCVideoGroupMobile::receiveVideo(int channelID, const ChannelOwner& owner, bool on)
{
    RCVideoGroupBase::receiveVideo(channelID, owner, on);
    RCVideoWndCell* theirs = cell(channelID);
    if (!theirs)
        return m_log.info("receiveVideo, cell is nulll");

    takeOwner(*theirs, owner);
    if (on)
        addVideoCell(*theirs, owner);
    else
        removeVideoCell(channelID);
}

void RCVideoGroupMobile::addVideoCell(RCVideoWndCell& cell, const ChannelOwner& owner)
{
    auto& mobile = static_cast<RCVideoWndCellMobile&>(cell);
    // VideoWindows tells own cells from remote ones by nodeId, so the owner must be set before
    // add().
    takeOwner(cell, owner);
    m_showsPlaceholder = false;
    // A repeated call for a placed cell only refreshes its owner; adding it again would list and
    // connect it twice.
    if (!m_windows->cells().contains(&mobile)) {
        cell.setUserName(owner.userName);
        if (cell.hasVideo)
            m_windows->add(mobile);
    }
    emit changed();
}

void RCVideoGroupMobile::removeVideoCell(int channelID)
{
    if (RCVideoWndCell* leaving = cell(channelID))
        m_windows->remove(static_cast<RCVideoWndCellMobile&>(*leaving));
    // Read after the removal, so the placeholder returns only once the last cell has left.
    m_showsPlaceholder = m_windows->isEmpty();
    emit changed();
}

void RCVideoGroupMobile::removeAllVideoCell()
{
    m_windows->clear();
    m_showsPlaceholder = true;
    emit changed();
}

void RCVideoGroupMobile::changeMobileVideoState(bool landscape, int nodeID)
{
    const int direction = landscape ? DEVICE_LANDSCAPE : DEVICE_PORTRAIT;
    if (nodeID == config().nodeID)
        mediaSettings().setSendDirection(direction);

    // The direction concerns nodeID alone, so phone pictures of other nodes keep their turn. PC
    // cells are refitted too, with a turn that stays 0. An iOS sender going to portrait gets 90,
    // and 0 on returning to landscape.
    for (RCVideoWndCellMobile* shown : m_windows->cells()) {
        if (shown->nodeId == nodeID)
            shown->mobileDirection = direction;
        else if (shown->deviceType != DEVICE_PC)
            continue;
        shown->videoPlayer().setTurn(turnFor(shown->deviceType, landscape));
        shown->autoFit();
    }
}

void RCVideoGroupMobile::reSize()
{
    // isLandscape and switchButtonLeft come from the configuration, so it must hold the new
    // direction before this call; changed() then makes QML read them again.
    m_windows->arrange();
    emit changed();
}

bool RCVideoGroupMobile::isLandscape() const
{
    return config().mobileLandscapeStatus;
}

// In landscape an iPhone's status bar lies along the left edge.
qreal RCVideoGroupMobile::switchButtonLeft() const
{
    return MobileAdapter::SwitchScreenBtnLeft() * (isLandscape() && Util::isiPhone5UpPlatform() ? 2.5 : 1);
}

void RCVideoGroupMobile::receiveVideoData(bool on)
{
    // Goes through the streams rather than the windows, which also reaches those whose cell has no
    // place there.
    for (const auto& [channelID, each] : streams())
        each->player().receiveVideoData(on);
}

// The user's input

void RCVideoGroupMobile::onGesture(const Gesture& gesture)
{
    if (!m_windows->canCycle())
        return;
    const bool isTap = gesture.type == Gesture::Tap;
    const bool isSwipe = gesture.type == Gesture::Swipe;
    const QString cause = isTap ? "VIDEO_CLICK" : "VIDEO_GESTURE_SWIPE";

    // With a width of 400, a tap at 350 goes forward, one at 50 goes back and one at 200 does
    // nothing. A swipe to the left goes forward. In a view narrower than 140 the two zones
    // overlap, and forward wins because it is tested first.
    if ((isTap && gesture.position.x() > width() - EDGE_ZONE) || (isSwipe && gesture.offset.x() < 0)) {
        m_log.info(cause + ", goto next video");
        m_windows->showNext();
    } else if ((isTap && gesture.position.x() < EDGE_ZONE) || (isSwipe && gesture.offset.x() > 0)) {
        m_log.info(cause + ", goto previous video");
        m_windows->showPrevious();
    }
}

void RCVideoGroupMobile::switchVideoScreenButtonHandler()
{
    send(RCMobileEvent::SWITCH_VIDEO_SCREEN);
    send(AppInfoEvent::CHANGE_MOBILE_VIDEO);
}

qreal RCVideoGroupMobile::landscapeLength()
{
    return config().screenHeight;
}

bool RCVideoGroupMobile::canSwitchCamera() const
{
    const auto sendsPicture = [](RCVideoWndCellMobile* shown) { return shown->publisher().publishesVideo(); };
    // With no placed cells any_of gives false, and the cameras are counted only if some placed
    // cell publishes video.
    return std::ranges::any_of(m_windows->cells(), sendsPicture) && MediaDevices::cameraNames().size() >= 2;
}

void RCVideoGroupMobile::switchCamera()
{
    // updateSettings acts on the stored action, so it has to be set first.
    mediaSettings().action = RCMediaSettings::SWITCH_CAMERA;
    updateSettings();
}

// The phone's controls only choose a device, so it is opened here.
void RCVideoGroupMobile::updateSettings()
{
    RCMediaSettings& settings = mediaSettings();
    if (settings.action == RCMediaSettings::SWITCH_CAMERA) {
        settings.switchCamera();
        // From here on the switch counts as an ordinary camera choice: the base class sees
        // SET_CAMERA, and a later call with the same action does not switch again.
        settings.action = RCMediaSettings::SET_CAMERA;
    } else if (settings.action == RCMediaSettings::SET_CAMERA) {
        settings.getCamera();
    } else if (settings.action == RCMediaSettings::SET_MICROPHONE) {
        settings.getAdvancedMicrophone();
    } else if (settings.action != RCMediaSettings::SET_SPEAKER_VOLUME &&
               settings.action != RCMediaSettings::SET_MICROPHONE_GAIN) {
        // Volume and gain open no device and go straight to the base class; an action not named
        // above ends here without reaching it.
        return;
    }
    RCVideoGroupBase::updateSettings();
}

} // namespace mirvala
