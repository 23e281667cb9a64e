// Tells the portal of the class's recordings, and goes on telling it until it has heard.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "runtime/Http.h"

#include <QPointer>

#include <functional>

namespace mirvala {

/// The portal lists a recording only from these reports, so one that it never got would leave the recording out of
/// reach, or without its end, for good. A report that found no portal, or a failing one, goes again later, unless a
/// later report of the same recording, which says all that it said, has been sent meanwhile. The reports outlive the
/// class, and what the portal has not taken is kept on this computer as well: a program that ends first leaves it to
/// the next one that enters a class of the same portal. Each report tells the portal everything that its recording is
/// known by, so one that came through and only lost its answer does no harm.
class RecordReports : public QObject {
public:
    static constexpr int ATTEMPTS = 10;
    static constexpr Millis FIRST_WAIT = 5s;
    static constexpr Millis LONGEST_WAIT = 5min;

    static RecordReports& getInstance();

    /// Reports the recording `stream` to the portal at `address`, signed afresh at each attempt. `answered` follows
    /// the first attempt, while `caller` lives: waiting for the portal holds nothing up.
    void send(const QUrl& address, const http::Form& report, const QString& stream, QObject* caller = nullptr,
              std::function<void()> answered = {});
    /// Sends what an earlier program left for the portal at `address`.
    void sendThoseLeft(const QUrl& address);

private:
    struct Attempt {
        QUrl address;
        http::Form report;
        QString stream;
        int number = 0;
        int generation = 0;
        /// Left on this computer by another program, which may still be sending reports of the same recording.
        bool leftByAnother = false;
    };

    explicit RecordReports(QObject* parent) : QObject(parent) {}

    void post(const Attempt& attempt, QPointer<QObject> caller, std::function<void()> answered);
    void keep(const Attempt& attempt) const;
    void forget(const Attempt& attempt) const;
    static bool isKept(const Attempt& attempt);

    /// How many reports of each recording this program has begun to send.
    QHash<QString, int> m_generations;
    Log m_log{"RCMainFrame"};
};

} // namespace mirvala
