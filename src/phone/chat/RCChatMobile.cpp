#include "phone/chat/RCChatMobile.h"

#include "phone/participants/MobileUserListEvent.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr int MAX_ELEMENTS = 100;

} // namespace

void RCChatMobile::receiveMsg(const ChatEntry& entry)
{
    if (m_messages.size() >= MAX_ELEMENTS)
        m_messages.remove(0);
    if (const QString time = m_timeLines.before(entry.msgTime); !time.isEmpty())
        m_messages.append({.isTimeLine = true, .text = time});
    m_messages.append({.text = entry.msgText, .sender = entry.fromUserName, .isFromTeacher = entry.isFromTeacher()});
    emit changed();
}

void RCChatMobile::toggleHand()
{
    const bool raises = !m_handRaised;
    if (send(raises ? mobile::RCUserListEvent::HAND_UP : mobile::RCUserListEvent::HAND_DOWN).vetoed)
        return sendFailed(localized("SendFailedNetError"));
    m_handRaised = raises;
    emit changed();
}

void RCChatMobile::lowerHand()
{
    m_handRaised = false;
    emit changed();
}

} // namespace mirvala
