#include "phone/frame/MobileTabArea.h"

#include "classroom/sharing/RCMainFrameEvent.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr Millis RECONSTRUCTION_DELAY = 1000ms;

} // namespace

MobileTabArea::MobileTabArea(QQuickItem* chat, QQuickItem* userList, QQuickItem* video)
    : m_chat(chat), m_userList(userList), m_video(video), m_userTitle(localized("User"))
{
}

void MobileTabArea::select(Tab tab)
{
    m_current = tab;
    if (tab == Discussion)
        m_messageNum = 0;
    emit changed();

    // Streams that began while their cells were out of sight are started afresh.
    if (tab == Video && !std::exchange(m_hasShownVideo, true))
        callLater(this, RECONSTRUCTION_DELAY, [this] { bubble(RCMainFrameEvent::PLAY_VIDEO_RECONTRUCTION); });
}

void MobileTabArea::chatMessageReceived()
{
    if (m_current == Discussion)
        return;
    ++m_messageNum;
    emit changed();
}

void MobileTabArea::setUserCount(int count)
{
    m_userTitle = QString("%1(%2)").arg(localized("User")).arg(count);
    emit userTitleChanged();
}

void MobileTabArea::setShowsTitles(bool shows)
{
    m_showsTitles = shows;
    emit changed();
}

void MobileTabArea::removeVideo()
{
    m_video = nullptr;
    emit changed();
}

} // namespace mirvala
