// The spine of a classroom: puts its mediators together, and takes all of them down at logout.
#pragma once

#include "foundation/Log.h"
#include "meeting/facade/ApplicationFacade.h"

#include <vector>

namespace mirvala {

class FrameCollaborator;
class RCMainFrameBase;
class ServerSelection;

/// What happens between login and logout is the business of its collaborators; docs/classroom.md lists them.
class MainFrameMediator : public Mediator {
public:
    static inline const QString NAME = "MainFrameMediator";

    explicit MainFrameMediator(RCMainFrameBase& frame);
    ~MainFrameMediator() override;

private:
    void registerPartMediators();
    void prepareLogout();
    void onRemove() override;

    template <class Collaborator, class... Arguments>
    Collaborator& employ(Arguments&... arguments);
    template <class PartMediator, class... Arguments>
    void mediate(Arguments&&... arguments);

    RCMainFrameBase& m_frame;
    std::vector<std::unique_ptr<FrameCollaborator>> m_collaborators;
    ServerSelection* m_servers;
    QStringList m_partMediators;
    Log m_log{NAME};
};

} // namespace mirvala
