#include "foundation/Util.h"

#include "foundation/Config.h"
#include "foundation/Log.h"
#include "runtime/Addresses.h"
#include "runtime/Clock.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Texts.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

namespace mirvala::Util {
namespace {

bool versionNames(const char* platform)
{
    return device().version.contains(platform, Qt::CaseInsensitive);
}

bool screenIs(QSize size)
{
    return device().screen == size || device().screen == size.transposed();
}

QStringList versionParts(QString version)
{
    static const QRegularExpression part(R"([0-9]+|[^.,0-9\s]+)");
    if (version.startsWith('v', Qt::CaseInsensitive))
        version.remove(0, 1);
    QStringList parts;
    for (const QRegularExpressionMatch& match : part.globalMatch(version))
        parts.append(match.captured().toUpper());
    return parts;
}

// Digit runs compare by value, exactly at any length: 010 is 10, and 2.10.7 is newer than 2.010.6.
int compareNumbers(QStringView first, QStringView second)
{
    const auto value = [](QStringView digits) {
        while (digits.size() > 1 && digits.front() == '0')
            digits = digits.mid(1);
        return digits;
    };
    first = value(first);
    second = value(second);
    if (first.size() != second.size())
        return first.size() > second.size() ? 1 : -1;
    return first == second ? 0 : first > second ? 1 : -1;
}

// A number outranks a missing part, and a missing part outranks a word: 1.0.1 > 1.0 > 1.0beta.
int compareVersionParts(const QString& first, const QString& second)
{
    if (first == second)
        return 0;
    const auto rank = [](const QString& part) { return part.isEmpty() ? 1 : part[0] >= '0' && part[0] <= '9' ? 2 : 0; };
    if (rank(first) != rank(second))
        return rank(first) > rank(second) ? 1 : -1;
    if (rank(first) == 2)
        return compareNumbers(first, second);
    return first > second ? 1 : -1;
}

} // namespace

bool isAirPlatform()
{
    return device().playerType == "Desktop";
}

bool isEmbededBrowser()
{
    return device().playerType == "ActiveX" || device().playerType == "PlugIn";
}

bool isiOSPlatform()
{
    return isAirPlatform() && versionNames("IOS");
}

bool isAndroidPlatform()
{
    return isAirPlatform() && versionNames("AND");
}

bool isMobilePlatform()
{
    return device().cpuArchitecture == "ARM" || versionNames("AND");
}

bool isPadPlatform()
{
    return isAirPlatform() && std::hypot(device().screen.width(), device().screen.height()) / device().dpi >= 5.5;
}

bool isiPhone5Platform()
{
    return isiPhone5UpPlatform() && !screenIs({1920, 1080});
}

bool isiPhone5UpPlatform()
{
    return versionNames("IOS") && !screenIs({960, 640}) && !screenIs({480, 320});
}

bool isOSLanguageChinese()
{
    return device().language.startsWith("zh");
}

QString getSystemInfo()
{
    const DeviceProfile& profile = device();
    const std::pair<const char*, amf::Value> capabilities[] = {
        {"avHardwareDisable", false},
        {"hasAccessibility", true},
        {"hasAudio", true},
        {"hasAudioEncoder", true},
        {"hasEmbeddedVideo", true},
        {"hasIME", true},
        {"hasMP3", true},
        {"hasPrinting", !isMobilePlatform()},
        {"hasScreenBroadcast", false},
        {"hasScreenPlayback", false},
        {"hasStreamingAudio", true},
        {"hasStreamingVideo", true},
        {"hasTLS", true},
        {"hasVideoEncoder", true},
        {"isDebugger", false},
        {"isEmbeddedInAcrobat", false},
        {"language", profile.language},
        {"localFileReadDisable", false},
        {"manufacturer", profile.manufacturer},
        {"maxLevelIDC", "5.1"},
        {"os", profile.os},
        {"pixelAspectRatio", 1},
        {"playerType", profile.playerType},
        {"screenColor", "color"},
        {"screenDPI", profile.dpi},
        {"screenResolutionX", profile.screen.width()},
        {"screenResolutionY", profile.screen.height()},
        {"serverString", "profile=" + profile.name},
        {"touchscreenType", isMobilePlatform() ? "finger" : "none"},
        {"version", profile.version},
    };
    QString report;
    for (const auto& [name, value] : capabilities)
        report += QString("\n%1: %2").arg(name, value.toString());
    return report;
}

QString getBrowserType(const PageBridge& page)
{
    try {
        return page ? page("getBrowserType", "") : "";
    } catch (const std::exception& error) {
        Log("Util").debug(error.what());
        return "";
    }
}

QString leadingUnits(const QString& text, qsizetype units)
{
    if (units <= 0)
        return {};
    if (units >= text.size())
        return text;
    const qsizetype withinPair = text[units - 1].isHighSurrogate() && text[units].isLowSurrogate() ? units - 1 : units;
    // Where a cut may fall depends only on what comes before it and on the character just after; the rest of a long
    // text, such as a name of megabytes, is not looked at.
    const qsizetype whole = characterBoundaryBefore(QStringView(text).left(units + 2), units);
    // One character longer than the room, such as a letter under a heap of accents, still gives what fits.
    return text.left(whole > 0 ? whole : withinPair);
}

QString trimTextLength(const QString& text, int limit)
{
    return text.size() > limit ? leadingUnits(text, limit - 1) + "..." : text;
}

QRect getResolutionFromIndex(quint32 index)
{
    static constexpr QSize sizes[] = {{160, 120}, {320, 240}, {640, 480}, {1280, 720}, {1920, 1080}};
    return {{0, 0}, sizes[index < std::size(sizes) ? index : 1]};
}

int genarateNodeID()
{
    return int(Clock::epochMillis() % 1'000'000'000);
}

int getChannelIDFromStreamName(const QString& name)
{
    return name.contains('_') ? toInt32(name.section('_', 1, 1)) : -1;
}

QString redirectDocumentLoadURL(const QString& address)
{
    const Config& state = config();
    const QString server = state.docCDNServerUrl.isEmpty()
                               ? hostInAddress(state.docServerAddr) + ':' + QString::number(state.docServerPort)
                               : state.docCDNServerUrl;
    const qsizetype slashes = address.indexOf("//");
    const qsizetype path = address.indexOf('/', slashes < 0 ? 0 : slashes + 2);
    // A CDN may be written as a whole address, its scheme included.
    const bool hasScheme =
        server.startsWith("http://", Qt::CaseInsensitive) || server.startsWith("https://", Qt::CaseInsensitive);
    return (hasScheme ? server : "http://" + server) + (path < 0 ? "/" : address.mid(path));
}

QStringList removeMicDefault(QStringList names)
{
    names.removeAll("Default");
    return names;
}

int checkVersion(const QString& first, const QString& second)
{
    const QStringList firstParts = versionParts(first);
    const QStringList secondParts = versionParts(second);
    for (qsizetype index = 0; index < std::max(firstParts.size(), secondParts.size()); ++index) {
        if (const int order = compareVersionParts(firstParts.value(index), secondParts.value(index)))
            return order;
    }
    return 0;
}

QStringList& randomArray(QStringList& list)
{
    std::shuffle(list.begin(), list.end(), *QRandomGenerator::global());
    return list;
}

} // namespace mirvala::Util
