// How far the server has converted an upload: asked for a presentation, and guessed from the size for any other file.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Events.h"
#include "runtime/Http.h"

namespace mirvala {

class ConversionProgress : public QObject, public Dispatcher {
public:
    /// It reaches 100 only when the server says so.
    static constexpr Topic<int> PERCENT{"conversion.percent"};
    /// Where the server says that the result will be.
    static constexpr Topic<QString> LOCATION{"conversion.location"};

    void simulate(qint64 fileSize);
    /// The key is read for each request, since a view may get its tab late.
    void poll(std::function<QString()> key);
    void stop();

    /// Tells the server to give up a presentation. The request outlives whoever asks.
    static void requestQuit(const QString& key);

private:
    void guess();
    void ask();
    void onReply(const http::Response& response);

    Log m_log{"RCDocSharing"};
    qint64 m_fileSize = 0;
    std::function<QString()> m_key;
    http::Handle m_request;
    double m_shown = 0;
    double m_lastReported = 0;
    Timer m_simulationTimer{2000ms, Timer::Repeating, [this] { guess(); }};
    Timer m_pollTimer{4000ms, Timer::Repeating, [this] { ask(); }};
};

} // namespace mirvala
