// The phone's media tab, whose player only shows what the class plays.
#pragma once

#include "classroom/media/RCMediaSharing.h"

namespace mirvala {

class RCMediaSharingMobile : public RCMediaSharing {
    Q_OBJECT

protected:
    using RCMediaSharing::RCMediaSharing;

    QString playerSkin() const override { return "Phone/MediaShareMobilePlayerSkin.qml"; }
    /// A drag of the timeline moves this phone's playback and nobody else's.
    void onCreationComplete(VideoPlayer&) override {}
};

} // namespace mirvala
