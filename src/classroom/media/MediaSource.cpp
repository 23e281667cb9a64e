/*
 * Tells plug-in streams from files, and turns a file's name into the one it is stored under and
 * back.
 */
#include "classroom/media/MediaSource.h"

#include "foundation/Base64.h"
#include "runtime/Addresses.h"
#include "runtime/Texts.h"

namespace mirvala {

bool isPluginStream(const QString& url)
{
    const QUrl address(url);
    return address.scheme() == "rtmp" && mayOpen(address, AddressUse::Stream);
}

QString storedMediaName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf('.');
    // The extension is encoded too, then repeated in the clear, so that decoding the part before
    // the last dot restores the whole name.
    return Base64::base64_url_encode(fileName) + (dot < 0 ? QString() : fileName.mid(dot));
}

QString mediaDisplayName(const QString& url, const QString& givenName, int kind)
{
    if (kind == INTERFACE_MUSIC || url.size() <= 1 || isPluginStream(url))
        return onOneLine(givenName);

    // Without a slash both searches give -1, so the segment starts at 0 and is the whole address.
    const QString segment = url.mid(std::max(url.lastIndexOf('/'), url.lastIndexOf('\\')) + 1);
    return onOneLine(Base64::base64_url_decode(segment.left(segment.lastIndexOf('.'))));
}

} // namespace mirvala
