// The events of the conference session and of the protocol entities, each with its type of body.
#pragma once

#include "protocol/ChannelRecords.h"
#include "protocol/EntityRecords.h"
#include "protocol/pdu/DataPdus.h"
#include "runtime/Events.h"

#include <memory>

namespace mirvala {

struct SessionJoin {
    qint32 sessionId = 0;
    qint32 channelId = 0; ///< 0 for the session itself.
};

/// A change of a roster or a queue. `item` is the record, or the id of what was deleted.
template <class Item>
struct ObjectChange {
    qint32 sessionId = 0;
    qint32 objectId = 0;
    Item item{};
};
using RosterChange = ObjectChange<std::shared_ptr<RCNodeInfoRecordPdu>>;
using QueueChange = ObjectChange<RCQueueNode_T>;
using ObjectDeletion = ObjectChange<qint32>;

/// Something that arrived on a channel or concerns one.
template <class Data>
struct ChannelMessage {
    qint32 sessionId = 0;
    qint32 channelId = 0;
    Data data{};
};

/// A row of a channel table. It is the record that the entity keeps, not a copy.
using VideoChannelUpdate = ChannelMessage<std::shared_ptr<RCVideoChannelInfo_T>>;
using AudioChannelUpdate = ChannelMessage<std::shared_ptr<RCAudioChannelInfo_T>>;

struct TabRow {
    qint32 tabId = 0;
    QByteArray bytes; ///< The tab bar text, with a 16-bit length in front.
};

/// The quiz, vote, recording or sham-live row of the conference table.
struct OwnedRow {
    qint32 owner = 0;
    qint32 rowId = 0;
    QByteArray bytes;
};

struct PollAnswer {
    QByteArray bytes; ///< An RCVotingPollRecordPdu.
    qint32 initiator = 0;
};

/// A change of the chat, document or media table.
struct RowChange {
    QString action; ///< Such as "notify.doc.open".
    qint32 rowId = 0;
    std::optional<QByteArray> bytes; ///< None for a delete.
};

struct WebChange {
    qint32 sessionId = 0;
    qint32 rowId = 0;
    std::optional<RCWebData_T> page; ///< None for a delete.
};

struct DrawingChange {
    qint32 sessionId = 0;
    qint32 rowId = 0;
    QString text;
};

/// A row of a table as this node sent it or as the server reported it. `bytes` is none for a delete.
struct TableRowChange {
    qint32 tableId = 0;
    qint32 rowId = 0;
    std::optional<QByteArray> bytes;
};

struct LaserPenMove {
    QString tab;
    qint32 action = 0;
    QString text;
    /// The node that points; a recording does not say.
    std::optional<qint32> sender;
};

namespace RCApeEvent {

// The engine.
inline constexpr Topic<QByteArray> E_NET_HANDLE_DATA{"net.handle.data"};

// The conference session.
inline constexpr Topic<> E_CONNECT_SERVER_SUCCESS{"connect.server.success"};
/// The body is the name of the engine's event (see RCEventType_E).
inline constexpr Topic<QString> E_CONNECT_SERVER_FAILURE{"connect.server.failure"};
inline constexpr Topic<> E_JOIN_CONFERENCE_SUCCESS{"join.conference.success"};
/// The body is the last refusal, an RCPduResult_E.
inline constexpr Topic<qint32> E_JOIN_CONFERENCE_FAILED{"join.conference.failed"};
inline constexpr Topic<> E_GOT_UNIQUE_ID{"got.unique.id"};
inline constexpr Topic<> E_REQUEST_UNIQUE_ID{"request.unique.id"};

// Every entity.
inline constexpr Topic<SessionJoin> E_JOIN_SESSION_SUCCESS{"join.session.success"};
inline constexpr Topic<SessionJoin> E_JOIN_CHANNEL_SUCCESS{"join.channel.success"};
inline constexpr Topic<SessionJoin> E_JOIN_CHANNEL_FAILURE{"join.channel.failure"};
// These three keep the books of what the server holds. They are raised at once, never held back for a buffered video.
/// A row of nobody's, or a page of the web session, that this node has written or deleted.
inline constexpr Topic<TableRowChange> E_TABLE_ROW_SENT{"table.row.sent"};
inline constexpr Topic<TableRowChange> E_TABLE_ROW_REPORTED{"table.row.reported"};
/// The server has described the session's objects to this join; the body is the session id.
inline constexpr Topic<qint32> E_SESSION_DESCRIBED{"session.described"};

// The conference entity. A plain number is the id of the deleted row.
inline constexpr Topic<RosterChange> E_INSERT_ROSTER{"insert.roster"};
inline constexpr Topic<RosterChange> E_UPDATE_ROSTER{"update.roster"};
inline constexpr Topic<ObjectDeletion> E_DELETE_ROSTER{"delete.roster"};
inline constexpr Topic<QueueChange> E_INSERT_QUEUE{"insert.queue"};
inline constexpr Topic<QueueChange> E_UPDATE_QUEUE{"update.queue"};
inline constexpr Topic<ObjectDeletion> E_DELETE_QUEUE{"delete.queue"};
inline constexpr Topic<TabRow> E_TABBAR_NEW{"tabbar.new"};
inline constexpr Topic<TabRow> E_TABBAR_UPDATE{"tabbar.update"};
inline constexpr Topic<qint32> E_TABBAR_DELETE{"tabbar.delete"};
inline constexpr Topic<ChannelMessage<RCConferenceNotify_T>> E_CONFERENCE_NOTIFY{"conference.notify"};
inline constexpr Topic<> E_GET_CONFERENCE_INFO_COMPLETE{"get.conference.info.complete"};
inline constexpr Topic<OwnedRow> E_POLL_DELIVER{"poll.deliver"};
inline constexpr Topic<PollAnswer> E_POLL_COMMIT{"poll.commit"};
inline constexpr Topic<qint32> E_POLL_TERMINATE{"poll.terminate"};
inline constexpr Topic<OwnedRow> E_VOTE_PUBLISH{"vote.publish"};
inline constexpr Topic<qint32> E_VOTE_STOP{"vote.stop"};
inline constexpr Topic<OwnedRow> E_RECORD_START{"record.start"};
inline constexpr Topic<qint32> E_RECORD_STOP{"record.stop"};
inline constexpr Topic<OwnedRow> E_SHAMLIVE_ACTION{"shamlive.action"};
inline constexpr Topic<qint32> E_SHAMLIVE_UNACTION{"shamlive.unaction"};

// The video, audio and screen entities.
inline constexpr Topic<VideoChannelUpdate> E_UPDATE_CHANNEL{"update.channel"};
inline constexpr Topic<AudioChannelUpdate> E_UPDATE_AUDIO_CHANNEL{E_UPDATE_CHANNEL.name};
inline constexpr Topic<> E_INIT_CHANNEL_OVER{"init.channel.over"};
inline constexpr Topic<ChannelMessage<RCVideoData_T>> E_VIDEO_DATA{"video.data"};
inline constexpr Topic<ChannelMessage<RCAudioData_T>> E_AUDIO_DATA{"audio.data"};
inline constexpr Topic<VideoChannelUpdate> E_SCR_UPDATE_CHANNEL{"screen.update.channel"};
inline constexpr Topic<ChannelMessage<RCVideoData_T>> E_SCR_DATA{"screen.update"};

// The chat and sharing entities.
inline constexpr Topic<ChannelMessage<RCChatData_T>> E_CHAT_NOTIFY{"chat.notify"};
inline constexpr Topic<RowChange> E_CHAT_DATA{"chat.data"};
inline constexpr Topic<RowChange> E_DOC_UPDATE{"doc.update"};
inline constexpr Topic<RowChange> E_MEDIA_DATA{"media.update"};
inline constexpr Topic<WebChange> E_WEB_DATA{"web.update"};
inline constexpr Topic<DrawingChange> E_WBD_DATA{"whiteboard.change"};
inline constexpr Topic<DrawingChange> E_DOC_ANNOTATION{"doc.annotation"};
inline constexpr Topic<LaserPenMove> E_WBD_LASER_PEN{"whiteboard.laser.pen"};

// No entity raises these, but a recorded class may hold them. A text is a stream's name.
inline constexpr Topic<> E_GIFT_DATA{"gift.data"};
inline constexpr Topic<> E_HOST_ROLE_HAS_EXIST{"host.role.has.exist"};
inline constexpr Topic<QString> E_STREAM_PUBLISH{"stream.publish"};
inline constexpr Topic<QString> E_STREAM_UNPUBLISH{"stream.unpublish"};
inline constexpr Topic<QString> E_SCR_PUBLISH{"screen.publish"};
inline constexpr Topic<QString> E_SCR_UNPUBLISH{"screen.unpublish"};
inline constexpr Topic<RCConferenceNotify_T> E_VOTE_SUBMIT{"vote.submit"};

} // namespace RCApeEvent
} // namespace mirvala
