// From the start of the process to the first frame that shows the class list, against a bare Qt Quick window.
#include "support/Bench.h"
#include "support/ui/Client.h"

namespace mirvala::bench {
namespace {

constexpr int RUNS = 9;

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
                {"a bare Qt Quick window", medianOf(RUNS, bareWindowMilliseconds)}, 2, "ms");
}

} // namespace mirvala::bench
