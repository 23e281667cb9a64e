/*
 * Sorts the data messages of a stream by name. Metadata is stored and then passed on, application
 * data goes to the clip to drive a replay, and the other known messages go to the NET_DATA
 * listeners. Unknown names are only logged.
 */
#include "classroom/video/link/NetStreamClient.h"

#include "classroom/video/link/PlayModes.h"
#include "classroom/video/link/RCClip.h"
#include "foundation/ObjectConverter.h"
#include "streaming/NetStream.h"

namespace mirvala {
namespace {

// The values of Config::recordPlayType.
constexpr int REPLAY_BY_KEY_POINTS = 0;
constexpr int REPLAY_BY_MESSAGES = 1;

// They come many times a second, so they are not logged.
const QStringList FREQUENT_MESSAGES = {"onMediaData", "onScriptData", "onMicLevel"};
const QStringList RARE_MESSAGES = {"onXMPData",   "onCaptionInfo",    "onImageData", "onCuePoint",
                                   "onSeekPoint", "RtmpSampleAccess", "onTextData",  "registerCallback"};

// The reader has bounded the depth.
amf::Value checkChild(const amf::Value& value)
{
    if (value.as<double>() || value.as<QString>() || value.as<bool>())
        return value;
    if (const auto* list = value.as<amf::Array>()) {
        amf::Array copy;
        std::ranges::transform(*list, std::back_inserter(copy), checkChild);
        return copy;
    }
    // Whatever is neither a plain value nor a list is read as an object. Keys are converted at
    // every depth, so "frame-rate" becomes "frame_rate" inside nested objects too.
    amf::Object copy;
    for (const auto& [key, member] : value.toObject().members())
        copy.set(ObjectConverter(key).convertKey(), checkChild(member));
    return copy;
}

} // namespace

NetStreamClient::NetStreamClient(RCClip& clip, NetStream& stream, const QString& label)
    : m_clip(clip), m_log("NetStreamClient " + label)
{
    stream.listen(STREAM_MESSAGE, this, &NetStreamClient::onMessage);
}

void NetStreamClient::onMessage(const DataMessage& message)
{
    const QString& name = message.name;
    const amf::Value argument = message.argument();
    if (FREQUENT_MESSAGES.contains(name)) {
        send(NET_DATA, {name, argument});
        return;
    }

    m_log.debug(QString("%1, %2 arguments").arg(name).arg(message.arguments.size()));
    if (name == "onAppData") {
        onAppData(argument.toObject());
    } else if (name == "onMetaData") {
        // Stored before it is sent, so that listeners find the duration, the picture size and
        // metaData up to date.
        onMetaData(argument.toObject());
        send(NET_DATA, {name, argument});
    } else if (name == "onCaption") {
        // A caption without a second argument gets an empty speaker, so the "spk" key is there in
        // either case.
        const amf::Value speaker = message.arguments.size() > 1 ? message.arguments[1] : amf::Value();
        send(NET_DATA, {name, amf::Object{{"cps", argument}, {"spk", speaker}}});
    } else if (RARE_MESSAGES.contains(name)) {
        send(NET_DATA, {name, argument});
    }
}

// Merges into what is there: a later message replaces the keys it carries and leaves the others as
// they were.
void NetStreamClient::onMetaData(const amf::Object& info)
{
    for (const auto& [key, value] : info.members()) {
        m_log.debug("onMetaData, key:" + key + ", data:" + value.toString());
        if (key == "duration")
            duration = value.toNumber();
        else if (key == "width")
            videoWidth = toUint32(value.toNumber());
        else if (key == "height")
            videoHeight = toUint32(value.toNumber());
        metaData.set(ObjectConverter(key).convertKey(), checkChild(value));
    }
}

// Acts only in a record player, or for a host with isOpenShamLive set. Depending on
// recordPlayType, the data itself is replayed or its timestamp moves the replay along; other
// values of that setting do nothing.
void NetStreamClient::onAppData(const amf::Object& data)
{
    const Config& c = config();
    if (!playmode::isRecordPlayer() && !(c.isHost() && c.isOpenShamLive))
        return;

    RCClip& clip = m_clip; // a listener may end the stream, and this client with it
    if (c.recordPlayType == REPLAY_BY_MESSAGES) {
        clip.onAppData(data);
    } else if (c.recordPlayType == REPLAY_BY_KEY_POINTS) {
        // Turns the timestamp into time since the start: 130 with a start of 100 gives 30.
        if (!c.recordedKeyPoints.isEmpty())
            clip.seekAppXMLData(data["timestamp"].toNumber() - c.recoredStartTime);

        // The description knows nothing of the other participants' streams.
        const QString type = data["type"].toString();
        const bool announcesStream = type == "stream.publish" || type == "stream.unpublish";
        // Passed on only when there can be several media channels, and not for names containing
        // "ios".
        if (announcesStream && c.maxMediaChannels > 1 && !data["name"].toString().contains("ios"))
            clip.onAppData(data);
    }
}

} // namespace mirvala
