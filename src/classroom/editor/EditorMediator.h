// Binds a shared editor to the class: its whole text travels as a document record of type "html" on every change.
#pragma once

#include "classroom/editor/RCEditor.h"
#include "classroom/sharing/RCIMediator.h"

#include <optional>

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
    std::optional<QString> m_classText; ///< the latest text that has come from the class
    bool m_awaitsClassText = false;     ///< joined again, with a text that has not come back and waits for the class's
    bool m_isClassTextOutrun = false; ///< the class's latest text is one of ours that a later one of ours had replaced
};

} // namespace mirvala
