/*
 * Provides waits that keep the event loop running, printers for Qt values in test messages and a
 * scope without leak checks. waitUntil() tries its condition between short calls of settle(),
 * which is what lets servers and sockets on the same thread do their work.
 */
#include "support/Testing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#if defined(__SANITIZE_ADDRESS__)
#define MIRVALA_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRVALA_LEAK_CHECKER 1
#endif
#endif
#ifdef MIRVALA_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

// The printers are found through the namespace of their argument, so they have to be in Qt's,
// which may have a name of its own.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << QDebug::toString(bytes.left(400)).toStdString() << " (" << bytes.size() << " bytes)";
}

void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << QDebug::toString(value).toStdString();
}
QT_END_NAMESPACE

namespace mirvala::test {

bool waitUntil(const std::function<bool()>& condition, Millis limit)
{
    const QDeadlineTimer deadline(limit);
    // The condition comes before the deadline, so it is tried once even with a limit of 0, and
    // again after the last settle().
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        settle(2ms);
    }
    return true;
}

void settle(Millis span)
{
    QEventLoop loop;
    QTimer::singleShot(span, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::processEvents();
    // processEvents() leaves out the deletions asked for with deleteLater(), so they are sent by
    // themselves.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

IgnoredLeaks::IgnoredLeaks()
{
#ifdef MIRVALA_LEAK_CHECKER
    // Counts for the calling thread only, so the object must be destroyed on the thread that made
    // it.
    __lsan_disable();
#endif
}

IgnoredLeaks::~IgnoredLeaks()
{
#ifdef MIRVALA_LEAK_CHECKER
    __lsan_enable();
#endif
}

} // namespace mirvala::test
