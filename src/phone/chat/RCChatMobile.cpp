#include "phone/chat/RCChatMobile.h"

#include "phone/participants/MobileUserListEvent.h"
#include "runtime/Texts.h"

#include <algorithm>

namespace mirvala {
namespace {

constexpr int MAX_ELEMENTS = 100;

} // namespace

void RCChatMobile::receiveMsg(const ChatEntry& entry)
{
    // A message with its time line is two elements, and the oldest make room for both: room for one only would let
    // a slow chat, where every message has its time line, grow by one element with each message all day.
    const QString time = m_timeLines.before(entry.msgTime);
    const int coming = time.isEmpty() ? 1 : 2;
    m_messages.remove(0, std::clamp(m_messages.size() + coming - MAX_ELEMENTS, 0, m_messages.size()));
    if (!time.isEmpty())
        m_messages.append({.isTimeLine = true, .text = time});
    m_messages.append(
        {.text = entry.msgText, .sender = nameAmongWords(entry.fromUserName), .isFromTeacher = entry.isFromTeacher()});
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
