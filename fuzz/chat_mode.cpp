// The chat mode row is either refused, or read into a record that packs to the same modes.
#include "classroom/chat/ChatModeRecord.h"
#include "foundation/Log.h"
#include "runtime/Bytes.h"

using namespace mirvala;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Log::configure({.level = "suppress", .filter = ""});
    RCChatData_T record;
    try {
        record = unpackChatData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const DecodeError&) {
        return 0;
    }
    // Replacement characters for broken UTF-8 may make a long text too long to write again.
    if (record._type.size() < 100 && unpackChatData(packChatData(record))._chatType != record._chatType)
        std::abort();
    return 0;
}
