// From the start of the process to the first frame that shows the class list, against a bare Qt Quick window.
#include "support/Bench.h"
#include "support/ui/Client.h"

namespace mirvala::bench {
namespace {

constexpr int RUNS = 9;

double classList(test::LocalServers& servers)
{
    const double start = steadyMilliseconds();
    test::Client client(servers, QStringList{"--watch-first-frame=classRow"});
    return client.firstFrame() - start;
}

} // namespace

void run()
{
    test::LocalServers servers;
    expectRatio({"Mirvala, to the class list", medianOf(RUNS, [&] { return classList(servers); })},
                {"a bare Qt Quick window", medianOf(RUNS, bareWindowMilliseconds)}, 2, "ms");
}

} // namespace mirvala::bench
