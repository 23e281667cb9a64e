// Binds the record playback bar to the recorded streams, the record player and the replay as live.
#pragma once

#include "classroom/recording/RCRecordProcessHslider.h"
#include "classroom/sharing/ViewerMediator.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"

#include <QPointer>

namespace mirvala {

class MeetingProxy;

class RecordProcessHsliderMediator : public ViewerMediator {
public:
    static inline const QString NAME = "RecordProcessHsliderMediator";
    /// A replay as live ends this long after its reset or its end, once the host's stream has been closed.
    static constexpr Millis END_DELAY = 500ms;

    RecordProcessHsliderMediator(const QString& name, RCRecordProcessHslider* bar);

private:
    void followBar();
    void endShamLiveSoon();
    void Release() override;

    MeetingProxy& m_meeting;
    QPointer<RCRecordProcessHslider> m_bar;
    Log m_log{NAME};
};

} // namespace mirvala
