#include "foundation/Settings.h"

#include "runtime/Addresses.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <stdexcept>
#include <variant>

namespace mirvala {
namespace {

/// A deployment's settings are a few lines; anything much larger is not them.
constexpr qint64 LARGEST_SETTINGS = 1 << 20;

using Field = std::variant<QString Settings::*, QStringList Settings::*, int Settings::*, bool Settings::*>;

const QHash<QString, Field> FIELDS{
    {"portal/host", &Settings::portalHost},
    {"portal/port", &Settings::portalPort},
    {"portal/siteDomain", &Settings::siteDomain},
    {"portal/testDomains", &Settings::testDomains},
    {"portal/testHost", &Settings::testPortalHost},
    {"portal/testPort", &Settings::testPortalPort},
    {"portal/classPictures", &Settings::classPictures},
    {"servers/conferenceHost", &Settings::conferenceHost},
    {"servers/recordHost", &Settings::recordHost},
    {"servers/documentHost", &Settings::documentHost},
    {"servers/documentPort", &Settings::documentPort},
    {"servers/rtmfpServer", &Settings::rtmfpServer},
    {"plugins/mediaPort", &Settings::mediaPluginPort},
    {"plugins/capturePort", &Settings::capturePluginPort},
    {"plugins/recordPort", &Settings::recordPluginPort},
    {"plugins/rfbPort", &Settings::rfbPort},
    {"links/website", &Settings::website},
    {"links/microblog", &Settings::microblog},
    {"links/helpSite", &Settings::helpSite},
    {"links/speakerHelp", &Settings::speakerHelp},
    {"links/pluginDownload", &Settings::pluginDownload},
    {"links/browserPluginDownload", &Settings::browserPluginDownload},
    {"links/desktopDownload", &Settings::desktopDownload},
    {"links/iosDownload", &Settings::iosDownload},
    {"links/androidDownload", &Settings::androidDownload},
    {"links/companionReturn", &Settings::companionReturn},
    {"links/feedbackMail", &Settings::feedbackMail},
    {"links/helpMail", &Settings::helpMail},
    {"links/messenger", &Settings::messenger},
    {"links/messengerSite", &Settings::messengerSite},
    {"links/kestrinReservation", &Settings::kestrinReservation},
    {"secrets/signingSecret", &Settings::signingSecret},
    {"secrets/vncPassword", &Settings::vncPassword},
    {"edition/kestrin", &Settings::kestrin},
};

bool assign(QString& field, const QString& text)
{
    field = text;
    return true;
}

bool assign(QStringList& field, const QString& text)
{
    field = text.split(QRegularExpression("[,\\s]+"), Qt::SkipEmptyParts);
    return true;
}

bool assign(int& field, const QString& text)
{
    bool isNumber = false;
    field = text.toInt(&isNumber);
    return isNumber;
}

bool assign(bool& field, const QString& text)
{
    field = text == "true";
    return field || text == "false";
}

} // namespace

// Read by hand because QSettings gives commas, quotes, semicolons and backslashes a meaning, and secrets hold those.
Settings Settings::load(const QString& path)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString("cannot read %1: %2").arg(path, source.errorString()).toStdString());
    // A pipe, through which secrets may come, has nothing to read until its writer writes, and a device never ends:
    // read up to the end, and no further than settings can reach.
    QByteArray content;
    while (content.size() <= LARGEST_SETTINGS) {
        const QByteArray piece = source.read(LARGEST_SETTINGS + 1 - content.size());
        if (piece.isEmpty())
            break;
        content += piece;
    }
    // A read that fails also ends with nothing more to read: what came before it is not the deployment's settings.
    if (source.error() != QFileDevice::NoError)
        throw std::runtime_error(QString("cannot read %1: %2").arg(path, source.errorString()).toStdString());
    if (content.size() > LARGEST_SETTINGS)
        throw std::runtime_error(QString("%1: too large to be settings").arg(path).toStdString());
    QBuffer file(&content);
    file.open(QIODevice::ReadOnly);

    Settings loaded;
    QString section;
    for (int number = 1; !file.atEnd(); ++number) {
        const auto fail = [&](const QString& reason) {
            throw std::runtime_error(QString("%1:%2: %3").arg(path, QString::number(number), reason).toStdString());
        };
        const QString line = QString::fromUtf8(file.readLine()).remove(QChar::ByteOrderMark).trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        if (!line.contains('='))
            fail("expected key = value");
        const QString key = section + '/' + line.section('=', 0, 0).trimmed();
        if (!FIELDS.contains(key))
            fail("unknown setting " + key);
        const QString value = line.section('=', 1).trimmed();
        // Digits only: Qt's reading of a number stops at a null character, and takes a sign, which an address's
        // port may not hold.
        static const QRegularExpression digits(R"(\A[0-9]{1,5}\z)");
        const bool isBadPort =
            key.endsWith("port", Qt::CaseInsensitive) && (!digits.match(value).hasMatch() || value.toUShort() == 0);
        // A host is a bare name or address: quoted, with a scheme or with a port it would only fail as unreachable.
        const auto host = HostAndPort::parse(value);
        const bool isBadHost = key.endsWith("host", Qt::CaseInsensitive) && !value.isEmpty() && (!host || host->port);
        if (isBadPort || isBadHost ||
            !std::visit([&](auto field) { return assign(loaded.*field, value); }, FIELDS[key]))
            fail("bad value for " + key);
    }
    return loaded;
}

Settings& settings()
{
    static Settings current;
    return current;
}

} // namespace mirvala
