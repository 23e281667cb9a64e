// A choice in the settings reaches the camera that is being sent at once, and the next start too.
#include "classroom/devices/RCMediaCameraSetting.h"
#include "classroom/devices/RCMediaSetting.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/Config.h"
#include "streaming/MediaDevices.h"
#include "streaming/MediaTime.h"
#include "streaming/NetConnection.h"
#include "streaming/NetStream.h"
#include "streaming/TestSignals.h"
#include "streaming/VideoItem.h"
#include "support/LocalServers.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

// Publishes from a video group to a local server and watches the stream over a second connection.
// The test pictures carry their camera number and capture time, so what the viewer receives shows
// which camera is being sent.
TEST(ChosenDevices, AnotherCameraIsSentAtOnceAndComesBackAtTheNextStart)
{
    Ui ui("desktop");
    MediaDevices::useTestDevices();
    // The settings outlive a single test, so a choice left by an earlier one is cleared first.
    mediaSettings() = {};
    LocalServers servers;
    servers.configureFor(UserType::Host, "Teacher");
    config().confID = "42";
    config().userID = "teacher-1";

    auto& group = ui.show<RCVideoGroupZivOr>();
    group.normalLayout();
    group.initStreams("42");
    ASSERT_EVENTUALLY(group.clip().connected());
    RCVideoWndCell& own = *group.cell(983041);
    own.nodeId = config().nodeID;
    group.publishStream(983041, {.nodeID = config().nodeID}, true, false);

    NetConnection connection;
    connection.open(servers.media().url());
    ASSERT_EVENTUALLY(connection.connected());
    NetStream viewer(&connection);
    // The stream name joins the class's confID and the cell's number, 42 and 983041.
    viewer.play("42_983041");
    // Only a picture captured after the call counts, so one still on its way from before cannot
    // satisfy the wait.
    const auto sent = [&](int camera) {
        const qint64 since = mediaNowMs();
        return waitUntil([&] {
            const auto reading = testsignals::readPicture(viewer.video().picture());
            return reading && reading->camera == camera && reading->capturedAtMs > since;
        });
    };
    // Camera 0 must arrive first, or seeing camera 1 later would not prove a switch.
    ASSERT_TRUE(sent(0));

    // The frame hands the popup's changes to its group.
    QObject owner;
    auto* popup = makeView<RCMediaSetting>(&owner);
    popup->listen(RCSettingEvent::NAME, &owner, [&] { group.updateSettings(); });
    popup->open();
    popup->chooseTab(RCMediaSetting::Camera);
    popup->cameraBox().cameraListChangeHandler(1);
    EXPECT_TRUE(sent(1));
    EXPECT_EQ(own.videoPlayer().video().picture().isNull(), false);

    // A fresh object knows nothing of the choice made above, so camera 1 can only come from what
    // was stored.
    RCMediaSettings restarted;
    restarted.getMediaSetting();
    EXPECT_EQ(restarted.camera, MediaDevices::camera(1));
}

} // namespace
} // namespace mirvala::test
