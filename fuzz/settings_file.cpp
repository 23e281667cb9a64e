// A deployment's settings file: any bytes give settings or one clear line of refusal, and the portal and document
// hosts it gives make addresses that lead to those hosts.
#include "foundation/Settings.h"
#include "runtime/Addresses.h"
#include "runtime/Http.h"
#include "support/Input.h"

#include <QTemporaryFile>

using namespace mirvala;

namespace {

void requireAddress(const QString& host, const QString& port)
{
    if (host.isEmpty())
        return;
    const QUrl page = http::address(host, port, "/qz/a.do");
    if (!page.isValid() || page.path() != "/qz/a.do" || page.hasQuery())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    static QTemporaryFile file;
    if (!file.isOpen() && !file.open())
        std::abort();
    file.resize(0);
    file.seek(0);
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.flush();
    Settings loaded;
    try {
        loaded = Settings::load(file.fileName());
    } catch (const std::runtime_error& refusal) {
        if (QByteArray(refusal.what()).contains('\n'))
            std::abort();
        return 0;
    }
    requireAddress(loaded.portalHost, loaded.portalPort);
    requireAddress(loaded.testPortalHost, loaded.testPortalPort);
    requireAddress(loaded.documentHost, QString::number(loaded.documentPort));
    return 0;
}
