/*
 * Builds the push messages, each a name with one argument object, and leaves sending them to the
 * caller.
 */
#include "connectors/media/PushMessages.h"

#include "foundation/Base64.h"
#include "foundation/Config.h"

namespace mirvala::RCNetStream {
namespace {

amf::Value conferenceId()
{
    // Without a configured conference the key is still present, with a null value.
    return config().confID ? amf::Value(*config().confID) : amf::Value(nullptr);
}

} // namespace

DataMessage startPush(const QString& streamType)
{
    return {"startPush",
            {amf::Object{{"confID", conferenceId()}, {"streamType", streamType}, {"uriPush", config().quobelUrl}}}};
}

DataMessage stopPush(const QString& streamType)
{
    return {"stopPush", {amf::Object{{"confID", conferenceId()}, {"streamType", streamType}}}};
}

DataMessage pushAudioData(const QByteArray& audio)
{
    // The raw block is carried as Base64 text.
    return {"pushAudioData", {amf::Object{{"audioData", Base64::encode(audio)}}}};
}

} // namespace mirvala::RCNetStream
