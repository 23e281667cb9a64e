// The local recording client against the stand-in plug-in, over a real WebSocket.
#include "classroom/recording/RCLocalRecord.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "connectors/plugins/PluginCodes.h"
#include "foundation/Config.h"
#include "streaming/MediaDevices.h"
#include "support/LocalServers.h"
#include "support/Testing.h"

#include <QTcpServer>

namespace mirvala::test {
namespace {

// Drives the recording client against a plug-in server that runs inside the test, and checks two
// sides of each exchange: the commands the plug-in logged and the notices the client's owner
// heard. The constructor starts the plug-in and sets the forced version check, the required
// version 12 and the chosen microphone; a test overrides these before it connects. The exchange
// runs over sockets, so tests wait for a state before they compare logs.
class LocalRecord : public testing::Test {
protected:
    LocalRecord()
    {
        MediaDevices::useTestDevices();
        servers.startPlugins();
        config().forceUpdate = true;
        config().recVersion = 12;
        mediaSettings().micIndex = 1; // "Test microphone 2"
    }
    // The media settings outlive the fixture, so the choice goes back to -1, which stands for no
    // microphone chosen.
    ~LocalRecord() override { mediaSettings().micIndex = -1; }

    /// What the owner is told, in order.
    struct Owner : QObject {
        explicit Owner(RCLocalRecord& client)
        {
            client.listen(PLUG_IN_DOWNLOAD, this, [this] { told << "download"; });
            client.listen(RCLocalRecord::REC_START_FAILED, this, [this] { told << "failed"; });
        }
        QStringList told;
    };

    // The plug-in's log runs across all clients of a test, so the list shows the order between
    // connections too.
    QList<int> codes() const
    {
        QList<int> all;
        for (const RecordPlugin::Command& each : plugin.commands())
            all << each.code;
        return all;
    }

    /// Lets the sockets talk for a while.
    static void settle()
    {
        (void)waitUntil([] { return false; }, 300ms);
    }

    LocalServers servers;
    // Bound to a member of servers, so it must stay declared after it.
    RecordPlugin& plugin = servers.recordPlugin();
};

TEST_F(LocalRecord, WithoutThePlugInTheOwnerOffersTheDownloadAndTheToggleGoesOff)
{
    QTcpServer taken;
    // Without a port argument the system picks a free one. It is read before close(), as a closed
    // server reports port 0, and after close() nothing listens there.
    taken.listen(QHostAddress::LocalHost);
    settings().recordPluginPort = taken.serverPort();
    taken.close();

    RCLocalRecord client;
    Owner owner(client);
    client.getWebSocketConnect();
    ASSERT_EVENTUALLY(owner.told.size() == 2);
    EXPECT_EQ(owner.told, QStringList({"download", "failed"}));
}

TEST_F(LocalRecord, TheVersionDecidesAndTheMatchingMicrophoneStarts)
{
    struct Case {
        qint32 version;
        bool accepted;
    };
    // With recVersion 12, 11 is too old and 1001 is above the accepted range, while both ends, 12
    // and 1000, pass.
    for (const Case each : {Case{11, false}, Case{12, true}, Case{1000, true}, Case{1001, false}}) {
        plugin.version = each.version;
        RCLocalRecord client;
        Owner owner(client);
        client.getWebSocketConnect();
        if (each.accepted) {
            ASSERT_EVENTUALLY(plugin.recording()) << each.version;
            EXPECT_TRUE(owner.told.isEmpty());
            EXPECT_EQ(client.micArray(), plugin.microphones);
            client.sendWebSocketCmd(WS_CMD_REC_STOP);
            // Waiting for the stop keeps the next case from taking this recording for its own.
            EXPECT_EVENTUALLY(!plugin.recording());
        } else {
            ASSERT_EVENTUALLY(owner.told.size() == 2) << each.version;
            EXPECT_EQ(owner.told, QStringList({"download", "failed"}));
            EXPECT_TRUE(client.connected()) << "a refused version keeps the connection";
            EXPECT_FALSE(plugin.recording());
        }
    }
    // A refused version ends after its query, an accepted one adds microphones, start and stop: 1
    // + 4 + 4 + 1 = 10 commands.
    EXPECT_EQ(codes(), QList<int>({WS_CMD_REC_VERSION, WS_CMD_REC_VERSION, WS_CMD_REC_GET_MIC, WS_CMD_REC_START,
                                   WS_CMD_REC_STOP, WS_CMD_REC_VERSION, WS_CMD_REC_GET_MIC, WS_CMD_REC_START,
                                   WS_CMD_REC_STOP, WS_CMD_REC_VERSION}));
}

TEST_F(LocalRecord, ThePlugInsFirstNameInsideTheChosenMicrophoneIsSent)
{
    struct Case {
        QStringList listed;
        int chosen;
        QString sent;
    };
    // Index 1 is "Test microphone 2". It contains both names of the second case, so list order
    // decides and the shorter "microphone" wins over the closer match. Without a match or a choice
    // the name sent is empty, and recording still starts.
    const Case cases[] = {
        {{"Headset", "microphone 2"}, 1, "microphone 2"},
        {{"microphone", "microphone 2"}, 1, "microphone"},
        {{"microphone 2"}, 0, ""},
        {{"microphone"}, -1, ""},
    };
    config().forceUpdate = false;
    for (const Case& each : cases) {
        plugin.microphones = each.listed;
        mediaSettings().micIndex = each.chosen;
        // Earlier cases leave their commands in the log, so this case's first command is at the
        // old size.
        const qsizetype before = plugin.commands().size();
        RCLocalRecord client;
        client.getWebSocketConnect();
        ASSERT_EVENTUALLY(plugin.recording());
        ASSERT_EQ(plugin.commands().at(before).code, WS_CMD_REC_GET_MIC) << "no version check without forced updates";
        EXPECT_EQ(plugin.commands().last().microphone, each.sent);
        client.sendWebSocketCmd(WS_CMD_REC_STOP);
        ASSERT_EVENTUALLY(!plugin.recording());
    }
}

TEST_F(LocalRecord, AStopNeverStartsARecording)
{
    RCLocalRecord client;
    Owner owner(client);
    // A stop while disconnected connects, and sends nothing once open.
    client.sendWebSocketCmd(WS_CMD_REC_STOP);
    ASSERT_EVENTUALLY(client.connected());
    settle();
    EXPECT_TRUE(codes().isEmpty());

    // A stop while the start waits for its version cancels the start.
    RCLocalRecord second;
    second.getWebSocketConnect();
    // Sent before the event loop has run, so the socket is not open yet and not even the version
    // query goes out.
    second.sendWebSocketCmd(WS_CMD_REC_STOP);
    ASSERT_EVENTUALLY(second.connected());
    settle();
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_FALSE(plugin.recording());
}

TEST_F(LocalRecord, RefusalsTurnTheToggleOff)
{
    plugin.refusesMicrophones = true;
    RCLocalRecord client;
    Owner owner(client);
    client.getWebSocketConnect();
    // Refused microphones bring no download offer, unlike a missing plug-in or a wrong version.
    ASSERT_EVENTUALLY(owner.told == QStringList{"failed"});
    EXPECT_FALSE(plugin.recording());

    // A second start on the same connection, refused by a plug-in that records already.
    plugin.refusesMicrophones = false;
    RCLocalRecord other;
    Owner otherOwner(other);
    other.getWebSocketConnect();
    ASSERT_EVENTUALLY(plugin.recording());
    client.getWebSocketConnect();
    EXPECT_EVENTUALLY(owner.told == QStringList({"failed", "failed"}));
    // The refused start must leave the other client's recording running.
    EXPECT_TRUE(plugin.recording());
}

} // namespace
} // namespace mirvala::test
