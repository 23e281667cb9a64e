// What the presentation mediator asks of each of its three players.
#pragma once

#include "classroom/documents/RCDocSharingEvent.h"
#include "runtime/Numbers.h"

class QQuickItem;

namespace mirvala {

/// A player is loaded once and raises RCDocSharingEvents. Until PLAYER_AVAILABLE it does nothing and has no pages.
class IRCSwfPlayer : public QObject, public Dispatcher {
public:
    virtual void iLoad(const QString& url) = 0;
    virtual void iRelease() = 0;

    virtual void iNextStep() = 0;
    /// Back by a whole slide.
    virtual void iPreviousPage() = 0;
    /// Counts from 0.
    virtual void iGotoPage(int index) = 0;

    /// The position, in the player's own form.
    virtual OptionalText iGetTimeStamp() const = 0;
    /// A text of another form is ignored.
    virtual void iSyncTimeStamp(const OptionalText& timestamp) = 0;

    /// The item to show, which stays the player's.
    virtual QQuickItem* iGetPlayer() = 0;
    virtual int iGetNumPages() const = 0;
    /// Blocks clicks on the slides.
    virtual void iDisablePage(bool /*block*/) {}
};

} // namespace mirvala
