/*
 * Drives the capture plug-in by sending commands and turning its replies into events. Sound
 * capture takes two steps: ask for the microphone list, then, when the list arrives, start with
 * the name that matches the user's choice. Desktop publishing needs a single start command. Start
 * and stop calls record the intent in `_wanted`, which decides whether a new connection or a late
 * microphone list starts anything.
 */
#include "connectors/plugins/RCSocket.h"

#include "connectors/plugins/PluginCodes.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "streaming/MediaDevices.h"

namespace mirvala {
namespace {

constexpr qsizetype TEXT_FIELD_SIZE = 256;

/// Cuts a longer text between two characters.
QByteArray fitted(const QString& text)
{
    // The limit counts UTF-8 bytes, and a cut must not fall on a continuation byte. With 255 ASCII
    // letters and one two-byte character, byte 256 continues that character, so the size drops to
    // 255.
    const QByteArray bytes = text.toUtf8();
    qsizetype size = std::min(bytes.size(), TEXT_FIELD_SIZE);
    while (size < bytes.size() && (bytes[size] & 0xC0) == 0x80)
        --size;
    return bytes.first(size);
}

/// Both start commands end alike: two lengths and two fixed text fields, of which the second is empty.
QByteArray startBody(const QByteArray& leadingFields, const QString& text)
{
    const QByteArray name = fitted(text);
    ByteWriter fields;
    // The name has at most 256 bytes, so padding to 512 fills its own field and the empty second
    // one. Without leading fields the length sent in front is 4 + 4 + 512 = 520; it does not count
    // itself.
    fields.bytes(leadingFields).i32(qint32(name.size())).i32(0).bytes(name.leftJustified(2 * TEXT_FIELD_SIZE, '\0'));
    return ByteWriter().i32(qint32(fields.size())).bytes(fields.data()).data();
}

} // namespace

RCSocket::RCSocket(const QUrl& url, const QString& streamName, std::function<int()> micIndex)
    : PluginChannel(url, "RCSocket"), _publishes(streamName == PUBLISHING_STREAM), _micIndex(std::move(micIndex))
{
}

void RCSocket::webSocketConnect()
{
    _wanted = true;
    openSocket();
}

void RCSocket::startPublishClassSound()
{
    _wanted = true;
    sendFrame(WS_CMD_REC_GET_MIC);
}

void RCSocket::stopClassSoundPublish()
{
    _wanted = false;
    sendFrame(WS_CMD_AUD_STOP);
}

void RCSocket::startStreamPublish()
{
    // Without a connection the command would be lost, so this connects first and leaves the start
    // to onOpen().
    if (!webSocket().connected())
        return webSocketConnect();

    _wanted = true;
    const QByteArray emptyRectangle = ByteWriter().i32(0).i32(0).i32(0).i32(0).data();
    sendFrame(WS_CMD_DS_START, startBody(emptyRectangle, config().confName));
}

void RCSocket::stopStreamPublish()
{
    _wanted = false;
    sendFrame(WS_CMD_DS_STOP);
}

void RCSocket::onOpen()
{
    // A plug-in that comes back must not switch on a microphone that the user has closed meanwhile.
    if (!_wanted)
        return;
    if (_publishes)
        startStreamPublish();
    else
        startPublishClassSound();
}

void RCSocket::onReply(const PluginReply& reply)
{
    static const QHash<int, Topic<>> events{
        {WS_RES_DS_START_SUC, RCSocketEvent::START_PUBLISH_SUC},
        {WS_RES_DS_START_FAIL, RCSocketEvent::START_PUBLISH_FAIL},
        {WS_RES_DS_STOP_SUC, RCSocketEvent::STOP_PUBLISH_SUC},
        {WS_RES_DS_STOP_FAIL, RCSocketEvent::STOP_PUBLISH_FAIL},
        {WS_RES_AUD_START_SUC, RCSocketEvent::RES_AUD_START_SUC},
        {WS_RES_AUD_STOP_SUC, RCSocketEvent::RES_AUD_STOP_SUC},
    };

    // Sound blocks return before the logging below, which would otherwise write a line for each
    // one.
    if (reply.code == WS_RES_AUD_DATA) {
        ByteReader block = reply.from(4);
        send(RCSocketEvent::WS_RES_AUD_DATA, block.bytes(block.i32()));
        return;
    }
    if (reply.code < WS_RES_REC_GET_MIC_SUC || reply.code > WS_RES_AUD_STOP_FAIL ||
        reply.code == WS_RES_REC_GET_MIC_FAIL)
        return logUnexpected(reply);

    log.info("handleWebSocketMessage," + pluginReplyName(reply.code));
    if (reply.code == WS_RES_REC_GET_MIC_SUC)
        onMicrophoneList(reply.from(8));
    else if (events.contains(reply.code))
        send(events.value(reply.code));
}

void RCSocket::onMicrophoneList(ByteReader list)
{
    // The whole list is read before anything changes, so a reply that is cut short leaves
    // `_micName` as it was.
    QStringList names;
    for (qint32 left = list.i32(); left > 0; --left)
        names.append(QString::fromUtf8(list.bytes(list.i32())));

    // A stop may have come between the request and this answer.
    if (!_wanted)
        return;
    _micName = getMicName(names);
    sendFrame(WS_CMD_AUD_START, startBody({}, _micName));
}

// The plug-in and this program name the same device differently; the plug-in's name is the shorter.
QString RCSocket::getMicName(const QStringList& pluginNames) const
{
    const int index = _micIndex();
    // Without a choice the last name is kept, which is empty before the first match.
    if (index == -1)
        return _micName;

    const QString localName = Util::removeMicDefault(MediaDevices::microphoneNames()).value(index);
    for (const QString& name : pluginNames) {
        if (localName.contains(name))
            return name;
    }
    log.error("getMicName, can not get mic name");
    return {};
}

} // namespace mirvala
