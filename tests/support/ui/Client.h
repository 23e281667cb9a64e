// A real client in a process of its own, and the driver for it.
#pragma once

#include "support/LocalServers.h"
#include "support/ui/Driver.h"

#include <QProcess>

namespace mirvala::test {

/// It runs with test devices, in English, on its own data folder. A warning or a crash in it fails the test. The test
/// program must name mirvala-test-client under NEEDS.
class Client : public Driver {
public:
    enum PortalChoice { NamedPortal, StoredPortal };
    /// Among the options: the system's own devices in place of the test devices.
    static constexpr char SYSTEM_DEVICES[] = "--system-devices";

    /// Starts at the class list. The options are those of the program, and win over the defaults.
    explicit Client(LocalServers& servers, const QStringList& options = {}, PortalChoice portal = NamedPortal);
    /// Starts with a link into the demo class.
    Client(LocalServers& servers, UserType type, const QString& name, const QStringList& options = {});
    ~Client() override;

    qint64 pid() const { return m_process.processId(); }
    /// The process has ended by itself, as it does when its window closes.
    bool hasEnded() const { return m_process.state() == QProcess::NotRunning; }
    /// Ends the process without warning, as a flat battery would.
    void kill();
    /// Whether the speaker is playing a tone of this pitch.
    bool hears(double hertz) { return call("hears", {{"hertz", hertz}}).toBool(); }
    /// The rights that the host has granted the user, as the client holds them.
    int authority() { return call("authority").toInt(); }
    /// What it has written to its console.
    QString log();

protected:
    QJsonObject execute(const QJsonObject& command) override;

private:
    QProcess m_process;
    QByteArray m_log;
    bool m_killed = false;
};

} // namespace mirvala::test
