// The base of the mediator that each shared tab has on every node.
#pragma once

#include "classroom/sharing/RCSharingBase.h"
#include "meeting/facade/ApplicationFacade.h"

namespace mirvala {

/// Its name is the tab id in decimal. However it leaves the facade (the tab is deleted, the class ends, or it calls
/// removeSelf()), its subscriptions end, Release() runs once, and the view is discarded.
class RCIMediator : public Mediator {
public:
    static QString nameFor(int tabID) { return QString::number(tabID); }

    int tabID() const { return m_tabID; }
    RCSharingBase* sharingView() const { return m_view; }

protected:
    /// Gives the view its tab id.
    RCIMediator(int tabID, RCSharingBase& view);

    /// Stops whatever the mediator and its view have running. The view still exists.
    virtual void Release() = 0;
    /// For a tab that ends before it was announced, such as a cancelled upload.
    void removeSelf() { facade().removeMediator(name()); }

private:
    void onRemove() final;

    int m_tabID;
    QPointer<RCSharingBase> m_view;
};

} // namespace mirvala
