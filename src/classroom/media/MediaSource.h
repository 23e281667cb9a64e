// Where a shared medium comes from, and the name that it is shown under.
#pragma once

#include <QString>

namespace mirvala {

/// The values of a media record's `parentComponet`.
enum MediaKind { UPLOAD_VIDEO = 0, UPLOAD_MUSIC = 1, UPLOAD_SPEED_VIDEO = 2, INTERFACE_MUSIC = 3 };

inline bool isMusicKind(int kind)
{
    return kind == UPLOAD_MUSIC || kind == INTERFACE_MUSIC;
}

/// Whether the address is that of a stream which the sharer's plug-in publishes.
bool isPluginStream(const QString& url);

/// The name under which the document server is asked to keep a file: "a.mp3" becomes "AAVhLm1wMw,,.mp3".
QString storedMediaName(const QString& fileName);

/// Prepared music and streams come with a name; that of an upload is read back from its address. Either is on one line.
QString mediaDisplayName(const QString& url, const QString& givenName, int kind);

} // namespace mirvala
