// The numbers and names of the conference's sessions, channels and registry objects.
#pragma once

#include <QtGlobal>

namespace mirvala::RCConst_E {

/// Registry objects, and the rows of the channel tables, are numbered from 1 within their session.
constexpr qint32 objectId(qint32 sessionId, qint32 number)
{
    // The session id fills the upper 16 bits and the number the lower 16, so sessions cannot clash
    // as long as a number stays below 65536. For session 11 and number 1 this gives 720896 + 1 =
    // 720897. A session id above 32767 would turn the result negative.
    return (sessionId << 16) + number;
}

// The fixed channels below reuse their session's id, 11 and upwards, so 0 matches none of them.
inline constexpr qint32 BROADCAST_CHANNEL_ID = 0;
// Differs from 0, which is what _top_node_id in RCConferenceRecord_T holds until it is set.
inline constexpr qint32 INVALIDATE_NODE_ID = -1;
inline constexpr qint32 INVALIDATE_CHANNEL_ID = -1;
// Both markers are the same number, 16777215, so the value alone does not say which is meant; the
// operation that receives it decides. The object ids below end at 1376260 and stay clear of it.
inline constexpr qint32 REG_TABLE_INSERT_TAIL = 0xFFFFFF;
inline constexpr qint32 REG_TABLE_DELETE_ALL = 0xFFFFFF;

// Session ids run from 11 to 21 and must stay distinct: RCConference finds the entity for an
// envelope by this id, and registering a second one under the same id replaces the first.
inline constexpr qint32 CONFERENCE_SESSION_ID = 11;
inline constexpr char CONFERENCE_SESSION_NAME[] = "conference app";
inline constexpr char CONFERENCE_SESSION_TAG[] = "con-tag";
// Defined through the session id, so changing that id moves the channel along with it.
inline constexpr qint32 CONFERENCE_CHANNEL_ID = CONFERENCE_SESSION_ID;
// The four objects of this session take the numbers 1 to 4, which gives 720897 to 720900. A new
// object needs a number not yet used here, or it would share an id with another.
inline constexpr qint32 CONFERENCE_OBJ_ROSTER_ID = objectId(CONFERENCE_SESSION_ID, 1);
inline constexpr char CONFERENCE_OBJ_ROSTER_NAME[] = "node list";
inline constexpr char CONFERENCE_OBJ_ROSTER_TAG[] = "node list tag";
inline constexpr qint32 CONFERENCE_OBJ_QUEUE_ID = objectId(CONFERENCE_SESSION_ID, 2);
inline constexpr char CONFERENCE_OBJ_QUEUE_NAME[] = "mic list";
inline constexpr char CONFERENCE_OBJ_QUEUE_TAG[] = "mic list tag";
inline constexpr qint32 CONFERENCE_OBJ_TABLE_ID = objectId(CONFERENCE_SESSION_ID, 3);
inline constexpr char CONFERENCE_OBJ_TABLE_NAME[] = "tabbar list";
inline constexpr char CONFERENCE_OBJ_TABLE_TAG[] = "tabbar list tag";
inline constexpr qint32 CONFERENCE_OBJ_COUNTER_ID = objectId(CONFERENCE_SESSION_ID, 4);
inline constexpr char CONFERENCE_OBJ_COUNTER_NAME[] = "id list";
inline constexpr char CONFERENCE_OBJ_COUNTER_TAG[] = "id list tag";

// The same pattern as above with a single object: the table's id is (12 << 16) + 1 = 786433.
inline constexpr qint32 CHAT_SESSION_ID = 12;
inline constexpr char CHAT_SESSION_NAME[] = "chat app";
inline constexpr char CHAT_SESSION_TAG[] = "cha-tag";
inline constexpr qint32 CHAT_CHANNEL_ID = CHAT_SESSION_ID;
inline constexpr qint32 CHAT_OBJ_TABLE_ID = objectId(CHAT_SESSION_ID, 1);
inline constexpr char CHAT_OBJ_TABLE_NAME[] = "chat list";
inline constexpr char CHAT_OBJ_TABLE_TAG[] = "chat list tag";

// This block has a fixed channel but no registry object.
inline constexpr qint32 GIFT_SESSION_ID = 13;
inline constexpr char GIFT_SESSION_NAME[] = "gift app";
inline constexpr char GIFT_SESSION_TAG[] = "gif-tag";
inline constexpr qint32 GIFT_CHANNEL_ID = GIFT_SESSION_ID;

// Unlike chat or gift, audio has no fixed channel constant; its object is itself a list of
// channels.
inline constexpr qint32 AUDIO_SESSION_ID = 14;
inline constexpr char AUDIO_SESSION_NAME[] = "audio app";
inline constexpr char AUDIO_SESSION_TAG[] = "aud-tag";
// Objects and channel rows are numbered by the same arithmetic, so number 1 yields 917505 for
// either. The number alone does not tell a table from a row.
inline constexpr qint32 AUDIO_OBJ_TABLE_ID = objectId(AUDIO_SESSION_ID, 1);
inline constexpr char AUDIO_OBJ_TABLE_NAME[] = "audio channel list";
inline constexpr char AUDIO_OBJ_TABLE_TAG[] = "audio channel list tag";

inline constexpr qint32 VIDEO_SESSION_ID = 15;
inline constexpr char VIDEO_SESSION_NAME[] = "video app";
inline constexpr char VIDEO_SESSION_TAG[] = "vid-tag";
// As with audio, there is a channel table (983041) and no fixed channel.
inline constexpr qint32 VIDEO_OBJ_TABLE_ID = objectId(VIDEO_SESSION_ID, 1);
inline constexpr char VIDEO_OBJ_TABLE_NAME[] = "video channel list";
inline constexpr char VIDEO_OBJ_TABLE_TAG[] = "video channel list tag";

inline constexpr qint32 WEBSHARING_SESSION_ID = 16;
inline constexpr char WEBSHARING_SESSION_NAME[] = "web sharing app";
inline constexpr char WEBSHARING_SESSION_TAG[] = "web-tag";
inline constexpr qint32 WEBSHARING_CHANNEL_ID = WEBSHARING_SESSION_ID;
inline constexpr qint32 WEBSHARING_OBJ_TABLE_ID = objectId(WEBSHARING_SESSION_ID, 1);
inline constexpr char WEBSHARING_OBJ_TABLE_NAME[] = "web list";
inline constexpr char WEBSHARING_OBJ_TABLE_TAG[] = "web list tag";

inline constexpr qint32 DOCSHARING_SESSION_ID = 17;
inline constexpr char DOCSHARING_SESSION_NAME[] = "doc sharing app";
inline constexpr char DOCSHARING_SESSION_TAG[] = "doc-tag";
inline constexpr qint32 DOCSHARING_CHANNEL_ID = DOCSHARING_SESSION_ID;
// This session has two tables, 1114113 here and 1114114 for the H5 one.
inline constexpr qint32 DOCSHARING_OBJ_TABLE_ID = objectId(DOCSHARING_SESSION_ID, 1);
inline constexpr char DOCSHARING_OBJ_TABLE_NAME[] = "doc list";
inline constexpr char DOCSHARING_OBJ_TABLE_TAG[] = "doc list tag";
// Takes number 2 and its own name and tag, so that neither id nor name coincides with the first
// table of the session.
inline constexpr qint32 DOCSHARING_OBJ_TABLE_ID_H5 = objectId(DOCSHARING_SESSION_ID, 2);
inline constexpr char DOCSHARING_OBJ_TABLE_NAME_H5[] = "doc list h5";
inline constexpr char DOCSHARING_OBJ_TABLE_TAG_H5[] = "doc list tag h5";

inline constexpr qint32 WHITEBOARD_SESSION_ID = 18;
inline constexpr char WHITEBOARD_SESSION_NAME[] = "whiteboard app";
inline constexpr char WHITEBOARD_SESSION_TAG[] = "wbd-tag";
inline constexpr qint32 WHITEBOARD_CHANNEL_ID = WHITEBOARD_SESSION_ID;
inline constexpr qint32 WHITEBOARD_OBJ_TABLE_ID = objectId(WHITEBOARD_SESSION_ID, 1);
inline constexpr char WHITEBOARD_OBJ_TABLE_NAME[] = "wbd list";
inline constexpr char WHITEBOARD_OBJ_TABLE_TAG[] = "wbd list tag";

inline constexpr qint32 MEDIA_SESSION_ID = 19;
inline constexpr char MEDIA_SESSION_NAME[] = "media sharing app";
inline constexpr char MEDIA_SESSION_TAG[] = "med-tag";
inline constexpr qint32 MEDIA_CHANNEL_ID = MEDIA_SESSION_ID;
inline constexpr qint32 MEDIA_OBJ_TABLE_ID = objectId(MEDIA_SESSION_ID, 1);
inline constexpr char MEDIA_OBJ_TABLE_NAME[] = "med list";
inline constexpr char MEDIA_OBJ_TABLE_TAG[] = "med list tag";

inline constexpr qint32 SCREENSHARING_SESSION_ID = 20;
inline constexpr char SCREENSHARING_SESSION_NAME[] = "screen sharing app";
inline constexpr char SCREENSHARING_SESSION_TAG[] = "scr-tag";
inline constexpr qint32 SCREENSHARING_CHANNEL_ID = SCREENSHARING_SESSION_ID;
inline constexpr qint32 SCREENSHARING_OBJ_TABLE_ID = objectId(SCREENSHARING_SESSION_ID, 1);
// The name and tag start with SCREEN_ while the id starts with SCREENSHARING_, so a search for the
// longer prefix misses them.
inline constexpr char SCREEN_OBJ_TABLE_NAME[] = "scr list";
inline constexpr char SCREEN_OBJ_TABLE_TAG[] = "scr list tag";

// Nobody joins the poll session. Despite their names, its ids are rows of the conference table.
inline constexpr qint32 POLL_SESSION_ID = 21;
// The upper half is 21, not 11, so 1376257 cannot coincide with an id that objectId() builds for
// the conference session, although both may occur in one table.
inline constexpr qint32 POLL_OBJ_TABLE_ID = objectId(POLL_SESSION_ID, 1);
inline constexpr char POLL_OBJ_TABLE_NAME[] = "poll list";
inline constexpr char POLL_OBJ_TABLE_TAG[] = "poll list tag";
// Numbers 2 to 4 continue from the poll row, giving 1376258 to 1376260; each kind needs its own
// number to stay a separate row.
inline constexpr qint32 VOTE_OBJ_TABLE_ID = objectId(POLL_SESSION_ID, 2);
inline constexpr qint32 RECORD_OBJ_TABLE_ID = objectId(POLL_SESSION_ID, 3);
inline constexpr qint32 SHAMLIVE_OBJ_TABLE_ID = objectId(POLL_SESSION_ID, 4);

} // namespace mirvala::RCConst_E
