/*
 * Delivers events by name and body type to listeners tied to an owning QObject. Each listener
 * watches its owner and the owner's token, a child object shared by all its subscriptions, and
 * counts as alive only while both pointers hold. Ending a subscription clears the pointer and
 * leaves the entry in the table; add() sweeps out dead entries under the name it is given.
 */
#include "runtime/Events.h"

#include <QPointer>

#include <algorithm>
#include <map>
#include <vector>

namespace mirvala {
namespace {

// All subscriptions of an owner hang on one child object, which dies with the owner or in stopListening().
const QString TOKEN_NAME = QStringLiteral("mirvala.subscriptions");

QObject* findToken(const QObject* owner)
{
    // Direct children only, or the token of a child that listens too could be taken for this
    // owner's.
    return owner->findChild<QObject*>(TOKEN_NAME, Qt::FindDirectChildrenOnly);
}

QObject* tokenOf(QObject* owner)
{
    QObject* token = findToken(owner);
    if (!token) {
        token = new QObject(owner);
        token->setObjectName(TOKEN_NAME);
    }
    return token;
}

} // namespace

struct Dispatcher::Listener {
    const std::type_info* body;
    QPointer<QObject> owner;
    QPointer<QObject> token;
    HandlerId id;
    std::function<Reply(const void*)> function;

    bool isAlive() const { return owner && token; }
    // Compares the types themselves, not the addresses of their type_info, which may differ
    // between libraries.
    bool hears(Key key) const { return isAlive() && *body == *key.body; }
    void end() { token.clear(); }
};

// The transparent comparison lets find() take key.name without building a std::string.
struct Dispatcher::Table : std::map<std::string, std::vector<std::shared_ptr<Listener>>, std::less<>> {};

Dispatcher::Dispatcher() : m_table(std::make_unique<Table>()) {}

Dispatcher::~Dispatcher()
{
    unlistenAll();
}

void Dispatcher::add(Key key, QObject* owner, HandlerId id, std::function<Reply(const void*)> function)
{
    auto& listeners = (*m_table)[std::string(key.name)];
    std::erase_if(listeners, [](const auto& listener) { return !listener->isAlive(); });
    // Subscribing the same handler again changes nothing: the first entry keeps its place and
    // function. An ended one no longer hears, so it can be added anew.
    const bool known = std::ranges::any_of(listeners, [&](const auto& listener) {
        return listener->hears(key) && listener->owner == owner && *listener->id.type == *id.type &&
               listener->id.address == id.address;
    });
    if (!known)
        listeners.push_back(
            std::make_shared<Listener>(Listener{key.body, owner, tokenOf(owner), std::move(id), std::move(function)}));
}

void Dispatcher::remove(Key key, const QObject* owner)
{
    const auto entry = m_table->find(key.name);
    if (entry == m_table->end())
        return;
    for (const auto& listener : entry->second) {
        if (listener->hears(key) && listener->owner == owner)
            listener->end();
    }
}

void Dispatcher::unlisten(const QObject* owner)
{
    for (const auto& [name, listeners] : *m_table) {
        for (const auto& listener : listeners) {
            if (listener->owner == owner)
                listener->end();
        }
    }
}

void Dispatcher::unlistenAll()
{
    for (const auto& [name, listeners] : *m_table) {
        // Clearing the table alone would not do: a delivery under way holds its own copy of the
        // list and would go on calling these.
        for (const auto& listener : listeners)
            listener->end();
    }
    m_table->clear();
}

Delivery Dispatcher::deliver(Key key, const void* body)
{
    const auto entry = m_table->find(key.name);
    if (entry == m_table->end())
        return {};

    // A copy: listeners may change the table or destroy it.
    const auto listeners = entry->second;
    Delivery delivery;
    for (const auto& listener : listeners) {
        // Asked just before each call, since an earlier listener may have ended this one or
        // deleted its owner.
        if (!listener->hears(key))
            continue;
        const Reply reply = listener->function(body);
        // A veto is only noted and the rest are still called; Consume ends the round and keeps
        // vetoes already given.
        delivery.vetoed |= reply == Reply::Veto;
        if (reply == Reply::Consume) {
            delivery.consumed = true;
            break;
        }
    }
    return delivery;
}

bool Dispatcher::isHeard(Key key) const
{
    const auto entry = m_table->find(key.name);
    return entry != m_table->end() &&
           std::ranges::any_of(entry->second, [&](const auto& listener) { return listener->hears(key); });
}

void stopListening(QObject* owner)
{
    // Ends the owner's subscriptions on every dispatcher at once. Without a token this deletes
    // null, which does nothing; a later add() makes a new token, and the old entries stay dead.
    delete findToken(owner);
}

} // namespace mirvala
