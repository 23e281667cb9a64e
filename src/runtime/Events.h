// The typed, synchronous dispatcher behind notifications, protocol events and view events.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace mirvala {

/// The body of an event that carries nothing.
struct NoBody {};

/// An event's name, declared once together with the type of its body:
/// `inline constexpr Topic<RCChatData_T> CHAT_MESSAGE{"chat.message"};`
template <class Body = NoBody>
struct Topic {
    std::string_view name;
};

/// What a listener may return; one that returns anything else passes.
enum class Reply {
    Pass,
    Consume, ///< no later listener hears the event, and it stops bubbling
    Veto,    ///< the sender is asked not to go ahead
};

/// What the sender learns.
struct Delivery {
    bool consumed = false;
    bool vetoed = false;
};

/// Listeners are called in order of subscription. One that is removed during a delivery is skipped, one that is added
/// waits for the next event, and an exception reaches the sender. A listener may destroy the dispatcher.
class Dispatcher {
public:
    Dispatcher();
    ~Dispatcher();
    Q_DISABLE_COPY_MOVE(Dispatcher)

    /// Calls `handler`, a member function of `owner` or a lambda, with the body or with nothing, until `owner` dies.
    /// Subscribing the same member function, or the same lambda expression, twice is subscribing once.
    template <class Body, class Owner, class Handler>
    void listen(Topic<Body> topic, Owner* owner, Handler handler)
    {
        HandlerId id{&typeid(Handler), {}};
        if constexpr (std::is_member_function_pointer_v<Handler> || std::is_pointer_v<Handler>)
            id.address = QByteArray(reinterpret_cast<const char*>(&handler), sizeof handler);

        add({topic.name, &typeid(Body)}, owner, std::move(id), [owner, handler](const void* data) mutable {
            const Body& body = *static_cast<const Body*>(data);
            if constexpr (!std::is_member_function_pointer_v<Handler>)
                return callWithOrWithout(body, handler);
            else
                return callWithOrWithout(body, handler, owner);
        });
    }

    /// Ends the subscriptions of `owner` to one topic.
    template <class Body>
    void unlisten(Topic<Body> topic, const QObject* owner)
    {
        remove({topic.name, &typeid(Body)}, owner);
    }

    /// Ends all subscriptions of `owner`.
    void unlisten(const QObject* owner);
    void unlistenAll();

    template <class Body>
    Delivery send(Topic<Body> topic, const std::type_identity_t<Body>& body)
    {
        return deliver({topic.name, &typeid(Body)}, &body);
    }

    Delivery send(Topic<> topic) { return send(topic, {}); }

    template <class Body>
    bool hasListener(Topic<Body> topic) const
    {
        return isHeard({topic.name, &typeid(Body)});
    }

private:
    struct Key {
        std::string_view name;
        const std::type_info* body;
    };
    struct HandlerId {
        const std::type_info* type;
        QByteArray address;
    };
    struct Listener;
    struct Table;

    template <class Body, class Handler, class... Owner>
    static Reply callWithOrWithout(const Body& body, Handler& handler, Owner*... owner)
    {
        if constexpr (std::is_invocable_v<Handler&, Owner*..., const Body&>)
            return call(handler, owner..., body);
        else
            return call(handler, owner...);
    }

    template <class Handler, class... Arguments>
    static Reply call(Handler& handler, const Arguments&... arguments)
    {
        if constexpr (std::is_same_v<std::invoke_result_t<Handler&, const Arguments&...>, Reply>) {
            return std::invoke(handler, arguments...);
        } else {
            std::invoke(handler, arguments...);
            return Reply::Pass;
        }
    }

    void add(Key key, QObject* owner, HandlerId id, std::function<Reply(const void*)> function);
    void remove(Key key, const QObject* owner);
    Delivery deliver(Key key, const void* body);
    bool isHeard(Key key) const;

    std::unique_ptr<Table> m_table;
};

/// Ends every subscription of `owner` on every dispatcher: the first half of "detach at once, delete later".
void stopListening(QObject* owner);

} // namespace mirvala
