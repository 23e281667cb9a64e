// Binds the recorded-class panel to the meeting model: descriptions and lists in, replayed class events out.
#pragma once

#include "classroom/recording/RCRecordSeekPoints.h"
#include "classroom/sharing/ViewerMediator.h"
#include "foundation/Log.h"

#include <QPointer>

namespace mirvala {

class MeetingProxy;

class RecordSeekMediator : public ViewerMediator {
public:
    static inline const QString NAME = "RecordSeekMediator";

    RecordSeekMediator(const QString& name, RCRecordSeekPoints* panel);

    RCRecordSeekPoints* panel() const { return m_panel; }

private:
    void loadRecordList();
    void loadPlayedDescription();
    void Release() override;

    MeetingProxy& m_meeting;
    QPointer<RCRecordSeekPoints> m_panel;
    Log m_log{NAME};
};

} // namespace mirvala
