#include "meeting/record/RecordData.h"

#include "foundation/Base64.h"
#include "meeting/entities/RCWebSharingApe.h"
#include "meeting/facade/Notifications.h"
#include "runtime/Zlib.h"

namespace mirvala::RecordData {

using namespace RCApeEvent;

namespace {

amf::Object rowChange(const QString& type, const RowChange& change)
{
    amf::Object object{{"type", type}, {"param1", change.action}, {"param2", change.rowId}};
    if (change.bytes)
        object.set("param3", convertByteArrayToString(*change.bytes));
    return object;
}

} // namespace

QString convertByteArrayToString(const QByteArray& bytes)
{
    return Base64::encode(zlib::compress(bytes));
}

QByteArray convertStringToByteArray(const QString& text)
{
    return zlib::uncompress(Base64::decode(text));
}

amf::Object newTab(int tabId, const QString& text)
{
    return {{"type", nameOf(E_TABBAR_NEW)}, {"param1", tabId}, {"param2", text}};
}

amf::Object updatedTab(int tabId, const QString& text, bool visible)
{
    return {{"type", nameOf(E_TABBAR_UPDATE)}, {"param1", tabId}, {"param2", text}, {"visible", visible ? 1 : 0}};
}

amf::Object deletedTab(int tabId)
{
    return {{"type", nameOf(E_TABBAR_DELETE)}, {"param1", tabId}};
}

amf::Object chatMessage(const RCChatData_T& message, const QString& senderName)
{
    const QByteArray record = ByteWriter()
                                  .bytes(message._data)
                                  .i32(message._initiator)
                                  .boolean(true)
                                  .i32(message._peer)
                                  .utf(senderName)
                                  .data();
    return {{"type", nameOf(E_CHAT_NOTIFY)}, {"param3", convertByteArrayToString(record)}};
}

amf::Object chatRow(const RowChange& change)
{
    return rowChange(nameOf(E_CHAT_NOTIFY), change);
}

amf::Object mediaRow(const RowChange& change, std::optional<int> musicType)
{
    amf::Object object = rowChange(nameOf(E_MEDIA_DATA), change);
    if (musicType)
        object.set("musicType", *musicType);
    return object;
}

amf::Object documentRow(const RowChange& change, std::optional<bool> turnsPage, const std::optional<QByteArray>& h5Row)
{
    amf::Object object = rowChange(nameOf(E_DOC_UPDATE), change);
    if (h5Row)
        object.set("param4", convertByteArrayToString(*h5Row));
    object.set("subType", turnsPage ? amf::Value(*turnsPage) : amf::Value(nullptr));
    return object;
}

amf::Object drawing(int tabId, const QString& text)
{
    return {{"type", nameOf(E_WBD_DATA)}, {"param2", tabId}, {"param3", text}};
}

amf::Object annotation(int pageKey, const QString& text)
{
    return {{"type", nameOf(E_DOC_ANNOTATION)}, {"param2", pageKey}, {"param3", text}};
}

amf::Object laserPen(const QString& tab, const QString& position)
{
    return {{"type", nameOf(E_WBD_LASER_PEN)}, {"param1", tab}, {"param2", toInt32(tab)}, {"param3", position}};
}

amf::Object webPage(const QString& tab, const QString& address, int owner)
{
    return {{"type", nameOf(notify::BROWSER)}, {"param3", convertByteArrayToString(packWebRow(tab, address, owner))}};
}

std::optional<QByteArray> readBytes(const amf::Value& value)
{
    if (const auto* bytes = value.as<QByteArray>())
        return *bytes;
    const QString text = value.toString();
    return text.isEmpty() ? std::nullopt : std::optional(convertStringToByteArray(text));
}

RowChange readRowChange(const amf::Object& object)
{
    return {object["param1"].toString(), object["param2"].toInt(), readBytes(object["param3"])};
}

RCChatData_T readChatMessage(const amf::Object& object)
{
    ByteReader reader(readBytes(object["param3"]).value_or(QByteArray()));
    RCChatData_T message;
    const quint16 textSize = reader.u16();
    message._data = ByteWriter().u16(textSize).bytes(reader.view(textSize)).data();
    message._initiator = reader.i32();
    message._is_public = reader.boolean();
    message._peer = reader.i32();
    message._replayed = true;
    // The sender's name follows; a record cut short before it leaves the sender to be named by node id.
    if (reader.remaining() >= 2) {
        const quint16 nameSize = reader.u16();
        if (nameSize <= reader.remaining())
            message._userName = ByteWriter().u16(nameSize).bytes(reader.view(nameSize)).data();
    }
    return message;
}

} // namespace mirvala::RecordData
