// The channel to the capture plug-in, which records the class sound or publishes the desktop's.
#pragma once

#include "connectors/plugins/PluginChannel.h"

namespace mirvala {

namespace RCSocketEvent {

inline constexpr Topic<> START_PUBLISH_SUC{"start.publish.suc"};
inline constexpr Topic<> START_PUBLISH_FAIL{"start.publish.fail"};
inline constexpr Topic<> STOP_PUBLISH_SUC{"stop.publish.suc"};
inline constexpr Topic<> STOP_PUBLISH_FAIL{"stop.publish.fail"};
inline constexpr Topic<> RES_AUD_START_SUC{"aud.start.suc"};
inline constexpr Topic<> RES_AUD_STOP_SUC{"aud.stop.suc"};
/// With one block of captured sound, in the plug-in's own format.
inline constexpr Topic<QByteArray> WS_RES_AUD_DATA{"auto.data"};

} // namespace RCSocketEvent

/// Raises the events above and PLUG_IN_DOWNLOAD. Destroying it closes the socket; a listener may do so.
class RCSocket : public PluginChannel {
public:
    /// The stream name that makes the plug-in publish by itself; any other captures the class sound.
    static constexpr char PUBLISHING_STREAM[] = "_doc";

    /// `micIndex` gives the user's choice among the microphones without "Default", or -1, whenever it is needed.
    RCSocket(const QUrl& url, const QString& streamName, std::function<int()> micIndex);

    /// Connects, and starts the capture or the publishing on this and every later connection until it is stopped.
    void webSocketConnect();

    void startPublishClassSound();
    void stopClassSoundPublish();
    void startStreamPublish();
    void stopStreamPublish();

private:
    void onOpen() override;
    void onReply(const PluginReply& reply) override;
    void onMicrophoneList(ByteReader list);
    QString getMicName(const QStringList& pluginNames) const;

    bool _publishes;
    std::function<int()> _micIndex;
    QString _micName;
    bool _wanted = false;
};

} // namespace mirvala
