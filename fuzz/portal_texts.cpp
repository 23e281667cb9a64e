// What the portal and the document server answer besides a class's parameters: the version page, a converted
// document's reply and the times the portal writes; and a server's host and port, as a launch link, the settings or
// the media CDN of a class name it. Each is read or refused, an address read is written back the same and makes a web
// address, and a download address is opened only over the web.
#include "classroom/documents/upload/UploadScript.h"
#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "foundation/Util.h"
#include "runtime/Addresses.h"
#include "runtime/Http.h"
#include "support/XmlInput.h"

using namespace mirvala;

namespace {

void readVersions(const uint8_t* data, size_t size)
{
    const auto versions = fuzzing::documentOf(data, size);
    if (!versions)
        return;
    config() = {};
    config().parseVersionConfig(*versions);
    const Config& read = config();
    for (const OptionalText& given : {read.androidAppMustVersion, read.androidAppNewVersion, read.iosAppMustVersion,
                                      read.windowsDesktopMustVersion}) {
        const QString version = given.value_or("");
        // Whether a version is newer than this one cannot depend on the side it stands on.
        if (Util::checkVersion(version, read.publishVersion) > 0 &&
            Util::checkVersion(read.publishVersion, version) > 0)
            std::abort();
    }
    for (const QString& address :
         {read.androidAppDownloadURL, read.iosAppDownloadURL, read.windowsDesktopDownloadURL}) {
        const QUrl url(address);
        if (mayOpen(url) && url.scheme() != "http" && url.scheme() != "https")
            std::abort();
    }
}

void readServer(const QString& text)
{
    const std::optional<HostAndPort> server = HostAndPort::parse(text);
    if (!server)
        return;
    const QString written =
        hostInAddress(server->host) + (server->port ? ':' + QString::number(*server->port) : QString());
    const std::optional<HostAndPort> again = HostAndPort::parse(written);
    if (!again || again->host != server->host || again->port != server->port)
        std::abort();
    const QUrl page = http::address(server->host, server->port ? QString::number(*server->port) : "", "/qz/a.do");
    if (!page.isValid() || page.host().isEmpty() || page.path() != "/qz/a.do")
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    const QByteArray bytes = fuzzing::bytesOf(data, size);
    const QString text = QString::fromUtf8(bytes);
    readVersions(data, size);
    UploadScript::readReply(bytes);
    readServer(text);
    DateUtil::ParseDate(text);
    return 0;
}
