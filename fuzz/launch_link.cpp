// A launch link, which a web page, a companion app or a QR code hands over: any text gives a class entry or none, a
// portal it names leads to that portal's own pages and no others, and the link's key never reaches the log's form.
#include "foundation/Config.h"
#include "phone/screens/ClassEntry.h"
#include "support/Input.h"

using namespace mirvala;

namespace {

/// The link with its key's field emptied: what the log's form may hold at most.
QString withKeyCut(const QString& link)
{
    const qsizetype slashes = link.lastIndexOf("//");
    QStringList fields = link.mid(slashes + 2).split(',');
    if (fields.size() > 1)
        fields[1].clear();
    return link.left(slashes + 2) + fields.join(',');
}

void requirePortalPages()
{
    const Config& read = config();
    const QString path = "/qz/meeting/getMeetingJson.do";
    const QUrl page = read.portalUrl(path);
    if (!page.isValid() || page.path() != path || page.hasQuery() || page.hasFragment() ||
        page.port() != read.portalPort.toInt())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    if (size == 0)
        return 0;
    const QString link = QString::fromUtf8(fuzzing::bytesOf(data + 1, size - 1));
    config() = {};
    config().portalIP = "";
    const auto name = data[0] & 1 ? LaunchLink::Name::DecodedOrAsItCame : LaunchLink::Name::Decoded;
    const std::optional<ClassEntry> entry = LaunchLink::apply(link, name);
    if (!entry)
        return 0;
    if (!config().portalIP.isEmpty())
        requirePortalPages();
    const QString key = entry->loginKey.value_or("");
    if (!key.isEmpty() && LaunchLink::withoutKey(link).count(key) > withKeyCut(link).count(key))
        std::abort();
    return 0;
}
