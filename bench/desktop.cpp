// From the start of a desktop client to the first frame of its login, against a bare Qt Quick window; and a desktop
// classroom entered and left fifty times in one process keeps nothing of it.
#include "support/DesktopRounds.h"
#include "support/Environment.h"
#include "support/ui/Client.h"

#include <QFile>

namespace mirvala::bench {
namespace {

constexpr int RUNS = 9;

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
                {"a bare Qt Quick window", medianOf(RUNS, bareWindowMilliseconds)}, 3, "ms");
    expectNothingKept<RCMainFrameZivOr>("desktop", [](int round) {
        return DesktopLaunch{.role = "normal", .userName = QString("Pupil %1").arg(round), .customer = "classic"};
    });
}

} // namespace mirvala::bench
