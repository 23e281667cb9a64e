/*
 * Packs and unpacks the mode row as bare fields in a fixed order, so a change to one function
 * needs the same change in the other.
 */
#include "classroom/chat/ChatModeRecord.h"

#include "foundation/Log.h"
#include "runtime/Bytes.h"

namespace mirvala {

QByteArray packChatData(const RCChatData_T& record)
{
    return ByteWriter()
        .utf(record._type)
        .i32(record._initiator)
        .i32(record._peer)
        .boolean(record._is_public)
        .i32(record._chatType)
        .bytes(record._data)
        .data();
}

RCChatData_T unpackChatData(const QByteArray& bytes)
{
    ByteReader reader(bytes);
    RCChatData_T record;
    record._type = reader.utf();
    record._initiator = reader.i32();
    record._peer = reader.i32();
    record._is_public = reader.boolean();
    if (reader.atEnd())
        Log("ChatMediator").info("unpackChatData, chattype is null");
    else
        record._chatType = reader.i32();
    // Takes all that remains, so no field can follow the data; a row without a chat mode leaves it
    // empty.
    record._data = reader.rest();
    return record;
}

} // namespace mirvala
