#include "classroom/screen/ScreenSharingMedator.h"

#include "meeting/proxies/MeetingProxy.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace mirvala {
namespace {

/// What the plug-in captures is the real monitor, not the device profile's logical screen.
QSize monitorResolution()
{
    const QScreen* monitor = QGuiApplication::primaryScreen();
    return monitor ? monitor->size() * monitor->devicePixelRatio() : QSize(0, 0);
}

} // namespace

ScreenSharingMedator::ScreenSharingMedator(int tabID, RCScreenSharing& view)
    : RCIMediator(tabID, view), m_view(&view), m_meeting(facade().retrieveProxy<MeetingProxy>()),
      m_keyFrameTimer(KEY_FRAME_DELAY, Timer::Once, [this] {
          if (m_view)
              m_view->requestKeyframe();
      })
{
    view.listen(RCScreenSharingEvent::SS_START, this, &ScreenSharingMedator::claimChannel);
    view.listen(RCScreenSharingEvent::SS_UPDATE, this, &ScreenSharingMedator::openChannel);
    view.listen(RCScreenSharingEvent::SS_REQUEST_KEYFRAME, this, &ScreenSharingMedator::askOwnerForKeyFrame);
    view.listen(RCScreenSharingEvent::SS_STOP, this, &ScreenSharingMedator::releaseChannel);
    view.listen(PLUG_IN_DOWNLOAD, this, [this] { facade().send(notify::PLUG_IN_DOWNLOAD, name()); });
    facade().listen(notify::CANCEL_PLUG_IN_DOWNLOAD, this, [this](const QString& asker) {
        if (asker == name() && m_view)
            m_view->cancelDownLoadPlug();
    });

    facade().listen(notify::SCR_UPDATE_CHANNEL, this, &ScreenSharingMedator::onChannelUpdate);
    facade().listen(notify::SCRSHARING, this, &ScreenSharingMedator::onKeyFrameRequest);
    facade().listen(notify::INSERT_ROSTER, this, &ScreenSharingMedator::onRosterChange);
    facade().listen(notify::UPDATE_ROSTER, this, &ScreenSharingMedator::onRosterChange);
    // A link may be lost unnoticed for a while, and a claim sent on it then is lost with it.
    facade().listen(notify::SOCKET_DOWN, this, [this] {
        if (std::exchange(m_claimUnanswered, false))
            m_claimAwaitsLink = true;
    });

    // These end with the view, in its prepareForQuit().
    facade().listen(notify::STARTED_RECORD, &view, &RCScreenSharing::requestKeyframe);
    facade().listen(notify::STOP_SCREEN_SHARING, &view, &RCScreenSharing::releaseChannel);
    facade().listen(notify::UNPUBLISH_SCREEN, &view, &RCScreenSharing::endRecordedSharing);
    facade().listen(notify::PUBLISH_SCREEN, &view, &RCScreenSharing::playRecord);
}

void ScreenSharingMedator::Release()
{
    m_keyFrameTimer.stop();
    // When only the tab ends, the class goes on, and a channel left taken would bar everybody from sharing.
    if (m_ownChannel)
        releaseChannel({.channel = *m_ownChannel});
    m_view->prepareForQuit();
}

void ScreenSharingMedator::claimChannel()
{
    // A claim made while the link is lost would go nowhere: the user still waits for it when the link is back.
    if (m_meeting && !m_meeting->requests().canSend()) {
        m_claimAwaitsLink = true;
        return;
    }
    if (!entity())
        return;
    const RCResult_E result = entity()->grab_channel();
    m_claimUnanswered = result == R_OK;
    if (result == R_CHANNEL_ALL_HAS_OWNER) {
        log.error("grab_channel failed, the screen channel has an owner.");
        if (m_view)
            m_view->channelTaken();
    }
}

void ScreenSharingMedator::openChannel(const RCScreenSharingEvent& event)
{
    const auto row = takenChannel(event.channel);
    if (!row)
        return;

    RCVideoChannelData_T stream = row->data;
    stream.type = m_view->screenSharingType();
    const bool isFast = stream.type == RCScreenSharing::FAST_SCREEN_SHARING;
    const QSize size = isFast ? monitorResolution() : event.rectangle.size();
    stream.width = size.width();
    stream.height = size.height();
    if (isFast)
        stream.url = event.url;
    entity()->open_channel(event.channel, stream);
}

void ScreenSharingMedator::askOwnerForKeyFrame(const RCScreenSharingEvent& event)
{
    if (const auto row = takenChannel(event.channel))
        entity()->requestKeyFrame(event.channel, row->owner);
}

void ScreenSharingMedator::releaseChannel(const RCScreenSharingEvent& event)
{
    if (takenChannel(event.channel))
        entity()->release_channel(event.channel);
}

void ScreenSharingMedator::onChannelUpdate(const VideoChannelUpdate& update)
{
    if (update.sessionId != RCConst_E::SCREENSHARING_SESSION_ID || !m_view)
        return;

    const RCVideoChannelInfo_T& row = *update.data;
    const bool isOwn = isOwnNode(row.owner);
    const bool wasOwn =
        std::exchange(m_ownChannel, isOwn ? std::optional(update.channelId) : std::nullopt) == update.channelId;
    const bool claimWaited = std::exchange(m_claimAwaitsLink, false);
    m_claimUnanswered = false;
    m_opened.reset();
    switch (row.status) {
    case CGS_RELEASED:
        // The server gives the channel back when its owner's link goes. The node that joins after it claims the
        // channel again for a sharing that the user never ended, of either kind, or asked for while the link was
        // lost; a sharing that the user ended has given it up.
        if ((wasOwn || claimWaited) && m_view->wantsToShare())
            claimChannel();
        else
            m_view->stop();
        break;
    case CGS_PENDING:
        if (isOwn)
            startPublishing(update.channelId);
        break;
    case CGS_OPENNED:
        if (isOwn)
            break;
        m_opened = OpenedByAnother{.channel = update.channelId, .owner = row.owner};
        showWhileOwnerMayShare();
        break;
    default:
        log.error(QString("onUpdateTable default for status:%1").arg(row.status));
    }
}

// Only the host's and the presenter's views offer sharing, and the server stamps the owner: a channel opened by anyone
// else comes from a program that skips that rule, and the class is not shown its picture. The roster and the channel
// come by different tables, so the owner's role is followed as it changes, and every member shows what a member who
// comes in now would show.
void ScreenSharingMedator::showWhileOwnerMayShare()
{
    const auto row = m_opened ? takenChannel(m_opened->channel) : nullptr;
    if (!row)
        return;
    if (maySharePicture(m_opened->owner)) {
        m_opened->shown = true;
        startPlaying(m_opened->channel, row->data);
    } else {
        log.warn(QString("node %1 may not share a screen, its sharing is not shown").arg(m_opened->owner));
        m_opened->shown = false;
        m_view->stop();
    }
}

void ScreenSharingMedator::onRosterChange(const RosterChange& change)
{
    if (m_view && m_opened && change.item && change.item->nodeId == m_opened->owner &&
        maySharePicture(m_opened->owner) != m_opened->shown)
        showWhileOwnerMayShare();
}

void ScreenSharingMedator::startPublishing(int channel)
{
    if (m_view->screenSharingType() == RCScreenSharing::FAST_SCREEN_SHARING)
        m_view->fastScreenSharingPulish(channel, m_meeting->conference().unique_id().value_or(-1));
    else
        m_view->publish(channel);
}

void ScreenSharingMedator::startPlaying(int channel, const RCVideoChannelData_T& stream)
{
    if (stream.type == RCScreenSharing::FAST_SCREEN_SHARING)
        m_view->netConnection(stream.url.value_or(""), {stream.width, stream.height});
    else
        m_view->play(channel, {0, 0, stream.width, stream.height});
}

void ScreenSharingMedator::onKeyFrameRequest(const ChannelMessage<RCVideoData_T>& request)
{
    if (!isOwnNode(request.data._initiator))
        m_keyFrameTimer.start();
}

RCScreenSharingApe* ScreenSharingMedator::entity() const
{
    return m_meeting ? m_meeting->screensharing_ape() : nullptr;
}

std::shared_ptr<RCVideoChannelInfo_T> ScreenSharingMedator::takenChannel(int channel) const
{
    const auto row = entity() ? entity()->channelInfo(channel) : nullptr;
    return row && row->status != CGS_RELEASED ? row : nullptr;
}

bool ScreenSharingMedator::maySharePicture(qint32 nodeId) const
{
    const int role = m_meeting ? m_meeting->get_node_role(nodeId) : NR_NORMAL;
    return role == NR_MASTER || role == NR_SLAVE;
}

bool ScreenSharingMedator::isOwnNode(qint32 nodeId) const
{
    return m_meeting && nodeId == m_meeting->conference().node_id();
}

} // namespace mirvala
