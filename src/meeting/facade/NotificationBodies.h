// The records that notifications carry, besides the protocol events' own (protocol/RCApeEvent.h).
#pragma once

#include "runtime/Amf.h"
#include "runtime/Clock.h"

#include <QPointer>

namespace mirvala {

struct LinkFailure {
    int nodeID = 0; ///< of the lost link; the next one uses a new id
    QString error;  ///< the name of an event of RCEventType_E
};

struct JoinRefusal {
    int nodeID = 0;
    int error = 0; ///< an RCPduResult_E
};

struct Authorization {
    QString authority; ///< bits of AuthorityValue, in decimal
    int peer = 0;
};

struct PrivateChat {
    int nodeID = 0;
    QString name;
};

struct GiftStatus {
    int nodeID = 0;
    int flowers = 0;
    int eggs = 0;
};

struct VoteSubmission {
    int initiator = 0;
    amf::Array answers; ///< 1 or 0 for each option, or the text of each blank
};

/// A status message for the user.
struct AppInfo {
    static constexpr char APP_EVENT_ERROR[] = "app.event.error";
    static constexpr char APP_EVENT_WARN[] = "app.event.warm";
    static constexpr char APP_EVENT_INFO[] = "app.event.info";
    static constexpr char APP_EVENT_PROMPT[] = "app.event.prompt";

    static constexpr char APP_ACTION_SETTING[] = "app.action.setting";
    static constexpr char APP_ACTION_REENTER[] = "app.action.reenter";
    static constexpr char APP_ACTION_CHECK_MICROPHONE[] = "app.action.check.microphone";
    static constexpr char APP_ACTION_CHECK_CAMERA[] = "app.action.check.camera";
    static constexpr char APP_ACTION_STREAM_NO_EXIST[] = "app.action.stream.no.exist";

    QString code;
    QString info;   ///< the text to show, already translated
    QString action; ///< may be empty
    int param = 0;  ///< the channel of a stream that does not exist
};

/// The wait indicator: its text and size when it is shown, a closing text and how long that stays when it is hidden.
struct LoadingNotice {
    QString text;
    int size = 0;
    int width = 0;
    Millis delay{0};
};

struct ToolChoice {
    static constexpr char PEN[] = "_penTool";
    static constexpr char CLEAR_WHITEBOARD[] = "_whiteboardClearAll";
    static constexpr char CLEAR_DOCUMENT[] = "_docClearAll";

    QString ActiveTool; ///< empty for no tool
    QString tabId;
};

struct DocumentChoice {
    QString pictureType; ///< "SELECTIMAGE", "SELECTCAMERA" or empty
};

struct UploadProgress {
    int tabID = 0;
    double process = 0; ///< percent
    QString type;       ///< the stage of the upload; see RCDocumentEvent
};

/// A video or music tab whose upload has begun.
struct MediaTab {
    int tabID = 0;
    QPointer<QObject> media; ///< the tab's view
    int parentComponet = 0;  ///< as in RCMediaData_T
};

struct MusicPause {
    static constexpr int WITH_CLASS = 0;
    static constexpr int LOCALLY = 1;

    QString other; ///< the tab id of the music that plays on, or "0"
    int type = WITH_CLASS;
};

/// A request to open, close, select or broadcast a stream; each uses the fields that it needs.
struct StreamRequest {
    int initiator = 0;
    int index = 0;
    QString peer;
    QString stream;
    double delay = 0;
};

struct RecordRequest {
    int initiator = 0; ///< the node whose channel records
    QString name;      ///< empty to have one made
    int channel = 0;   ///< only in the live-streaming client
};

/// How far a recorded stream has played.
struct PlayProgress {
    double time = 0;
    double bytesLoaded = 0;
    int channel = 0;
};

enum class RecordDocument { List = 0, Description = 1 };

} // namespace mirvala
