// From the start of a desktop client to the first frame of its login, against a bare Qt Quick window.
#include "support/Bench.h"
#include "support/Environment.h"
#include "support/ui/Client.h"

#include <QFile>

namespace mirvala::bench {
namespace {

constexpr int RUNS = 9;

double bareWindow()
{
    QProcess window;
    const double time = millisecondsOf([&] {
        window.start(test::programPath("bench-bare-window"), QStringList());
        if (!window.waitForReadyRead())
            throw std::runtime_error("the bare window did not show");
    });
    window.waitForFinished();
    return time;
}

double login(test::LocalServers& servers, const QString& launchFile)
{
    std::optional<test::Client> client;
    return millisecondsOf([&] {
        client.emplace(servers, QStringList{"--launch", launchFile});
        client->bounds("conformButton"); // waits for the button, then for a frame
    });
}

} // namespace

void run()
{
    test::LocalServers servers;
    const QString launchFile = test::scratchPath("desktop-login.json");
    QFile file(launchFile);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the launch file");
    file.write(servers.portal().launch(
        {.role = "normal", .userName = "Pupil", .customer = "classic", .passwordVerified = false}));
    file.close();
    expectRatio({"Mirvala's desktop, to its login", medianOf(RUNS, [&] { return login(servers, launchFile); })},
                {"a bare Qt Quick window", medianOf(RUNS, bareWindow)}, 3, "ms");
}

} // namespace mirvala::bench
