// The base of the objects among which MainFrameMediator shares out its work.
#pragma once

#include "classroom/frame/RCMainFrameBase.h"
#include "meeting/proxies/MeetingProxy.h"

namespace mirvala {

class FrameCollaborator : public QObject {
public:
    /// Ends its subscriptions and delayed calls at once; the object goes later, with the mediator.
    virtual void detach();

protected:
    explicit FrameCollaborator(RCMainFrameBase& frame);

    void later(Millis delay, std::function<void()> action);

    /// Has a notification call one of the frame's operations, with its body if the operation takes it.
    template <class Body, class Operation>
    void tellFrame(Topic<Body> notification, Operation operation)
    {
        m_facade.listen(notification, this, [this, operation]([[maybe_unused]] const Body& body) {
            if constexpr (std::is_invocable_v<Operation, RCMainFrameBase&, const Body&>)
                (m_frame.*operation)(body);
            else
                (m_frame.*operation)();
        });
    }

    /// Passes one of the frame's events on as a notification, and a veto of the notification back to the view.
    template <class Body>
    void forward(Topic<Body> event, Topic<Body> notification)
    {
        m_frame.listen(event, this, [this, notification](const Body& body) {
            return m_facade.send(notification, body).vetoed ? Reply::Veto : Reply::Pass;
        });
    }

    int ownNode() const { return m_meeting.conference().node_id(); }
    /// Changes this node's roster record; nothing happens before the first join.
    void updateOwnRole(int role);

    RCMainFrameBase& m_frame;
    ApplicationFacade& m_facade = ApplicationFacade::getInstance();
    MeetingProxy& m_meeting = *m_facade.retrieveProxy<MeetingProxy>();
    Log m_log{"MainFrameMediator"};

private:
    bool m_isDetached = false;
};

} // namespace mirvala
