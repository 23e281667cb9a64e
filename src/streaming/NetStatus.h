// What connections and streams report: statuses and data messages.
#pragma once

#include "runtime/Amf.h"
#include "runtime/Events.h"

namespace mirvala {

struct NetStatus {
    QString code;
    QString level = QStringLiteral("status"); ///< "status", "warning" or "error".
    QString description{};
    QString details{};
    QString redirect{}; ///< The address to go to, when a rejection carries the inner code 302.

    bool isError() const { return level == u"error"; }

    static NetStatus error(const QString& code, const QString& description = {});
    static NetStatus fromAmf(const amf::Value& info);
    amf::Object toAmf() const;
};

/// A message inside a stream, or a server's call on a connection: a handler name and its arguments.
struct DataMessage {
    QString name;
    amf::Array arguments{};

    /// The first argument; undefined when there is none.
    amf::Value argument() const { return arguments.empty() ? amf::Value() : arguments.front(); }

    /// Throws DecodeError.
    static DataMessage decode(const QByteArray& payload);
    QByteArray encode() const;
};

/// Raised by connections and streams, never from inside a call on them.
inline constexpr Topic<NetStatus> NET_STATUS{"netStatus"};

/// Raised by a played stream for every data message, in order, when its time has come.
inline constexpr Topic<DataMessage> STREAM_MESSAGE{"streamMessage"};

/// Raised by a connection, with an error text, for a server's call that nothing answers.
inline constexpr Topic<QString> NET_ASYNC_ERROR{"asyncError"};

namespace netstatus {

inline constexpr QLatin1String CONNECT_SUCCESS{"NetConnection.Connect.Success"};
inline constexpr QLatin1String CONNECT_FAILED{"NetConnection.Connect.Failed"};
inline constexpr QLatin1String CONNECT_CLOSED{"NetConnection.Connect.Closed"};
inline constexpr QLatin1String CONNECT_REJECTED{"NetConnection.Connect.Rejected"};
inline constexpr QLatin1String CONNECT_APP_SHUTDOWN{"NetConnection.Connect.AppShutdown"};
inline constexpr QLatin1String CONNECT_INVALID_APP{"NetConnection.Connect.InvalidApp"};
inline constexpr QLatin1String CALL_FAILED{"NetConnection.Call.Failed"};
inline constexpr QLatin1String GROUP_CONNECT_FAILED{"NetGroup.Connect.Failed"};

inline constexpr QLatin1String PUBLISH_START{"NetStream.Publish.Start"};
inline constexpr QLatin1String PUBLISH_BAD_NAME{"NetStream.Publish.BadName"};
inline constexpr QLatin1String PUBLISH_FAILED{"NetStream.Failed"};
inline constexpr QLatin1String UNPUBLISH_SUCCESS{"NetStream.Unpublish.Success"};
/// The server cannot write the recording it was asked for; the stream itself goes on live.
inline constexpr QLatin1String RECORD_FAILED{"NetStream.Record.Failed"};

inline constexpr QLatin1String PLAY_RESET{"NetStream.Play.Reset"};
inline constexpr QLatin1String PLAY_START{"NetStream.Play.Start"};
inline constexpr QLatin1String PLAY_STOP{"NetStream.Play.Stop"};
inline constexpr QLatin1String PLAY_COMPLETE{"NetStream.Play.Complete"};
inline constexpr QLatin1String PLAY_FAILED{"NetStream.Play.Failed"};
inline constexpr QLatin1String PLAY_STREAM_NOT_FOUND{"NetStream.Play.StreamNotFound"};
inline constexpr QLatin1String PLAY_PUBLISH_NOTIFY{"NetStream.Play.PublishNotify"};
inline constexpr QLatin1String PLAY_UNPUBLISH_NOTIFY{"NetStream.Play.UnpublishNotify"};
inline constexpr QLatin1String PAUSE_NOTIFY{"NetStream.Pause.Notify"};
inline constexpr QLatin1String UNPAUSE_NOTIFY{"NetStream.Unpause.Notify"};
inline constexpr QLatin1String SEEK_NOTIFY{"NetStream.Seek.Notify"};
inline constexpr QLatin1String SEEK_FAILED{"NetStream.Seek.Failed"};
inline constexpr QLatin1String BUFFER_FULL{"NetStream.Buffer.Full"};
inline constexpr QLatin1String BUFFER_EMPTY{"NetStream.Buffer.Empty"};
inline constexpr QLatin1String VIDEO_DIMENSION_CHANGE{"NetStream.Video.DimensionChange"};

} // namespace netstatus

} // namespace mirvala
