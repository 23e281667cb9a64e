// Binds the music panel to the classroom. Playing a piece is the business of that piece's own tab and mediator.
#pragma once

#include "meeting/facade/ApplicationFacade.h"

#include <QPointer>

namespace mirvala {

class RCBackgroundMusic;

class BackgroudMusicMediator : public Mediator {
public:
    static inline const QString NAME = "musicMediator";

    explicit BackgroudMusicMediator(RCBackgroundMusic& panel);

private:
    void onRemove() override;

    QPointer<RCBackgroundMusic> m_panel; ///< the frame may have gone first
};

} // namespace mirvala
