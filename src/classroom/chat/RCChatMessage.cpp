/*
 * Converts a chat message to Base64 text around a small XML element and back. The time inside is
 * Base64 encoded once more, so writer and reader must change together.
 */
#include "classroom/chat/RCChatMessage.h"

#include "foundation/Base64.h"
#include "foundation/DateUtil.h"
#include "runtime/Bytes.h"
#include "runtime/Xml.h"

namespace mirvala {

// The integer division drops the milliseconds: 1999 ms gives second 1.
RCChatMessage_T::RCChatMessage_T() : _time(QDateTime::fromSecsSinceEpoch(Clock::epochMillis() / 1000)) {}

RCChatMessage_T::RCChatMessage_T(const QString& encoded)
{
    const std::optional<XmlElement> chat = XmlElement::parse(Base64::decodeToString(encoded));
    const XmlElement* body = chat ? chat->child("message") : nullptr;
    // Text that does not parse and an element without a "message" child both end here, before any
    // field is assigned.
    if (!body)
        throw DecodeError("not a chat message");
    fromName = chat->value("fromName");
    message = body->value("string");
    _time = DateUtil::ParseDate(Base64::decodeToString(chat->value("time")));
}

QString RCChatMessage_T::time() const
{
    return _time.toString("HH:mm:ss");
}

QString RCChatMessage_T::toString() const
{
    XmlElement chat{"chat"};
    chat.add("fromName", fromName);
    chat.add("message").add("string", message);
    chat.add("time", Base64::encodeString(DateUtil::getTime(_time)));
    return Base64::encodeString(chat.toString());
}

} // namespace mirvala
