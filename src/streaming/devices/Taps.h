// Hands what a device's thread produces to listeners that come and go on another thread.
#pragma once

#include <QtGlobal>

#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace mirvala {

/// Keeps a listener attached. Once it is dropped, the listener is not running and never runs again.
using Tap = std::shared_ptr<void>;

template <typename Item>
class Taps {
public:
    using Listener = std::function<void(const Item&)>;

    /// `onUse` is told when the first listener comes and when the last one has gone.
    explicit Taps(std::function<void(bool used)> onUse = [](bool) {}) { m_state->onUse = std::move(onUse); }
    Q_DISABLE_COPY_MOVE(Taps)

    Tap add(Listener listener)
    {
        std::unique_lock lock(m_state->mutex);
        const auto entry = m_state->listeners.insert(m_state->listeners.end(), std::move(listener));
        const bool first = m_state->listeners.size() == 1;
        lock.unlock();
        if (first)
            m_state->onUse(true);

        return Tap(&*entry, [weak = std::weak_ptr(m_state), entry](void*) {
            if (const auto state = weak.lock())
                state->remove(entry);
        });
    }

    void deliver(const Item& item) const
    {
        const std::lock_guard lock(m_state->mutex);
        for (const Listener& listener : m_state->listeners)
            listener(item);
    }

private:
    struct State {
        void remove(typename std::list<Listener>::iterator entry)
        {
            std::unique_lock lock(mutex);
            listeners.erase(entry);
            const bool last = listeners.empty();
            lock.unlock();
            if (last)
                onUse(false);
        }

        std::mutex mutex;
        std::list<Listener> listeners;
        std::function<void(bool)> onUse;
    };

    const std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace mirvala
