// The small texts that peers write into the class: a tab row, a stored chat message, a document's page and zoom, a
// laser pen's point and a stream's name. Each is read or refused, and what is read is written so that it reads the
// same. An input that begins as XML is taken as the document inside a tab row and a chat message, wrapped as a peer
// wraps it, so that the fuzzer changes the document and not its Base64 form.
#include "classroom/chat/RCChatMessage.h"
#include "classroom/documents/mediators/PageState.h"
#include "classroom/frame/tabs/TabBarItem.h"
#include "drawing/area/LaserPen.h"
#include "foundation/Base64.h"
#include "foundation/Util.h"
#include "runtime/Bytes.h"
#include "support/Input.h"

#include <cmath>

using namespace mirvala;

namespace {

void readTab(const QByteArray& bytes)
{
    std::optional<TabBarItem> item;
    try {
        item = TabBarItem::read({.tabId = 1, .bytes = bytes});
    } catch (const DecodeError&) {
        return;
    }
    if (!item)
        return;
    QString text;
    try {
        text = item->toText();
    } catch (const std::range_error&) {
        return;
    }
    if (TabBarItem::read({.tabId = 1, .bytes = ByteWriter().utf(text).data()}) != item)
        std::abort();
}

void readChat(const QString& encoded)
{
    std::optional<RCChatMessage_T> message;
    try {
        message.emplace(encoded);
    } catch (const DecodeError&) {
        return;
    }
    message->time();
    QString text;
    try {
        text = message->toString();
    } catch (const std::range_error&) {
        return;
    }
    const RCChatMessage_T again(text);
    if (again.fromName != message->fromName || again.message != message->message)
        std::abort();
}

void readPage(const QByteArray& status)
{
    const QByteArray written = PageState::read(status).write();
    if (PageState::read(written).write() != written)
        std::abort();
}

void readLaser(const QString& message)
{
    parseLaserPage(message);
    const std::optional<QPointF> point = parseLaserMessage(message);
    if (!point || !std::isfinite(point->x()) || !std::isfinite(point->y()))
        return;
    if (parseLaserMessage(laserMessage(*point, parseLaserPage(message))) != point)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    const QByteArray bytes = fuzzing::bytesOf(data, size);
    const QString text = QString::fromUtf8(bytes);
    if (text.startsWith('<')) {
        const QString wrapped = Base64::encodeString(text);
        readTab(ByteWriter().utf(wrapped).data());
        readChat(wrapped);
        return 0;
    }
    readTab(bytes);
    readChat(text);
    readPage(bytes);
    readLaser(text);
    Util::getChannelIDFromStreamName(text);
    return 0;
}
