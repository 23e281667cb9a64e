// The view events of a document's upload, and of its choice in the Zendry edition's document picker.
#pragma once

#include "meeting/facade/NotificationBodies.h"
#include "runtime/Events.h"

namespace mirvala {

class RCSharingBase;

namespace RCDocumentEvent {
/// Every step of an upload. Its `type` is the name of this event or one of the two kinds below.
inline constexpr Topic<UploadProgress> UPLOAD_PROCESS{"upload.process"};
inline constexpr char SERVER_PROCESSING[] = "server.processing";
inline constexpr char LOAD_PROCESSING[] = "load.processing";

// Only in the Zendry edition.
inline constexpr Topic<> UPLOAD_COMPLETE{"upload.complete"};
inline constexpr Topic<> UPLOAD_ERROR{"upload.error"};
inline constexpr Topic<RCSharingBase*> OPEN_DOCUMENT{"open.document"};
} // namespace RCDocumentEvent

} // namespace mirvala
