#include "classroom/sharing/RCIMediator.h"

#include "meeting/facade/Notifications.h"

namespace mirvala {

RCIMediator::RCIMediator(int tabID, RCSharingBase& view) : Mediator(nameFor(tabID)), m_tabID(tabID), m_view(&view)
{
    view.setTabID(tabID);
    facade().listen(notify::RELEASE_MEETING_RESOURCE, this, &RCIMediator::removeSelf);
}

void RCIMediator::onRemove()
{
    // Without its view, which goes with the frame, there is nothing left to release.
    if (!m_view)
        return;
    Release();
    m_view->discard();
}

} // namespace mirvala
