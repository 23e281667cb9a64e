/*
 * Tests PeerGroup against a local media server, first as a plain connection and then with a group.
 * The group tests switch on `enableNetGroup`; one keeps the normal transport, which cannot join,
 * and the other overrides `createGroup()` to supply a group that the test controls. That group
 * reports its state through STATUS events and notes which way each message was sent.
 */
#include "connectors/media/PeerGroup.h"
#include "foundation/Config.h"
#include "support/LocalServers.h"
#include "support/Testing.h"

#include <QRegularExpression>

namespace mirvala::test {
namespace {

using namespace PeerGroupEvent;

/// The group that a transport with real RTMFP would provide.
struct WorkingGroup : NetGroup {
    // Joining does nothing by itself: the group counts as joined once the test reports
    // "Connect.Success".
    void join(NetConnection&, const QString&) override {}
    QString groupAddressOf(const QString& peerId) const override { return "address of " + peerId; }
    void sendToAllNeighbors(const amf::Object&) override { sent.append("direct"); }
    void post(const amf::Object&) override { sent.append("posted"); }

    // `report("Neighbor.Connect", "4")` sends the code "NetGroup.Neighbor.Connect" with neighbour
    // "4" and peer ID "peer 4".
    void report(const QString& code, const QString& neighbor = {})
    {
        send(STATUS, {{"NetGroup." + code}, {}, neighbor, "peer " + neighbor});
    }

    QStringList sent;
};

struct PeersWithGroup : PeerGroup {
    using PeerGroup::PeerGroup;
    // The caller owns the group; `group` is a plain pointer for the test's use and stays null
    // until this is called, so tests wait for it first.
    std::unique_ptr<NetGroup> createGroup() override { return std::unique_ptr<NetGroup>(group = new WorkingGroup); }

    WorkingGroup* group = nullptr;
};

class Peers : public testing::Test {
protected:
    // Must stay above `address`, whose initializer asks it for the port.
    LocalServers servers;
    const QString address = QString("127.0.0.1:%1").arg(servers.ports().media);
};

TEST_F(Peers, WithoutAGroupItIsAPlainConnection)
{
    PeerGroup peers(PeerGroup::CIRRUS_CONNECTION, address);
    Recorder connects(peers, CONNECT);
    Recorder closes(peers, DISCONNECT);
    Recorder failures(peers, FAILED);
    EXPECT_FALSE(peers.groupSpec());

    peers.connect(PeerGroup::CIRRUS_CONNECTION, "300");
    // The connection is not handed out until it has succeeded, and it is withdrawn again after a
    // disconnect.
    EXPECT_EQ(peers.connection(), nullptr);
    ASSERT_EVENTUALLY(!connects.empty());
    EXPECT_EQ(connects[0].connection, peers.connection());
    EXPECT_EQ(connects[0].sender, peers.connection()->nearId());
    EXPECT_EQ(peers.connection()->address(), "rtmfp://" + address + "/");

    servers.media().stop();
    ASSERT_EVENTUALLY(!closes.empty());
    EXPECT_EQ(peers.connection(), nullptr);
    peers.connect(PeerGroup::CIRRUS_CONNECTION, "300");
    EXPECT_EVENTUALLY(failures.size() == 1);
}

TEST_F(Peers, AGroupIsNamedAndAddressedByTheDefaultsOfWhereItIsJoined)
{
    // A specifier is "G:" followed by hex digits. The prefix is cut off, the rest decoded, one
    // byte skipped, and then two strings are read: the name and the multicast address.
    const auto nameAndAddress = [](const PeerGroup& peers) {
        ByteReader specifier(QByteArray::fromHex(peers.groupSpec().value_or("G:").mid(2).toLatin1()));
        specifier.skip(1);
        const QString name = specifier.utf();
        return std::pair(name, specifier.utf());
    };
    const PeerGroup joinedAtOnce(PeerGroup::CIRRUS_CONNECTION, address, "300");
    EXPECT_EQ(nameAndAddress(joinedAtOnce), std::pair(QString("300"), QString("239.0.0.255:30304")));

    PeerGroup joinedLater(PeerGroup::LOCAL_CONNECTION);
    Recorder failures(joinedLater, FAILED);
    joinedLater.connect();
    const auto [name, multicast] = nameAndAddress(joinedLater);
    // The number has no leading zeros and at most nine digits: 0 and 999999999 match, 007 does
    // not.
    EXPECT_TRUE(QRegularExpression(R"(\ARandomNetGroup(0|[1-9]\d{0,8})\z)").match(name).hasMatch())
        << name.toStdString();
    EXPECT_EQ(multicast, "239.0.0.255:30310");
    EXPECT_EVENTUALLY(failures.size() == 1); // There is no local RTMFP.
}

TEST_F(Peers, AGroupCannotBeJoinedOverRtmp)
{
    config().enableNetGroup = true;
    PeerGroup peers(PeerGroup::CIRRUS_CONNECTION, address, "300");
    ASSERT_EVENTUALLY(servers.media().connectRequests().size() == 1);
    settle(100ms);
    // The server has the connection, but without its group the client does not offer it.
    // `disconnect()` must still close it.
    EXPECT_EQ(peers.connection(), nullptr);
    peers.disconnect();
    EXPECT_EVENTUALLY(servers.media().connectionCount() == 0);
}

TEST_F(Peers, AJoinedGroupKeepsItsNeighboursAndPostsBySize)
{
    config().enableNetGroup = true;
    PeersWithGroup peers(PeerGroup::CIRRUS_CONNECTION, address, "300");
    Recorder posts(peers, POST);
    ASSERT_EVENTUALLY(peers.group);
    // A post before the group is joined is dropped and raises no event.
    peers.post({});
    EXPECT_TRUE(posts.empty());

    peers.group->report("Connect.Success");
    EXPECT_EQ(peers.peerID, "address of " + peers.connection()->nearId());
    // With 14 neighbours a message is posted to the group; once "3" leaves, 13 remain and it goes
    // to the neighbours directly. The stranger's departure must not be counted, or the first
    // message would already go directly.
    for (int i = 1; i <= 14; ++i)
        peers.group->report("Neighbor.Connect", QString::number(i));
    peers.group->report("Neighbor.Disconnect", "stranger");
    peers.post({});
    peers.group->report("Neighbor.Disconnect", "3");
    peers.post({});

    EXPECT_EQ(peers.group->sent, QStringList({"posted", "direct"}));
    EXPECT_EQ(posts.at(0)["sender"].toString(), peers.peerID);
    EXPECT_FALSE(peers.getNeighbor("3"));
    EXPECT_EQ(peers.getNeighbor("4")->peerID, "peer 4");
}

} // namespace
} // namespace mirvala::test
