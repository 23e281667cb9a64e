/*
 * Filters Qt's messages: those matching the noise pattern vanish, the rest go to stderr, and
 * warnings and critical messages also reach the one stored callback.
 */
#include "support/Warnings.h"

#include <QRegularExpression>

#include <cstdio>

namespace mirvala::test {
namespace {

std::function<void(const QString&)> reportWarning;

bool isNoise(const QString& message)
{
    static const QRegularExpression noise(
        "This plugin does not support|PulseAudio|Stream error: (Entity "
        "killed|Connection terminated|Bad state|No such entity)|pa_context|pa_stream_peek|GStreamer|gstreamer|"
        "OpenGL|QRhi|Vulkan|GLX|EGL|Sandboxing disabled|populateFamilyAliases|"
        "^QWebEngine\\w+ is neither a QObject|No suitable graphics backend");
    return noise.match(message).hasMatch();
}

void handleMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (isNoise(message))
        return;
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    if (type == QtWarningMsg || type == QtCriticalMsg)
        reportWarning(message);
}

} // namespace

void watchWarnings(std::function<void(const QString&)> report)
{
    // Stored before the handler goes in, because the handler calls it without a check and an empty
    // std::function throws.
    reportWarning = std::move(report);
    qInstallMessageHandler(handleMessage);
}

} // namespace mirvala::test
