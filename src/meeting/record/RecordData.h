// Record data objects: the flat maps in which a recorded stream and its description hold the class's actions.
//
// "type" is the name of the entity event that replays the action, and "param1" to "param4" are its values. The video
// window adds "timestamp" when it writes an object into its stream.
#pragma once

#include "protocol/RCApeEvent.h"
#include "runtime/Amf.h"

namespace mirvala::RecordData {

/// Bytes travel as the Base64 text of their zlib stream.
QString convertByteArrayToString(const QByteArray& bytes);
/// Throws DecodeError.
QByteArray convertStringToByteArray(const QString& text);

amf::Object newTab(int tabId, const QString& text);
amf::Object updatedTab(int tabId, const QString& text, bool visible);
amf::Object deletedTab(int tabId);

/// Every message is recorded as a public one, with its addressee: played back, a line that went to one person is shown
/// only to whom the class showed it.
amf::Object chatMessage(const RCChatData_T& message, const QString& senderName);
amf::Object chatRow(const RowChange& change);

// Only the node that made a change knows its music type, or whether it turned the page.
amf::Object mediaRow(const RowChange& change, std::optional<int> musicType = {});
amf::Object documentRow(const RowChange& change, std::optional<bool> turnsPage = {},
                        const std::optional<QByteArray>& h5Row = {});

amf::Object drawing(int tabId, const QString& text);
amf::Object annotation(int pageKey, const QString& text);
amf::Object laserPen(const QString& tab, const QString& position);
amf::Object webPage(const QString& tab, const QString& address, int owner);

// The readers throw DecodeError. They take numbers and texts alike, as a description's XML keeps no types.
std::optional<QByteArray> readBytes(const amf::Value& value);
RowChange readRowChange(const amf::Object& object);
RCChatData_T readChatMessage(const amf::Object& object);

} // namespace mirvala::RecordData
