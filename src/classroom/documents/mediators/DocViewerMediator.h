// What the three viewer mediators of a document tab have in common: their record, and the way to send it.
#pragma once

#include "classroom/sharing/ViewerMediator.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"

namespace mirvala {

class ClassRequests;

/// The types of a document's record.
namespace DocType {
inline constexpr char DOC_TYPE_SWF[] = "swf";
inline constexpr char DOC_TYPE_PPTFLASH[] = "pptflash"; ///< and every type that contains it
inline constexpr char DOC_TYPE_GIF[] = "gif";
inline constexpr char DOC_TYPE_NONE[] = "none";       ///< the conversion gave nothing to show
inline constexpr char DOC_TYPE_PDF2SWF[] = "pdf2swf"; ///< and every type that is not listed here
inline constexpr char DOC_TYPE_HTML[] = "html";       ///< the shared editor's, in the same table
} // namespace DocType

/// The tab's mediator registers it and removes it.
class DocViewerMediator : public ViewerMediator {
public:
    /// Sends `docData` as this node's. `action` is one of RCDocSharingApe's.
    void sendRecord(const QString& action, bool pageChanged);

    /// Whether a record that this node sent has yet to come back from the server. The server hands every record back
    /// to its writer in the order in which it hands it to everybody, so another's record that comes before it was
    /// stored before it: the class ends with this node's, and this node must not follow the other.
    bool ownRecordInFlight() const;
    void ownRecordReturned();

protected:
    /// Its name is `preName` followed by the tab id.
    DocViewerMediator(const QString& preName, int tabID, const QString& type, const QString& logName);

    static ClassRequests& requests();

    Log m_log;

private:
    int m_recordsInFlight = 0;
    qint32 m_inFlightNode = 0;
    Millis m_lastSentAt{};
};

} // namespace mirvala
