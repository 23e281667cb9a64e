#include "runtime/LoopbackOwner.h"
#include "support/Testing.h"

namespace mirvala::test {
namespace {

const QByteArray HEADER =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

/// A row of the system's table: the far end's own address, its remote address, the state, the uid and the inode.
QByteArray row(const char* local, const char* remote, const char* state, int uid, int inode)
{
    return QString("   0: %1 %2 %3 00000000:00000000 00:00000000 00000000 %4 0 %5 1 0000000000000000 20 4 30 10 -1\n")
        .arg(local, remote, state)
        .arg(uid)
        .arg(inode)
        .toLatin1();
}

// Port 5969 is 1751, and the client's end is port 40000, 9C40.
TEST(LoopbackOwner, TakesTheServerOfAConnectionThatItHasNotAcceptedYetForTheOneThatListens)
{
    const QByteArray client = row("0100007F:9C40", "0100007F:1751", "01", 1001, 300);
    const QByteArray listener = row("0100007F:1751", "00000000:0000", "0A", 1000, 100);
    const QByteArray wildcard = row("00000000:1751", "00000000:0000", "0A", 1000, 100);
    const QByteArray elsewhere = row("0200007F:1751", "00000000:0000", "0A", 1002, 101);
    // Some systems show a connection in the queue of its listener, which no program holds yet, as root's.
    const QByteArray queued = row("0100007F:1751", "0100007F:9C40", "01", 0, 0);
    const QByteArray accepted = row("0100007F:1751", "0100007F:9C40", "01", 1003, 200);

    const struct {
        QByteArray table;
        std::optional<uid_t> owner;
    } cases[] = {
        {client + listener + queued, 1000},
        {elsewhere + client + wildcard + queued, 1000},
        {elsewhere + client + queued, 0},
        {listener + accepted + client, 1003},
        {listener + client, std::nullopt},
        {row("0100007F:1751", "0100007F:9C41", "01", 1003, 200) + listener, std::nullopt},
    };
    for (const auto& [table, owner] : cases)
        EXPECT_EQ(loopbackPeerUserIn(HEADER + table, 40000, 5969), owner) << table.constData();
}

} // namespace
} // namespace mirvala::test
