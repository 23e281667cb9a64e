// Platform tests, answered by the device profile, and small rules that the whole client shares.
#pragma once

#include <QRect>
#include <QStringList>

#include <functional>

namespace mirvala::Util {

bool isAirPlatform();
bool isEmbededBrowser();
bool isiOSPlatform();
bool isAndroidPlatform();
bool isMobilePlatform();
bool isPadPlatform();
bool isiPhone5Platform();
bool isiPhone5UpPlatform();
bool isOSLanguageChinese();

/// One line for each capability of the device, for the log.
QString getSystemInfo();

/// Calls a script function of the web page that hosts the client; empty where there is no such page.
using PageBridge = std::function<QString(const QString& function, const QString& argument)>;
QString getBrowserType(const PageBridge& page = {});

/// The first `units` 16-bit units of a text, or fewer where the cut would fall inside a character: in a pair of units,
/// between the two letters of a flag, among the members of a family, before an accent or a skin tone. A shortened text
/// never ends in part of a character, which would show as a box or as another character.
QString leadingUnits(const QString& text, qsizetype units);
QString trimTextLength(const QString& text, int limit = 8);
QRect getResolutionFromIndex(quint32 index);
int genarateNodeID();
/// The 5 of "1234_5" or "1234_5_record"; -1 if the name has no "_".
int getChannelIDFromStreamName(const QString& name);
/// The same path on the document CDN, or else on the document server.
QString redirectDocumentLoadURL(const QString& address);
QStringList removeMicDefault(QStringList names);
/// 1 if the first version is newer, -1 if it is older, 0 if they are equal.
int checkVersion(const QString& first, const QString& second);
/// Shuffles the list in place.
QStringList& randomArray(QStringList& list);

} // namespace mirvala::Util
