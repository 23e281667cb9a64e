// Receives the data messages of one stream: keeps its metadata, feeds a replay, and passes the rest on.
#pragma once

#include "foundation/Log.h"
#include "streaming/NetStatus.h"

namespace mirvala {

class NetStream;
class RCClip;

struct NetStreamClientEvent {
    QString handler;
    amf::Value args;
};

class NetStreamClient : public QObject, public Dispatcher {
public:
    static constexpr Topic<NetStreamClientEvent> NET_DATA{"net.data"};

    NetStreamClient(RCClip& clip, NetStream& stream, const QString& label);

    // From the metadata.
    double duration = 0;
    quint32 videoWidth = 0;
    quint32 videoHeight = 0;
    /// All of it, with "_" for every "-" in a key.
    amf::Object metaData;

private:
    void onMessage(const DataMessage& message);
    void onMetaData(const amf::Object& info);
    void onAppData(const amf::Object& data);

    RCClip& m_clip;
    Log m_log;
};

} // namespace mirvala
