// Fetches one XML document about the class's recordings, trying again when that fails.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Http.h"
#include "runtime/Xml.h"

namespace mirvala {

/// Calls back once, unless it is destroyed first. A reply that is no XML, or a web page, counts as a failed attempt.
class RCXMLConfigLoader : public QObject {
public:
    using Loaded = std::function<void(const XmlElement&)>;
    using Failed = std::function<void()>;

    static constexpr Millis ATTEMPT_DELAY = 1000ms;
    static constexpr int MAX_ATTEMPTS = 6;

    RCXMLConfigLoader(QString url, Loaded onLoaded, Failed onError);

    /// Every attempt, the first too, waits ATTEMPT_DELAY.
    void load();

private:
    void request();
    void take(const http::Response& response);

    QString m_url;
    Loaded m_onLoaded;
    Failed m_onError;
    Timer m_attemptTimer{ATTEMPT_DELAY, Timer::Once, [this] { request(); }};
    http::Handle m_request;
    int m_failures = 0;
    Log m_log{"RCXMLConfigLoader"};
};

} // namespace mirvala
