/*
 * Keeps proxies and mediators by name and takes them through registration, replacement and
 * removal. Removed members move to a holding parent until the event loop or clear() deletes them.
 */
#include "meeting/facade/ApplicationFacade.h"

#include "meeting/facade/Notifications.h"

namespace mirvala {

ApplicationFacade& FacadeMember::facade()
{
    return ApplicationFacade::getInstance();
}

ApplicationFacade& ApplicationFacade::getInstance()
{
    // Never destroyed: its members hold sockets and timers, which cannot end after the application object has.
    static auto* instance = new ApplicationFacade;
    return *instance;
}

void ApplicationFacade::startup(QObject* mainFrame)
{
    send(notify::STARTUP, mainFrame);
}

void ApplicationFacade::clear()
{
    // Mediators go first, so their onRemove can still retrieve the proxies.
    for (Members* members : {&m_mediators, &m_proxies}) {
        while (!members->empty())
            remove(*members, members->begin()->first);
    }
    while (!m_removed.children().isEmpty())
        delete m_removed.children().first();
}

FacadeMember* ApplicationFacade::add(Members& members, std::unique_ptr<FacadeMember> member)
{
    FacadeMember* added = member.get();
    // The old holder's onRemove finishes before the new member is stored and its onRegister runs.
    remove(members, added->name());
    members[added->name()] = std::move(member);
    added->onRegister();
    return added;
}

void ApplicationFacade::remove(Members& members, const QString& name)
{
    auto entry = members.extract(name);
    if (!entry)
        return;

    // The extracted entry keeps the key alive, which matters because clear() passes a reference to
    // that very key as the name.
    FacadeMember* member = entry.mapped().release();
    member->setParent(&m_removed);
    stopListening(member);
    member->onRemove();
    member->deleteLater();
}

FacadeMember* ApplicationFacade::find(const Members& members, const QString& name)
{
    const auto entry = members.find(name);
    return entry == members.end() ? nullptr : entry->second.get();
}

} // namespace mirvala
