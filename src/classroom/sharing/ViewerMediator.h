// The base of the mediators through which a document tab drives its viewer, and of those of the record player.
#pragma once

#include "meeting/facade/ApplicationFacade.h"
#include "meeting/values/RCShareDataPack.h"

namespace mirvala {

class ViewerMediator : public Mediator {
public:
    /// The viewer's own record, which it fills and sends.
    RCDocData_T docData;

    /// Applies a document message; `kind` is one of RCDocSharingApe's actions.
    virtual void onMessage(const QString& /*kind*/, const RCDocData_T& /*record*/) {}
    /// True when the user may not drive the document.
    virtual void disable(bool /*off*/) {}
    /// Returns the viewer to the sharer's position.
    virtual void syncWithHost() {}
    /// Sends what a new recording needs.
    virtual void initRecordData() {}
    // Send the present state, as a page change and without one.
    virtual void syncCurrentPage() {}
    virtual void syncToAll() {}

protected:
    using Mediator::Mediator;

    /// Runs when the mediator is removed from the facade.
    virtual void Release() {}

private:
    void onRemove() final { Release(); }
};

} // namespace mirvala
