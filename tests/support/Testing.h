// What every test includes: GoogleTest with readable Qt values, and waiting that keeps the event loop running.
#pragma once

#include "runtime/Clock.h"
#include "runtime/Events.h"
#include "support/Environment.h"

#include <QDebug>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const QVariant& value, std::ostream* out);
QT_END_NAMESPACE

namespace mirvala::test {

/// Runs the event loop until the condition holds. The limit is real time and only reached when a test fails.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, Millis limit = 30s);
/// Handles what is pending, deferred deletions included; with a span, keeps going for that much real time.
void settle(Millis span = 0ms);

/// While it lives, the leak checker leaves out what this thread allocates: for memory that a library keeps to itself.
class IgnoredLeaks {
public:
    IgnoredLeaks();
    ~IgnoredLeaks();
    IgnoredLeaks(const IgnoredLeaks&) = delete;
    IgnoredLeaks& operator=(const IgnoredLeaks&) = delete;
};

/// "01 ff" as bytes.
inline QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

/// Collects the bodies sent under one topic.
template <class Body>
class Recorder : public QObject, public std::vector<Body> {
public:
    Recorder(Dispatcher& dispatcher, Topic<Body> topic)
    {
        dispatcher.listen(topic, this, [this](const Body& body) { this->push_back(body); });
    }
};

} // namespace mirvala::test

#define ASSERT_EVENTUALLY(...) ASSERT_TRUE(::mirvala::test::waitUntil([&] { return bool(__VA_ARGS__); }))
#define EXPECT_EVENTUALLY(...) EXPECT_TRUE(::mirvala::test::waitUntil([&] { return bool(__VA_ARGS__); }))
