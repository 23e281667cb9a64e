// From the start of the process to the first frame that shows the class list, against a bare Qt Quick window.
#include "support/Bench.h"
#include "support/ui/Client.h"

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

double classList(test::LocalServers& servers)
{
    std::optional<test::Client> client;
    return millisecondsOf([&] {
        client.emplace(servers);
        client->bounds("classRow"); // waits for the row, then for a frame
    });
}

} // namespace

void run()
{
    test::LocalServers servers;
    expectRatio({"Mirvala, to the class list", medianOf(RUNS, [&] { return classList(servers); })},
                {"a bare Qt Quick window", medianOf(RUNS, bareWindow)}, 2.6, "ms");
}

} // namespace mirvala::bench
