#include "desktop/zendry/RCChatZendry.h"

#include "foundation/Config.h"
#include "runtime/Clock.h"
#include "runtime/Texts.h"

#include <QLocale>

namespace mirvala {

RCChatZendry::RCChatZendry()
    : m_bubbles({{"kind", [](const BubbleRow& row) { return int(row.kind); }},
                 {"words", [](const BubbleRow& row) {
                      const bool isBubble = row.kind == BubbleRow::OwnBubble || row.kind == BubbleRow::OtherBubble;
                      return isBubble ? paragraphAsWritten(row.text) : row.text;
                  }}})
{
}

QString RCChatZendry::backgroundSkin() const
{
    return m_firstMessageSeen ? "zendry/ChatBgWithoutImgSkin" : "zendry/ChatBgSkin";
}

bool RCChatZendry::writes() const
{
    return config().clientType != Config::CT_RECORDPLAYER && !config().isInvisible();
}

void RCChatZendry::receiveMsg(const ChatEntry& entry)
{
    if (!std::exchange(m_firstMessageSeen, true))
        emit backgroundChanged();
    if (m_timeLines.isDue(entry.msgTime.toMSecsSinceEpoch()))
        addElement(BubbleRow::TimeLine, QLocale().toString(entry.msgTime.time(), QLocale::ShortFormat));
    if (entry.isFromSelf()) {
        addElement(BubbleRow::OwnName, {});
        addElement(BubbleRow::OwnBubble, entry.msgText);
    } else {
        addElement(BubbleRow::OtherName, entry.fromUserName);
        addElement(BubbleRow::OtherBubble, entry.msgText);
    }
}

void RCChatZendry::addElement(BubbleRow::Kind kind, const QString& text)
{
    controlMsgNumber(1);
    m_bubbles.append({kind, text});
}

void RCChatZendry::controlMsgNumber(int n)
{
    if (m_bubbles.size() + n > MAX_ELEMENTS)
        m_bubbles.remove(0, std::min(n, m_bubbles.size()));
}

// The bubbles are this panel's own list, beside the base panel's paragraphs.
void RCChatZendry::clearMessages()
{
    RCChatEx::clearMessages();
    m_bubbles.clear();
    m_timeLines = {};
}

// A notice is not shown, but a message soon after it needs no time line.
void RCChatZendry::insertMessage(const ChatParagraph& /*line*/)
{
    m_timeLines.isDue(Clock::now().toMSecsSinceEpoch());
}

// The page's text goes as it stands: the mediator drops a trailing line break and an empty text.
void RCChatZendry::sendchatClickHandler()
{
    if (config().isInvisible())
        return;
    ChatInputPage* page = inputPageItem();
    if (!page || !placedInputPage())
        return RCChatEx::sendchatClickHandler();
    page->getMessage([self = QPointer(this)](const QString& typed) {
        if (self)
            self->send(RCChatEvent::SEND_MESSAGE, typed);
    });
    page->cleanMessage();
}

} // namespace mirvala
