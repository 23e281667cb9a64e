// The events of document views and presentation players.
#pragma once

#include "meeting/facade/NotificationBodies.h"
#include "runtime/Events.h"

namespace mirvala {

/// What the document server has made of an upload.
struct ConvertedDocument {
    QString location;
    QString fileType;
    QString fileName;
    int pageNum = 0;
};

struct LoadProgress {
    qint64 bytesLoaded = 0;
    qint64 bytesTotal = 0; ///< negative while it is not known
};

namespace RCDocSharingEvent {

inline constexpr Topic<LoadProgress> PROGRESS{"onLoadingProgress"};
/// Carries the reason, for the log.
inline constexpr Topic<QString> IO_ERROR{"document.io.error"};

// Presentations. Slides count from 0, but a view's PAGE_CHANGED carries its page, from 1.
inline constexpr Topic<int> GOTO_PAGE{"document.goto.page"};
inline constexpr Topic<int> PAGE_CHANGED{"document.page.changed"};
inline constexpr Topic<> STEP_CHANGED{"documnet.step.changed"};
inline constexpr Topic<> PLAYER_AVAILABLE{"document.player.available"};
inline constexpr Topic<> VELMORA6_LOAD_ERROR{"velmora6.load.error"};
inline constexpr Topic<> VELMORA5_LOAD_ERROR{"velmora5.load.error"};
/// The file has come, but this client cannot show it. Carries the reason, for the log.
inline constexpr Topic<QString> CONTENT_ERROR{"document.content.error"};

inline constexpr Topic<ConvertedDocument> LOAD_DOCUMENT{"load.documnet"};

// A document begins and ends loading while a recording plays, which has to wait for it.
inline constexpr Topic<LoadingNotice> OPEN_UPLOADING{"documnet.open.loading"};
inline constexpr Topic<> OPEN_UPLOADED{"documnet.open.loaded"};

} // namespace RCDocSharingEvent
} // namespace mirvala
