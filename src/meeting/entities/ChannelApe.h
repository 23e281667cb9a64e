// The common ground of the video, audio and screen entities: a table of channels that one node at a time owns.
#pragma once

#include "meeting/entities/ClassApe.h"

#include <map>

namespace mirvala {

/// A node claims a free row, opens it once the server has confirmed the claim, and releases it in the end. The server
/// alone settles who owns a row: a lost claim shows as an update that names another owner.
template <class Row, class StreamData>
class ChannelApe : public ClassApe {
public:
    using RowPointer = std::shared_ptr<Row>;

    RCResult_E start() override;
    /// Releases the own rows first.
    void stop() override;

    /// Claims the first free row; R_CHANNEL_ALL_HAS_OWNER when there is none.
    virtual RCResult_E grab_channel();
    RCResult_E grab_assigned_channel(qint32 channelId);
    /// Only for an own row that is pending or open.
    RCResult_E open_channel(qint32 channelId, const StreamData& streamData);
    /// Only for an own row, which stays as it is until the server's update.
    RCResult_E release_channel(qint32 channelId);

    /// The kept row itself; null until the server has reported it.
    RowPointer channelInfo(qint32 channelId) const;

protected:
    using UpdateEvent = Topic<ChannelMessage<RowPointer>>;

    struct Table {
        SharedObject object;
        int rowCount;
        UpdateEvent updated;
    };

    ChannelApe(const QString& logName, qint32 sessionId, const QString& sessionName, const QString& sessionTag,
               Table table);

    /// In ascending order. The others are logged after `logPrefix`, if there is one, as "<id><ownerLabel><owner>,
    /// status <status>".
    QList<qint32> freeChannels(const char* logPrefix = nullptr, const char* ownerLabel = ", owner ") const;
    /// Marks a free row as asked for and sends the claim.
    virtual RCResult_E claim(qint32 channelId);
    /// The row if this node owns it and the server has confirmed that, else null.
    RowPointer confirmedRow(qint32 channelId) const;
    RCResult_E sendRow(qint32 channelId, RCChannelGrabStatus_E status);

private:
    void _on_table_update(qint32 objectId, qint32 owner, qint32 rowId, const QByteArray& bytes) override;

    Table m_table;
    std::map<qint32, RowPointer> m_rows;
};

using AudioChannelApe = ChannelApe<RCAudioChannelInfo_T, RCAudioChannelData_T>;

/// The video and the screen entity also share their rows and their data messages.
class PictureChannelApe : public ChannelApe<RCVideoChannelInfo_T, RCVideoChannelData_T> {
protected:
    using ChannelApe::ChannelApe;

    void sendPicture(qint32 channelId, const RCVideoData_T& picture);
    /// Raises `event` if the envelope holds a data message.
    void raisePicture(Topic<ChannelMessage<RCVideoData_T>> event, const RCSendDataPdu& envelope);
};

} // namespace mirvala
