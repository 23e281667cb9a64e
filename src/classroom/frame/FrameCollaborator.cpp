/*
 * Carries the bookkeeping that collaborators share: a delayed call that comes due after detaching
 * finds the flag set and skips its action, so it cannot touch a frame being dismantled.
 */
#include "classroom/frame/FrameCollaborator.h"

namespace mirvala {

FrameCollaborator::FrameCollaborator(RCMainFrameBase& frame) : m_frame(frame) {}

void FrameCollaborator::detach()
{
    m_isDetached = true;
    stopListening(this);
}

void FrameCollaborator::later(Millis delay, std::function<void()> action)
{
    callLater(this, delay, [this, action = std::move(action)] {
        if (!m_isDetached)
            action();
    });
}

void FrameCollaborator::updateOwnRole(int role)
{
    if (RCConferenceApe* conference = m_meeting.conference_ape())
        conference->update_role(role);
}

} // namespace mirvala
