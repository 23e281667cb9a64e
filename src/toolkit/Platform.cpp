/*
 * Fills a table of functions with the system's real services, so that callers ask the table and
 * not the system. platform() builds the one table at its first call and hands out a reference to
 * it: a member replaced there is replaced for later callers too. openLink() also goes through that
 * table, once mayOpen() has let the address pass.
 */
#include "toolkit/Platform.h"

#include "runtime/Addresses.h"
#include "runtime/Texts.h"
#include "toolkit/popups/Alert.h"
#include "toolkit/popups/FileChooser.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QNetworkInterface>

namespace mirvala {
namespace {

// The client knows interfaces by the names that they have on a phone. A cable is as good as Wi-Fi.
QList<NetworkInterface> systemInterfaces()
{
    QList<NetworkInterface> interfaces;
    for (const QNetworkInterface& each : QNetworkInterface::allInterfaces()) {
        const bool isUnmetered = each.type() == QNetworkInterface::Wifi || each.type() == QNetworkInterface::Ethernet;
        interfaces.append({isUnmetered ? "WIFI" : each.name(), each.flags().testFlag(QNetworkInterface::IsRunning)});
    }
    return interfaces;
}

void inhibitScreenSaver()
{
    static bool inhibited = false;
    // The bus is looked for first: without one the flag stays false, and with one the exchange
    // lets only the first call through.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || std::exchange(inhibited, true))
        return;
    QDBusMessage request = QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                                          "org.freedesktop.ScreenSaver", "Inhibit");
    // Sent without waiting for the reply.
    QDBusConnection::sessionBus().send(request << QCoreApplication::applicationName() << QString("In class"));
}

} // namespace

Platform Platform::system()
{
    return {
        .chooseFile = FileChooser::ask,
        .openUrl = QDesktopServices::openUrl,
        .networkInterfaces = systemInterfaces,
        .keepAwake = inhibitScreenSaver,
        .quit =
            [] {
                QMetaObject::invokeMethod(
                    qApp, [] { QCoreApplication::exit(); }, Qt::QueuedConnection);
            },
    };
}

Platform& platform()
{
    static Platform current = Platform::system();
    return current;
}

bool openLink(const QUrl& address, QObject* asker)
{
    // False means only that the address was refused; an allowed one gives true even when nothing
    // could open it.
    if (!mayOpen(address))
        return false;
    if (!platform().openUrl(address) && asker)
        Alert::show(asker, localized("webNoBrowser").arg(address.toString()));
    return true;
}

} // namespace mirvala
