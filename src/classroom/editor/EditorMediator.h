// Binds a shared editor to the class: its whole text travels as a document record of type "html" on every change.
#pragma once

#include "classroom/editor/RCEditor.h"
#include "classroom/sharing/RCIMediator.h"

namespace mirvala {

class MeetingProxy;
struct RowChange;

/// The last text to reach the conference replaces everybody's.
class EditorMediator : public RCIMediator {
public:
    EditorMediator(int tabID, RCEditor& view);

private:
    void Release() override {}

    void shareText();
    void send(const QString& text);
    void sendUnsentText();
    void onDocumentRecord(const RowChange& change);

    RCEditor& m_view;
    MeetingProxy& m_meeting;
    int m_ownNode;
    QString m_history; ///< the last text that was sent or applied
    QString m_lastSent;
    bool m_isUnsent = false; ///< the last text sent went nowhere, since the link was down
};

} // namespace mirvala
