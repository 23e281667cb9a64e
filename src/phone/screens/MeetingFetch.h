// Asks the portal for a class and for its parameters, and fills Config from them and from the entry.
#pragma once

#include "foundation/Log.h"
#include "phone/screens/ClassEntry.h"
#include "runtime/Clock.h"
#include "runtime/Events.h"
#include "runtime/Http.h"

namespace mirvala {

/// A request that fails is repeated after three seconds, for as long as the fetch lives.
class MeetingFetch : public QObject, public Dispatcher {
public:
    static constexpr Topic<> ASKING{"fetch.asking"};
    static constexpr Topic<> UNREACHABLE{"fetch.unreachable"};
    static constexpr Topic<EntryFailure> REFUSED{"fetch.refused"};
    /// Config is ready for joining.
    static constexpr Topic<> READY{"fetch.ready"};

    explicit MeetingFetch(ClassEntry entry) : m_entry(std::move(entry)) {}

    void getMeetingInfo();

private:
    void takeMeetingInfo(const http::Response& response);
    void takeMeetingParam(const http::Response& response);
    void applyEntry() const;
    void retryLater(const QString& reason);

    Log m_log{"MainFrameView"};
    ClassEntry m_entry;
    QUrl m_parameterAddress;
    Timer m_retryTimer{3s, Timer::Once, [this] { getMeetingInfo(); }};
};

} // namespace mirvala
