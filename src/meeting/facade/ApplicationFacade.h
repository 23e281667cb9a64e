// The classroom's one notification bus, and the owner of its proxies, mediators and commands.
#pragma once

#include "runtime/Events.h"

#include <QString>

#include <memory>
#include <unordered_map>

namespace mirvala {

class ApplicationFacade;

/// What the facade keeps by name. Removing a member ends all its subscriptions, on every dispatcher, at once; the
/// object itself goes when control returns to the event loop, so a member may remove itself from its own handler.
class FacadeMember : public QObject {
public:
    const QString& name() const { return m_name; }

protected:
    explicit FacadeMember(QString name) : m_name(std::move(name)) {}

    static ApplicationFacade& facade();

    /// Runs once the member can be found under its name.
    virtual void onRegister() {}
    /// Runs when it no longer can: the place to stop timers and requests.
    virtual void onRemove() {}

private:
    friend class ApplicationFacade;
    QString m_name;
};

/// A piece of the model. A proxy that exists once declares `static inline const QString NAME`.
class Proxy : public FacadeMember {
protected:
    using FacadeMember::FacadeMember;
};

/// Binds a view to the model: `facade().listen(notify::CHAT_MESSAGE, this, &ChatMediator::showIfVisible)`.
class Mediator : public FacadeMember {
protected:
    using FacadeMember::FacadeMember;
};

class ApplicationFacade : public Dispatcher {
public:
    static ApplicationFacade& getInstance();

    /// Runs `command` on every notification of that name, in place of the command that was mapped before. The start-up
    /// command builds views' mediators, so the layer that knows them maps it to notify::STARTUP.
    template <class Body>
    void registerCommand(Topic<Body> topic, std::type_identity_t<std::function<void(const Body&)>> command)
    {
        unlisten(topic, &m_commands);
        listen(topic, &m_commands, std::move(command));
    }

    /// Sends notify::STARTUP.
    void startup(QObject* mainFrame);

    /// Takes the proxy in, in place of any other of its name, and returns it.
    template <std::derived_from<Proxy> P>
    P* registerProxy(std::unique_ptr<P> proxy)
    {
        return static_cast<P*>(add(m_proxies, std::move(proxy)));
    }

    /// Null when there is no such proxy.
    template <std::derived_from<Proxy> P>
    P* retrieveProxy(const QString& name = P::NAME) const
    {
        return dynamic_cast<P*>(find(m_proxies, name));
    }

    void removeProxy(const QString& name) { remove(m_proxies, name); }

    /// Takes the mediator in, in place of any other of its name, and returns it.
    template <std::derived_from<Mediator> M>
    M* registerMediator(std::unique_ptr<M> mediator)
    {
        return static_cast<M*>(add(m_mediators, std::move(mediator)));
    }

    /// Null when the name is free or belongs to a mediator of another class.
    template <std::derived_from<Mediator> M = Mediator>
    M* retrieveMediator(const QString& name) const
    {
        return dynamic_cast<M*>(find(m_mediators, name));
    }

    bool hasMediator(const QString& name) const { return m_mediators.contains(name); }
    void removeMediator(const QString& name) { remove(m_mediators, name); }

    /// Removes every member and deletes it at once, with those removed earlier. For the end of the process or of a
    /// test, while the application object still lives; never from inside a handler.
    void clear();

private:
    using Members = std::unordered_map<QString, std::unique_ptr<FacadeMember>>;

    ApplicationFacade() = default;

    FacadeMember* add(Members& members, std::unique_ptr<FacadeMember> member);
    void remove(Members& members, const QString& name);
    static FacadeMember* find(const Members& members, const QString& name);

    Members m_proxies;
    Members m_mediators;
    QObject m_commands; // owns the commands' subscriptions
    QObject m_removed;  // parent of the members that await deletion
};

} // namespace mirvala
