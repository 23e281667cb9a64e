// The first mediator of a class: draws the node id and turns the decision to connect into the connect request.
#pragma once

#include "foundation/Log.h"
#include "meeting/facade/ApplicationFacade.h"

namespace mirvala {

class RCMainFrameBase;

class AppMediator : public Mediator {
public:
    static inline const QString NAME = "AppMediator";

    /// Registers the frame's own mediator, which registers those of its parts.
    explicit AppMediator(RCMainFrameBase& frame);

private:
    void connectToConference();

    Log m_log{NAME};
};

} // namespace mirvala
