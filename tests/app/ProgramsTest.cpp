#include "support/Testing.h"

#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>

namespace mirvala::test {
namespace {

TEST(Programs, TheClientAnswersBadUsageWithOneLine)
{
    const std::tuple<QStringList, int, const char*> cases[] = {
        {{"--version"}, 0, "Mirvala 2.10.6"},
        {{"--colour"}, 2, "Unknown option"},
        {{"--device"}, 2, "Missing value"},
        {{"--device", "watch"}, 2, "phone, pad, iphone, desktop"},
        {{"--language", "fr"}, 2, "zh_CN or en_US"},
        {{"--portal", "http://a"}, 2, "HOST:PORT"},
        {{"--settings", "missing.ini"}, 2, "cannot read missing.ini"},
        {{}, 1, "no display"},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    for (const auto& [arguments, exitCode, message] : cases) {
        QProcess client;
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(programPath("mirvala"), arguments);
        ASSERT_TRUE(client.waitForFinished());
        const QByteArray output = client.readAll();
        EXPECT_EQ(client.exitCode(), exitCode) << message;
        EXPECT_TRUE(output.contains(message) && output.count('\n') == 1) << output.constData();
    }
}

TEST(Programs, TheLinkThatTheServersPrintLeadsTheClientIntoTheirClass)
{
    QProcess servers, client;
    const auto cleanUp = qScopeGuard([&] {
        for (QProcess* process : {&client, &servers}) {
            process->kill();
            process->waitForFinished();
        }
    });
    servers.start(programPath("mirvala-devserver"), {"--any-ports", "--data", scratchPath("servers")});
    ASSERT_EVENTUALLY(servers.canReadLine());
    const QJsonDocument announcement = QJsonDocument::fromJson(servers.readLine());
    for (const char* server : {"portal", "conference", "media", "documents"})
        EXPECT_GT(announcement[server].toInt(), 0) << server;

    QByteArray log;
    client.start(programPath("mirvala"), {announcement["links"]["attendee"].toString()});
    EXPECT_EVENTUALLY((log += client.readAllStandardError()).contains("meetingName:Geometry: Triangles"))
        << log.constData();
}

} // namespace
} // namespace mirvala::test
