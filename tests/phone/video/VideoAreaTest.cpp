// The phone's video area: which picture the big window and the overlay show, and how each stands.
#include "classroom/video/settings/RCMediaSettings.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "phone/video/RCVideoGroupMobile.h"
#include "phone/video/RCVideoWndCellMobile.h"
#include "streaming/MediaDevices.h"
#include "support/LocalServers.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

using namespace MobileValue;

constexpr int FIRST_CHANNEL = 983041;
const QString BIG = "bigWindow/cell";

class VideoArea : public testing::Test {
protected:
    VideoArea()
    {
        MediaDevices::useTestDevices();
        mediaSettings() = {};
        servers.configureFor(UserType::Host, "Teacher");
        config().confID = "42";
        group.initStreams("42");
        EXPECT_EVENTUALLY(group.clip().connected());
    }

    RCVideoWndCellMobile& cell(int index) const
    {
        return static_cast<RCVideoWndCellMobile&>(*group.cell(FIRST_CHANNEL + index));
    }

    void publishOwn() { group.publishStream(FIRST_CHANNEL, {config().nodeID, "Teacher"}, true, true); }

    /// A remote camera reported on, as the roster reports it; index 1 is node 101, and so on.
    void cameraOn(int index, const QString& name, int deviceType = DEVICE_PC, int direction = DEVICE_PORTRAIT)
    {
        group.receiveVideo(FIRST_CHANNEL + index, {100 + index, name, NR_NORMAL, deviceType, direction}, true);
        group.changeMobileVideoState(direction == DEVICE_LANDSCAPE, 100 + index);
    }

    /// The name in the big window, once the display has caught up.
    QString onTop() { return ui.texts(BIG + "/userName").value(0); }

    LocalServers servers;
    Ui ui;
    RCVideoGroupMobile& group = ui.show<RCVideoGroupMobile>();
};

TEST_F(VideoArea, TheBigWindowIsARingThatTurnsFromItsEdgesOnly)
{
    EXPECT_TRUE(ui.has("noVideo"));
    // Sound only: handed to the layout, but nothing to show.
    group.playStream(FIRST_CHANNEL + 4, {104, "Dan"}, RCClip::CONNECT_TO_FMS);
    EXPECT_FALSE(ui.has("noVideo") || ui.has("cell"));
    group.closeStream(FIRST_CHANNEL + 4);
    EXPECT_TRUE(ui.has("noVideo"));

    publishOwn();
    EXPECT_EQ(onTop(), "Teacher");
    for (const auto& [index, name] : {std::pair{1, "A"}, {2, "B"}, {3, "C"}}) {
        cameraOn(index, name);
        EXPECT_EQ(onTop(), name) << "a new camera is seen at once";
    }
    EXPECT_EQ(ui.texts("overlay/cell/userName"), QStringList{"Teacher"});

    const qreal right = (ui.bounds(BIG).width() - 70) / ui.bounds(BIG).width();
    const qreal left = 70 / ui.bounds(BIG).width();
    const qreal pixel = 1 / ui.bounds(BIG).width();
    struct Step {
        std::function<void()> input;
        QString shows;
    };
    const std::vector<Step> steps{
        {[&] { ui.swipeLeft(BIG); }, "B"},
        {[&] {
             ui.tap(BIG, {right + 2 * pixel, 0.5});
         },
         "A"},
        {[&] {
             ui.tap(BIG, {right, 0.5});
         },
         "A"},
        {[&] { ui.swipeLeft(BIG); }, "C"},
        {[&] { ui.swipeRight(BIG); }, "A"},
        {[&] {
             ui.tap(BIG, {left, 0.5});
         },
         "A"},
        {[&] {
             ui.tap(BIG, {left - 2 * pixel, 0.5});
         },
         "B"},
        {[&] {
             ui.tap(BIG, {0.5, 0.5});
         },
         "B"},
        {[&] {
             ui.drag(BIG, {{0.5, 0.2}, {0.5, 0.8}}, Pointer::Finger);
         },
         "B"},
        {[&] { ui.swipeRight(BIG); }, "C"},
    };
    for (size_t index = 0; index < steps.size(); ++index) {
        steps[index].input();
        EXPECT_EQ(onTop(), steps[index].shows) << "after step " << index;
    }

    // After a swap the overlay shows somebody else, and the ring stands still.
    ui.tap("overlay/cell");
    EXPECT_EQ(onTop(), "Teacher");
    EXPECT_EQ(ui.texts("overlay/cell/userName"), QStringList{"C"});
    ui.swipeLeft(BIG);
    EXPECT_EQ(onTop(), "Teacher");
    ui.tap("overlay/cell");
    EXPECT_EQ(onTop(), "C");

    // The last remote camera gone, the own picture takes the big window back.
    for (const int index : {3, 1, 2})
        group.receiveVideo(FIRST_CHANNEL + index, {100 + index}, false);
    EXPECT_EQ(onTop(), "Teacher");
    EXPECT_FALSE(ui.has("overlay/cell"));
    group.closeStream(FIRST_CHANNEL);
    EXPECT_TRUE(ui.has("noVideo"));
}

// A teacher looks at herself after a swap, turns her camera off and on again, and the pupil on the big window leaves:
// the pupil who waited in the overlay beside her takes the big window, and she goes back to the overlay.
TEST_F(VideoArea, TheBigWindowIsNotLeftEmptyWhileTheOverlayHoldsARemoteCamera)
{
    const int own = config().nodeID;
    publishOwn();
    cameraOn(1, "A");
    cameraOn(2, "B");
    ui.tap("overlay/cell");
    ASSERT_EQ(onTop(), "Teacher");
    group.receiveVideo(FIRST_CHANNEL, {own}, false);
    group.receiveVideo(FIRST_CHANNEL, {own, "Teacher"}, true);
    ASSERT_EQ(ui.texts("overlay/cell/userName"), (QStringList{"B", "Teacher"}));

    group.closeStream(FIRST_CHANNEL + 1);
    EXPECT_EQ(onTop(), "B");
    EXPECT_EQ(ui.texts("overlay/cell/userName"), QStringList{"Teacher"});
    EXPECT_EQ(ui.bounds(BIG).width(), config().screenWide);
}

TEST_F(VideoArea, APhonesPictureIsTurnedByItsDeviceAndDirection)
{
    publishOwn();
    cameraOn(1, "Pc");
    cameraOn(2, "Droid", DEVICE_ANDROID);
    cameraOn(3, "Fruit", DEVICE_IOS);
    const auto turns = [&] {
        return std::vector{cell(0).videoPlayer().turn(), cell(1).videoPlayer().turn(), cell(2).videoPlayer().turn(),
                           cell(3).videoPlayer().turn()};
    };
    EXPECT_EQ(turns(), (std::vector{0, 0, -90, 90}));

    group.changeMobileVideoState(true, 102);
    group.changeMobileVideoState(true, 103);
    EXPECT_EQ(turns(), (std::vector{0, 0, 0, 0}));
    EXPECT_EQ(cell(2).mobileDirection, DEVICE_LANDSCAPE);
    group.changeMobileVideoState(false, 103);
    EXPECT_EQ(turns(), (std::vector{0, 0, 0, 90}));

    // A recording's publish notice says nothing of the device, so the picture stands as a desktop's.
    group.receiveVideo(FIRST_CHANNEL + 3, {103}, true);
    group.changeMobileVideoState(false, 103);
    EXPECT_EQ(turns(), (std::vector{0, 0, 0, 0}));
}

// A pupil's phone joins with its back camera and one headset still unplugged; both are plugged in during the class,
// and later the front camera goes. Each time the device panel is opened it lists what is attached now, offers the
// newcomers, and still shows the camera in use.
TEST_F(VideoArea, TheDevicePanelOffersWhatIsPluggedInSinceItWasLastOpened)
{
    const std::shared_ptr<void> plugBack(nullptr, [](void*) {
        MediaDevices::plugInTestCameras(true);
        MediaDevices::plugInTestMicrophones(true);
        MediaDevices::rescan();
    });
    const QString front = "Test camera (front)";
    const QString back = "Test camera (back)";
    const auto listed = [this](const QString& list) { return ui.property(list, "names").toStringList(); };
    const auto shown = [this, &listed](const QString& list) {
        return listed(list).value(ui.property(list, "current").toInt());
    };
    MediaDevices::plugInTestCamera(1, false);
    MediaDevices::plugInTestMicrophone(2, false);
    MediaDevices::rescan();
    ui.tap("videoSettings");
    ASSERT_EQ(listed("camList"), QStringList{front});
    ASSERT_EQ(listed("micList").size(), 2);
    ui.tap("closeSettings");

    MediaDevices::plugInTestCamera(1, true);
    MediaDevices::plugInTestMicrophone(2, true);
    ui.tap("videoSettings");
    EXPECT_EQ(listed("camList"), (QStringList{front, back}));
    EXPECT_EQ(listed("micList").size(), 3);
    ui.tap("camList/next");
    ASSERT_EQ(shown("camList"), back);
    ASSERT_TRUE(mediaSettings().camera);
    EXPECT_EQ(mediaSettings().camera->name(), back);
    ui.tap("closeSettings");

    MediaDevices::plugInTestCamera(0, false);
    ui.tap("videoSettings");
    EXPECT_EQ(listed("camList"), QStringList{back});
    EXPECT_EQ(shown("camList"), back);
    EXPECT_EQ(mediaSettings().camIndex, 0);
    EXPECT_EQ(mediaSettings().camera->name(), back);
}

// A pad's pupil uses the back camera and the third headset, and every camera and headset is pulled out. The panel then
// lists nothing, and its arrows must not choose a device from the empty list: that would give up the chosen ones, which
// come back by themselves once plugged in again.
TEST_F(VideoArea, WithEveryDevicePulledOutThePanelKeepsTheChosenOnes)
{
    const std::shared_ptr<void> plugBack(nullptr, [](void*) {
        MediaDevices::plugInTestCameras(true);
        MediaDevices::plugInTestMicrophones(true);
        MediaDevices::rescan();
    });
    ui.tap("videoSettings");
    ui.tap("camList/next");
    ui.tap("micList/next");
    ui.tap("micList/next");
    ui.tap("closeSettings");
    Camera* const camera = mediaSettings().camera;
    Microphone* const microphone = mediaSettings().microphone;
    ASSERT_TRUE(camera && microphone);
    ASSERT_EQ(mediaSettings().camIndex, 1);
    ASSERT_EQ(mediaSettings().micIndex, 2);

    MediaDevices::plugInTestCameras(false);
    MediaDevices::plugInTestMicrophones(false);
    ui.tap("videoSettings");
    ASSERT_TRUE(ui.property("camList", "names").toStringList().isEmpty());
    ASSERT_TRUE(ui.property("micList", "names").toStringList().isEmpty());
    for (const QString list : {"camList", "micList"}) {
        ui.tap(list + "/previous");
        ui.tap(list + "/next");
    }
    EXPECT_EQ(mediaSettings().camera, camera);
    EXPECT_EQ(mediaSettings().microphone, microphone);
    EXPECT_EQ(mediaSettings().camIndex, 1);
    EXPECT_EQ(mediaSettings().micIndex, 2);
}

// With the chosen headset gone and one other left, the panel shows that none is in use and offers the one left.
TEST_F(VideoArea, TheDevicePanelOffersTheDeviceLeftWhenTheChosenOneIsGone)
{
    const std::shared_ptr<void> plugBack(nullptr, [](void*) {
        MediaDevices::plugInTestMicrophones(true);
        MediaDevices::rescan();
    });
    ui.tap("videoSettings");
    ui.tap("micList/next");
    ui.tap("micList/next");
    ui.tap("closeSettings");
    ASSERT_EQ(mediaSettings().micIndex, 2);

    MediaDevices::plugInTestMicrophone(1, false);
    MediaDevices::plugInTestMicrophone(2, false);
    ui.tap("videoSettings");
    ASSERT_EQ(ui.property("micList", "names").toStringList().size(), 1);
    ui.tap("micList/previous");
    EXPECT_EQ(mediaSettings().micIndex, 0);
    EXPECT_TRUE(mediaSettings().holdsMicrophone(0));
}

} // namespace
} // namespace mirvala::test
