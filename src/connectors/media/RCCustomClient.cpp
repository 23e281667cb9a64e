/*
 * Listens to a stream's messages and logs selected fields of two kinds, ignoring the rest.
 */
#include "connectors/media/RCCustomClient.h"

#include "foundation/Log.h"
#include "streaming/NetStream.h"

namespace mirvala::RCCustomClient {
namespace {

void note(QString line, const amf::Value& info, const QStringList& keys)
{
    // A cue point whose name is intro adds "name=intro" to the line.
    for (const QString& key : keys)
        line += QString(" %1=%2").arg(key, info[key].toString());
    Log("RCCustomClient").debug(line);
}

} // namespace

void attach(NetStream& stream)
{
    // The stream is its own listening context, so no separate listener object has to be kept.
    stream.listen(STREAM_MESSAGE, &stream, [](const DataMessage& message) {
        if (message.name == "onMetaData")
            note("metadata:", message.argument(), {"duration", "width", "height", "framerate"});
        else if (message.name == "onCuePoint")
            note("cuepoint:", message.argument(), {"time", "name", "type"});
    });
}

} // namespace mirvala::RCCustomClient
