/*
 * Runs mirvala-test-client as a child process and talks to it in lines of JSON: a command goes to
 * its standard input, a reply comes from its standard output, and its standard error is collected
 * as the log. The destructor closes the input, waits for the process to end and reports any end
 * but exit code 0, unless kill() came first.
 */
#include "support/ui/Client.h"

#include <QJsonDocument>
#include <QUuid>

namespace mirvala::test {
namespace {

constexpr qsizetype LOG_TAIL = 6000;

std::string howItEnded(const QProcess& process)
{
    if (process.state() != QProcess::NotRunning)
        return "still running";
    if (process.exitStatus() != QProcess::NormalExit)
        return "crashed";
    return "exit code " + std::to_string(process.exitCode());
}

} // namespace

Client::Client(LocalServers& servers, const QStringList& options, PortalChoice portal)
{
    QStringList defaults{"--test-devices", "--language=en_US", "--settings=" + servers.settingsFile(),
                         "--data=" + scratchPath(QUuid::createUuid().toString(QUuid::Id128))};
    if (portal == NamedPortal)
        defaults.append(QString("--portal=%1:%2").arg(LOOPBACK).arg(servers.ports().portal));
    QStringList chosen = options;
    // SYSTEM_DEVICES is meant for this constructor alone: it is taken out of what the program
    // receives, and its presence drops --test-devices.
    if (chosen.removeAll(SYSTEM_DEVICES) > 0)
        defaults.removeAll("--test-devices");
    m_process.start(programPath("mirvala-test-client"), defaults + chosen);
    if (!m_process.waitForStarted())
        throw std::runtime_error("cannot start mirvala-test-client");
}

Client::Client(LocalServers& servers, UserType type, const QString& name, const QStringList& options)
    : Client(servers, options + QStringList{servers.portal().link(type, name)})
{
}

Client::~Client()
{
    m_process.closeWriteChannel();
    const bool ended = waitUntil([&] { return m_process.state() == QProcess::NotRunning; });
    if (!m_killed && (!ended || m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0))
        ADD_FAILURE() << "A client did not end cleanly (" << howItEnded(m_process) << "):\n"
                      << log().right(LOG_TAIL).toStdString();
    else if (testing::Test::HasFailure() || std::uncaught_exceptions() > 0)
        std::cerr << "--- The end of a client's log:\n" << log().right(LOG_TAIL / 2).toStdString();
    // Comes after the check above, since it sets m_killed, which would silence the report.
    kill();
}

void Client::kill()
{
    m_killed = true;
    m_process.kill();
    m_process.waitForFinished();
}

QString Client::log()
{
    // Reading drains the channel, so m_log keeps the earlier output. Decoding the whole of it each
    // time keeps a character intact whose bytes came in two reads.
    return QString::fromUtf8(m_log += m_process.readAllStandardError());
}

QJsonObject Client::execute(const QJsonObject& command)
{
    // The compact form has no line breaks, so the newline marks the end of the command.
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    // The line is checked again after the wait because a client may reply and then end; that last
    // reply still counts.
    if (!waitUntil([&] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }, 90s) ||
        !m_process.canReadLine())
        return {{"error", "the client has died or hangs"}};

    const QJsonObject reply = QJsonDocument::fromJson(m_process.readLine()).object();
    for (const QJsonValue warning : reply["warnings"].toArray())
        ADD_FAILURE() << "Warning in a client: " << warning.toString().toStdString();
    return reply;
}

} // namespace mirvala::test
