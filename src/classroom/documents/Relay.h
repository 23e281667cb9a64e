// Raises another dispatcher's events again, unchanged.
#pragma once

#include "runtime/Events.h"

namespace mirvala {

/// `target` is both a QObject and a Dispatcher, and owns the subscriptions.
template <class Target, class... Bodies>
void relay(Dispatcher& source, Target& target, Topic<Bodies>... topics)
{
    const auto relayOne = [&]<class Body>(Topic<Body> topic) {
        source.listen(topic, &target, [&target, topic](const Body& body) { target.send(topic, body); });
    };
    (relayOne(topics), ...);
}

} // namespace mirvala
