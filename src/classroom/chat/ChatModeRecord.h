// The class mode and the chat mode as the conference keeps them, in one row of its chat table.
#pragma once

#include "protocol/EntityRecords.h"

namespace mirvala {

inline constexpr int MODE_TABLE_ITEM_ID = 0;

QByteArray packChatData(const RCChatData_T& record);
/// Older clients end the row before the chat mode, which then reads as 0. Throws DecodeError for a shorter row.
RCChatData_T unpackChatData(const QByteArray& bytes);

} // namespace mirvala
