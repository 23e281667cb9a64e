/*
 * Turns either a random creep or the server's replies into one percentage for listeners.
 * simulate() has guess() run every two seconds, poll() has ask() run every four, and onReply()
 * reads the answers. Both ways write m_shown, which halts at 99 until a reply reports 100; then,
 * or when the owner calls stop(), the timers end.
 */
#include "classroom/documents/upload/ConversionProgress.h"

#include "classroom/documents/upload/UploadScript.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QRandomGenerator>

namespace mirvala {
namespace {

constexpr double NEARLY_DONE = 99;
/// The most that one tick of the guess converts.
constexpr double BYTES_PER_TICK = 100'000.0 / 3;

} // namespace

void ConversionProgress::simulate(qint64 fileSize)
{
    // An empty file counts as one byte, as guess() divides by the size.
    m_fileSize = std::max<qint64>(fileSize, 1);
    m_simulationTimer.restart();
}

void ConversionProgress::guess()
{
    // For a file of 1,000,000 bytes a tick adds at most 3.33 percent, so reaching 99 takes at
    // least 30 ticks, or a minute.
    const double step = QRandomGenerator::global()->generateDouble() * BYTES_PER_TICK / double(m_fileSize) * 100;
    m_shown = std::min(m_shown + step, NEARLY_DONE);
    send(PERCENT, int(m_shown));
}

void ConversionProgress::poll(std::function<QString()> key)
{
    m_key = std::move(key);
    m_pollTimer.restart();
}

void ConversionProgress::ask()
{
    if (m_request)
        m_request->cancel();
    m_request = http::post(this, UploadScript::progressAddress(), {{"key", m_key()}},
                           std::bind_front(&ConversionProgress::onReply, this));
}

void ConversionProgress::onReply(const http::Response& response)
{
    if (!response.ok())
        return m_log.info("progressReader_onError, " + response.error);
    const QJsonDocument json = QJsonDocument::fromJson(response.body);
    if (!response.body.contains(R"({"p":)") || !json[u"p"].isDouble())
        return m_log.error("progressReader_onLoad, return value invalid.");

    // The location is passed on even when p is negative, which leaves the percentage as it was.
    send(LOCATION, json[u"l"].toString());
    const double reported = json[u"p"].toDouble() * 100;
    if (reported < 0)
        return;

    // A conversion that seems to stand still is shown creeping on.
    m_shown = reported == std::exchange(m_lastReported, reported) ? m_shown + 1 : std::max(m_shown, reported);
    // Replies of 0.5, 0.5 and 0.4 show 50, 51 and 51, so the bar does not fall back.
    m_shown = reported >= 100 ? 100 : std::min(m_shown, NEARLY_DONE);
    if (reported >= 100)
        stop();
    send(PERCENT, int(m_shown));
}

void ConversionProgress::stop()
{
    m_simulationTimer.stop();
    m_pollTimer.stop();
    if (m_request)
        m_request->cancel();
}

void ConversionProgress::requestQuit(const QString& key)
{
    http::post(QCoreApplication::instance(), UploadScript::progressAddress(), {{"key", key}, {"quit", "true"}},
               [](const http::Response& response) {
                   if (!response.ok())
                       Log("RCDocSharing").error("onCannelUploadProcess, " + response.error);
               });
}

} // namespace mirvala
