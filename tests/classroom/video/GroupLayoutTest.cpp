#include "VideoTest.h"
#include "classroom/video/groups/RCVideoGroupZivOr.h"
#include "classroom/video/groups/VideoBox.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/MobileValue.h"
#include "streaming/SoundMixer.h"
#include "streaming/TestSignals.h"
#include "streaming/VideoItem.h"
#include "toolkit/FullScreenUtil.h"

namespace mirvala::test {
namespace {

class DesktopGroup : public VideoTest {
protected:
    QObject m_elsewhere;

    template <class Group = RCVideoGroupZivOr>
    Group& makeGroup(int channels)
    {
        config().maxVideoChannels = channels;
        config().maxMediaChannels = std::max(channels, 5);
        auto& group = ui.show<Group>();
        group.initStreams("42");
        return group;
    }

    static RCVideoWndCell& cameraOn(RCVideoGroupZivOr& group, int index, bool on = true,
                                    int device = MobileValue::DEVICE_PC)
    {
        ChannelOwner owner{.nodeID = 1000 + index, .userName = QString("Pupil %1").arg(index), .deviceType = device};
        group.receiveVideo(FIRST_CHANNEL + index, owner, on);
        return *group.cell(FIRST_CHANNEL + index);
    }

    /// A group of five in sight, which plays the camera and sound that another client sends on its second channel.
    std::pair<RCVideoGroupZivOr&, RCVideoWndCell&> watchAnotherSender()
    {
        auto& group = makeGroup(5);
        group.normalLayout();
        EXPECT_EVENTUALLY(group.clip().connected());
        auto* sender = makeView<RCVideoGroupBase>(&m_elsewhere);
        sender->initStreams("42");
        EXPECT_EVENTUALLY(sender->clip().connected());
        mediaSettings().getOptimizedDevices();
        sender->cell(FIRST_CHANNEL + 1)->publisher().publish();
        EXPECT_EVENTUALLY(media().isPublished("42_983042"));
        RCVideoWndCell& theirs = cameraOn(group, 1);
        group.receiveAudio(FIRST_CHANNEL + 1, 1001, true);
        return {group, theirs};
    }

    /// The other client's camera is pulled out while its sound goes on, and plugged back in.
    void expectAPulledOutCameraTakenDownAndShownAgain()
    {
        auto [group, theirs] = watchAnotherSender();
        ASSERT_FALSE(HasFailure());
        ASSERT_FALSE(theirs.showsShamLive());
        const auto picture = [&] { return testsignals::readPicture(theirs.videoPlayer().video().picture()); };
        ASSERT_EVENTUALLY(picture() && testsignals::mixerPlays(testsignals::MICROPHONE_PITCHES[0]));

        const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestCameras(true); });
        MediaDevices::plugInTestCameras(false);
        settle(1s);
        EXPECT_TRUE(picture()) << "a moment without pictures is no lost camera";
        EXPECT_EVENTUALLY(!picture());
        EXPECT_TRUE(testsignals::mixerPlays(testsignals::MICROPHONE_PITCHES[0]));
        EXPECT_TRUE(theirs.player().stream()) << "the stream plays on";

        MediaDevices::plugInTestCameras(true);
        EXPECT_EVENTUALLY(picture());
    }

    /// Where an item lies in the group.
    static QRectF placeOf(const RCVideoGroupZivOr& group, const QQuickItem& item)
    {
        return item.mapRectToItem(&group, QRectF(0, 0, item.width(), item.height()));
    }

    /// Two cameras on, and the first, in the presenter box, double-tapped into full screen.
    RCVideoWndCell& presenterInFullScreen(RCVideoGroupZivOr& group)
    {
        group.normalLayout();
        for (int index = 0; index < 2; ++index)
            cameraOn(group, index);
        RCVideoWndCell& presenter = *group.cell(FIRST_CHANNEL);
        presenter.setObjectName("presenter");
        ui.doubleTap("presenter");
        EXPECT_TRUE(presenter.fullScreen());
        return presenter;
    }
};

TEST_F(DesktopGroup, NormalLayoutFollowsTheNumberOfChannels)
{
    struct Case {
        int channels;
        QSizeF attendeeBox;
        qreal gap;
        QList<QRectF> attendees; ///< within the attendee box
    };
    const Case cases[] = {
        {1, {}, 0, {}},
        {2, {241, 180}, 43, {{0, 0, 240, 180}}},
        {3, {240, 90}, 40, {{0, 0, 120, 90}, {121, 0, 120, 90}}},
        {5, {241, 180}, 40, {{0, 1, 120, 90}, {121, 1, 120, 90}, {0, 94, 120, 90}, {121, 94, 120, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        auto& group = makeGroup(c.channels);
        group.normalLayout();
        for (int index = 0; index < c.channels; ++index)
            cameraOn(group, index);

        const QRectF presenter = placeOf(group, group.presenterVideo());
        EXPECT_EQ(presenter, QRectF((group.width() - 240) / 2, 5, 240, 180));
        ASSERT_EQ(group.presenterVideo().items(), QList<QQuickItem*>{group.cell(FIRST_CHANNEL)});
        EXPECT_EQ(placeOf(group, *group.cell(FIRST_CHANNEL)), presenter);

        EXPECT_EQ(group.groupBox().count(), c.channels > 1 ? 2 : 1);
        if (c.channels > 1) {
            EXPECT_EQ(group.attendeeVideo().size(), c.attendeeBox);
            EXPECT_EQ(group.attendeeVideo().y() - presenter.bottom(), c.gap);
        }
        QList<QRectF> attendees;
        for (QQuickItem* each : group.attendeeVideo().items())
            attendees << QRectF(each->position(), each->size());
        EXPECT_EQ(attendees, c.attendees);
    }
}

TEST_F(DesktopGroup, ACameraThatGoesOffLeavesItsPlaceToTheNextOne)
{
    auto& group = makeGroup(5);
    group.normalLayout();
    for (int index = 0; index < 4; ++index)
        cameraOn(group, index);

    RCVideoWndCell& presenter = cameraOn(group, 0, false);
    EXPECT_FALSE(presenter.isVisible());
    EXPECT_EQ(group.presenterVideo().count(), 0);
    EXPECT_EQ(group.attendeeVideo().count(), 3);

    // Once more for a shown cell: it stays where it is.
    cameraOn(group, 2);
    EXPECT_EQ(group.attendeeVideo().indexOf(group.cell(FIRST_CHANNEL + 2)), 1);

    RCVideoWndCell& next = cameraOn(group, 4);
    EXPECT_EQ(group.presenterVideo().items(), QList<QQuickItem*>{&next});
    EXPECT_EQ(next.size(), QSizeF(240, 180));

    cameraOn(group, 0);
    EXPECT_EQ(group.attendeeVideo().items().last(), &presenter);
    EXPECT_EQ(presenter.size(), QSizeF(120, 90));

    group.removeAllVideoCell();
    EXPECT_EQ(group.presenterVideo().count() + group.attendeeVideo().count(), 0);
}

TEST_F(DesktopGroup, TheTimeOnStageRunsOnWhileTheSameSpeakersRecordChanges)
{
    config().customer = Config::customerClass;
    auto& group = makeGroup<RCVideoGroupWebClass>(3);
    group.normalLayout();
    Clock::setFrozen(true);
    const auto shownTime = [&](int index) {
        return group.cell(FIRST_CHANNEL + index)->findChild<QQuickItem*>("onStageTime")->property("text").toString();
    };

    cameraOn(group, 0);
    cameraOn(group, 1);
    Clock::advance(20s);
    // A raised hand, a gift or a turned phone sends the speaker's record again while the picture is up.
    cameraOn(group, 0);
    cameraOn(group, 1);
    Clock::advance(5s);
    EXPECT_EQ(shownTime(0), "00:00:25");
    EXPECT_EQ(shownTime(1), "00:00:25");

    // Somebody else on the same channel is on stage from nought.
    cameraOn(group, 1, false);
    ChannelOwner other{.nodeID = 2001, .userName = "Other"};
    group.receiveVideo(FIRST_CHANNEL + 1, other, true);
    Clock::advance(3s);
    EXPECT_EQ(shownTime(1), "00:00:03");
    EXPECT_EQ(shownTime(0), "00:00:28");

    // A picture that went off in full screen is on stage from nought when it comes back, in full screen or later
    // in its box.
    RCVideoWndCell& first = *group.cell(FIRST_CHANNEL);
    first.setObjectName("first");
    ui.doubleTap("first");
    ASSERT_TRUE(first.fullScreen());
    cameraOn(group, 0, false);
    Clock::advance(4s);
    cameraOn(group, 0);
    Clock::advance(1s);
    EXPECT_EQ(shownTime(0), "00:00:01");
    cameraOn(group, 0, false);
    FullScreenUtil::exitFullScreen();
    Clock::advance(7s);
    cameraOn(group, 0);
    Clock::advance(2s);
    EXPECT_EQ(shownTime(0), "00:00:02");
    cameraOn(group, 0);
    Clock::advance(1s);
    EXPECT_EQ(shownTime(0), "00:00:03") << "back in sight, the speaker's next record leaves the count running";
}

TEST_F(DesktopGroup, TheEnlargedLayoutSharesTheAreaAndTheNormalOneFixesSizesAgain)
{
    auto& group = makeGroup(2);
    const qreal maxHeight = (1200 - 240 - 260 - 80) / 2.0 * 3 / 4;
    EXPECT_EQ(maxHeight, 232.5);
    group.setSize({1200 - 240 - 260, 600});
    group.maxLayout(maxHeight);
    cameraOn(group, 0);
    cameraOn(group, 1);
    EXPECT_EQ(group.layoutMode(), RCVideoGroupZivOr::LAYOUT_MAX);

    const QRectF presenter = placeOf(group, group.presenterVideo());
    const QRectF attendees = placeOf(group, group.attendeeVideo());
    EXPECT_EQ(presenter.width(), (700 - 40 - 20) / 2);
    EXPECT_EQ(presenter.height(), maxHeight);
    EXPECT_EQ(attendees.left() - presenter.right(), 20);
    EXPECT_EQ(group.cell(FIRST_CHANNEL + 1)->size(), group.attendeeVideo().size());

    group.normalLayout();
    EXPECT_EQ(group.cell(FIRST_CHANNEL)->size(), QSizeF(240, 180));
    EXPECT_EQ(group.cell(FIRST_CHANNEL + 1)->size(), QSizeF(240, 180));
}

// The places that the grounds draw are where the cells go, for every channel count, in both layouts, at any size.
TEST_F(DesktopGroup, ThePlacesAreWhereTheCellsGo)
{
    const auto check = [&](RCVideoGroupZivOr& group, int channels) {
        const int expected = channels <= 1 ? 1 : channels == 2 ? 2 : channels == 3 ? 3 : 5;
        for (const bool enlarged : {false, true}) {
            SCOPED_TRACE(enlarged ? "enlarged" : "normal");
            group.setSize({700, 600});
            if (enlarged)
                group.maxLayout(channels == 2 ? 232.5 : 720);
            else
                group.normalLayout();
            for (int index = 0; index < expected; ++index)
                cameraOn(group, index);
            for (const QSizeF size : {QSizeF(700, 600), QSizeF(1000, 480)}) {
                group.setSize(size);
                const QVariantList places = group.places();
                ASSERT_EQ(places.size(), expected);
                for (int index = 0; index < expected; ++index)
                    EXPECT_EQ(places[index].toRectF(), placeOf(group, *group.cell(FIRST_CHANNEL + index)))
                        << index << " at " << size.width();
            }
            for (int index = 0; index < expected; ++index)
                cameraOn(group, index, false);
        }
    };
    for (int channels = 0; channels <= 5; ++channels) {
        SCOPED_TRACE(channels);
        check(makeGroup(channels), channels);
        check(makeGroup<RCVideoGroupWebNew>(channels), channels);
    }
}

// A cell half a pixel off the grid has its picture resampled and its grounds' edges blended at every picture.
TEST_F(DesktopGroup, CellsLieOnWholePixels)
{
    for (const int channels : {2, 3, 5}) {
        auto& group = makeGroup(channels);
        for (int index = 0; index < channels; ++index)
            cameraOn(group, index);
        for (const bool enlarged : {false, true}) {
            for (const QSizeF size : {QSizeF(1440, 900), QSizeF(701, 600), QSizeF(1001, 480)}) {
                SCOPED_TRACE(QString("%1 channels, %2 layout, %3 wide")
                                 .arg(channels)
                                 .arg(enlarged ? "enlarged" : "normal")
                                 .arg(size.width())
                                 .toStdString());
                group.setSize(size);
                if (enlarged)
                    group.maxLayout(channels == 2 ? 232.5 : 720);
                else
                    group.normalLayout();
                for (int index = 0; index < channels; ++index) {
                    const QPointF at = group.cell(FIRST_CHANNEL + index)->mapToScene({0, 0});
                    EXPECT_EQ(at, at.toPoint()) << index;
                }
            }
        }
    }
}

TEST_F(DesktopGroup, TheEditionsChangeGapsAndSizes)
{
    {
        auto& group = makeGroup<RCVideoGroupWebNew>(2);
        group.normalLayout();
        EXPECT_EQ(group.attendeeVideo().size(), QSizeF(240, 180));
        EXPECT_EQ(group.attendeeVideo().y() - group.presenterVideo().y(), 181);
        EXPECT_EQ(group.presenterVideo().y(), 0);
    }
    {
        auto& group = makeGroup<RCVideoGroupWebP2P>(5);
        group.normalLayout();
        cameraOn(group, 0);
        cameraOn(group, 1);
        EXPECT_EQ(mediaSettings().camWidth, 160);
        EXPECT_EQ(group.cell(FIRST_CHANNEL)->size(), QSizeF(160, 120));
        EXPECT_EQ(group.cell(FIRST_CHANNEL + 1)->size(), QSizeF(80, 60));
        EXPECT_EQ(group.attendeeVideo().y() - group.presenterVideo().y(), 130);

        // The host's swap of video and content enlarges the cells, and the swap back shrinks them to their box.
        cameraOn(group, 2);
        group.maxLayout(720);
        group.normalLayout();
        const QRectF box = placeOf(group, group.attendeeVideo());
        EXPECT_EQ(placeOf(group, *group.cell(FIRST_CHANNEL + 1)), QRectF(box.topLeft(), QSizeF(80, 60)));
        EXPECT_EQ(placeOf(group, *group.cell(FIRST_CHANNEL + 2)),
                  QRectF(box.topLeft() + QPointF(80, 0), QSizeF(80, 60)));
        EXPECT_EQ(placeOf(group, *group.cell(FIRST_CHANNEL)), placeOf(group, group.presenterVideo()));
    }
    {
        auto& group = makeGroup<RCVideoGroupWebClass>(3);
        group.normalLayout();
        EXPECT_EQ(group.presenterVideo().y(), 0);
        EXPECT_EQ(group.attendeeVideo().size(), QSizeF(240, 90));
    }
}

TEST_F(DesktopGroup, PhonePicturesTurnByTheirSendersDirection)
{
    auto& group = makeGroup(5);
    group.normalLayout();
    RCVideoWndCell& android = cameraOn(group, 0, true, MobileValue::DEVICE_ANDROID);
    RCVideoWndCell& iphone = cameraOn(group, 1, true, MobileValue::DEVICE_IOS);

    group.changeMobileVideoState(false, 1000);
    group.changeMobileVideoState(false, 1001);
    EXPECT_EQ(android.videoPlayer().turn(), -90);
    EXPECT_EQ(iphone.videoPlayer().turn(), 90);
    EXPECT_LT(android.pictureArea().width(), android.pictureArea().height());

    group.changeMobileVideoState(true, 1000);
    EXPECT_EQ(android.videoPlayer().turn(), 0);
    EXPECT_EQ(iphone.videoPlayer().turn(), 90);
    EXPECT_EQ(android.mobileDirection, MobileValue::DEVICE_LANDSCAPE);

    // A channel that a computer takes over is set upright at the next call, for whichever node.
    iphone.deviceType = MobileValue::DEVICE_PC;
    group.changeMobileVideoState(true, 77);
    EXPECT_EQ(iphone.videoPlayer().turn(), 0);
}

// The phone turns while its picture fills the screen: back in its box the picture stands the new way.
TEST_F(DesktopGroup, APhoneThatTurnsDuringFullScreenComesBackTurnedItsNewWay)
{
    auto& group = makeGroup(5);
    group.normalLayout();
    cameraOn(group, 0);
    RCVideoWndCell& phone = cameraOn(group, 1, true, MobileValue::DEVICE_ANDROID);
    phone.setObjectName("phone");
    group.changeMobileVideoState(true, 1001);
    ASSERT_EQ(phone.videoPlayer().turn(), 0);

    ui.doubleTap("phone");
    ASSERT_TRUE(phone.fullScreen());
    group.changeMobileVideoState(false, 1001);
    EXPECT_EQ(phone.videoPlayer().turn(), 0) << "a picture that fills the screen is not turned";

    FullScreenUtil::exitFullScreen();
    EXPECT_EQ(group.attendeeVideo().indexOf(&phone), 0);
    EXPECT_EQ(phone.videoPlayer().turn(), -90) << "the picture lies on its side";
    EXPECT_EQ(phone.mobileDirection, MobileValue::DEVICE_PORTRAIT);
    EXPECT_LT(phone.pictureArea().width(), phone.pictureArea().height());

    // Turned back during the next full screen, it comes back upright in landscape.
    ui.doubleTap("phone");
    ASSERT_TRUE(phone.fullScreen());
    group.changeMobileVideoState(true, 1001);
    FullScreenUtil::exitFullScreen();
    EXPECT_EQ(phone.videoPlayer().turn(), 0);
    EXPECT_GT(phone.pictureArea().width(), phone.pictureArea().height());
}

TEST_F(DesktopGroup, SettingsReachOnlyPublishingCellsButTheVolumeReachesAll)
{
    auto& group = makeGroup(5);
    RCMediaSettings& settings = mediaSettings();
    settings.action = RCMediaSettings::SET_SPEAKER_VOLUME;
    settings.speakerVolume = 30;
    group.updateSettings();
    EXPECT_DOUBLE_EQ(SoundMixer::instance().volume(), 0.3);

    ASSERT_TRUE(settings.microphone);
    const double gain = settings.microphone->gain();
    settings.action = RCMediaSettings::SET_MICROPHONE_GAIN;
    settings.micGain = gain + 20;
    group.updateSettings();
    EXPECT_EQ(settings.microphone->gain(), gain);

    EXPECT_EVENTUALLY(group.clip().connected());
    RCVideoWndCell& own = *group.cell(FIRST_CHANNEL);
    own.publisher().publish();
    group.updateSettings();
    EXPECT_EQ(own.publisher().microphone()->gain(), gain + 20);
    SoundMixer::instance().setVolume(1);
}

TEST_F(DesktopGroup, ACellInFullScreenThatLosesItsVideoComesBackHiddenToItsPlace)
{
    auto& group = makeGroup(5);
    group.normalLayout();
    for (int index = 0; index < 3; ++index)
        cameraOn(group, index);
    RCVideoWndCell& middle = *group.cell(FIRST_CHANNEL + 1);
    middle.setObjectName("middle");

    const auto nameBar = middle.property("bottomInfoBar").value<QQuickItem*>();

    ui.doubleTap("middle");
    ASSERT_TRUE(middle.fullScreen());
    cameraOn(group, 1, false);
    EXPECT_TRUE(middle.fullScreen() && middle.isVisible()) << "it stays in the full-screen window";
    EXPECT_FALSE(middle.videoPlayer().isVisible());
    EXPECT_FALSE(nameBar->isVisible());

    FullScreenUtil::exitFullScreen();
    EXPECT_EQ(group.attendeeVideo().indexOf(&middle), 0);
    EXPECT_FALSE(middle.isVisible());
    cameraOn(group, 1);
    EXPECT_TRUE(middle.isVisible() && middle.videoPlayer().isVisible());
    EXPECT_TRUE(nameBar->isVisible()) << "the picture came back without its owner's name";
    EXPECT_EQ(group.attendeeVideo().indexOf(&middle), 0);
    EXPECT_EQ(middle.size(), QSizeF(120, 90));

    // The camera comes back while the cell still fills the screen.
    ui.doubleTap("middle");
    ASSERT_TRUE(middle.fullScreen());
    cameraOn(group, 1, false);
    cameraOn(group, 1);
    EXPECT_TRUE(middle.videoPlayer().isVisible() && nameBar->isVisible());
    FullScreenUtil::exitFullScreen();
    EXPECT_TRUE(middle.isVisible() && nameBar->isVisible());
    EXPECT_EQ(group.attendeeVideo().indexOf(&middle), 0);
}

// Its owner leaves the class while the cell is in full screen: the stream closes and the cell is taken off its box.
// The full screen keeps no name of the one who left, and its end must not bring the cell back into the box as a
// picture without an owner.
TEST_F(DesktopGroup, ACellClosedInFullScreenLeavesNoTraceInItsBox)
{
    auto& group = makeGroup(5);
    RCVideoWndCell& presenter = presenterInFullScreen(group);
    const auto nameBar = presenter.property("bottomInfoBar").value<QQuickItem*>();
    group.closeStream(FIRST_CHANNEL);
    EXPECT_FALSE(nameBar->isVisible()) << "the screen went on naming somebody who had left";
    EXPECT_FALSE(presenter.videoPlayer().isVisible());
    FullScreenUtil::exitFullScreen();
    EXPECT_FALSE(presenter.fullScreen());
    EXPECT_EQ(group.presenterVideo().count(), 0);
    EXPECT_FALSE(presenter.isVisible()) << "the closed cell lay over the empty presenter box";

    // The box is free for the next camera, and the owner's camera comes back there when it returns.
    cameraOn(group, 2);
    EXPECT_EQ(group.presenterVideo().items(), QList<QQuickItem*>{group.cell(FIRST_CHANNEL + 2)});
    cameraOn(group, 0);
    EXPECT_TRUE(presenter.isVisible() && presenter.videoPlayer().isVisible() && nameBar->isVisible());
    EXPECT_EQ(group.attendeeVideo().indexOf(&presenter), 1);
    EXPECT_EQ(placeOf(group, presenter).size(), QSizeF(120, 90));
}

// The owner drops out and joins again while the teacher still watches their cell in full screen: the stream
// opens again on the same channel, and the end of full screen must bring the picture back into a box.
TEST_F(DesktopGroup, AnOwnerWhoRejoinsDuringFullScreenIsPlacedWhenItEnds)
{
    config().customer = Config::customerClass;
    auto& group = makeGroup<RCVideoGroupWebClass>(5);
    Clock::setFrozen(true);
    RCVideoWndCell& presenter = presenterInFullScreen(group);
    const auto nameBar = presenter.property("bottomInfoBar").value<QQuickItem*>();
    group.closeStream(FIRST_CHANNEL);
    cameraOn(group, 0);
    EXPECT_TRUE(presenter.videoPlayer().isVisible() && nameBar->isVisible());
    Clock::advance(7s);

    FullScreenUtil::exitFullScreen();
    Clock::advance(1s);
    EXPECT_FALSE(presenter.fullScreen());
    EXPECT_TRUE(presenter.isVisible() && presenter.videoPlayer().isVisible() && nameBar->isVisible())
        << "the pupil who came back vanished from the screen";
    EXPECT_EQ(group.presenterVideo().items(), QList<QQuickItem*>{&presenter});
    EXPECT_EQ(placeOf(group, presenter).size(), QSizeF(240, 180));
    EXPECT_EQ(presenter.findChild<QQuickItem*>("onStageTime")->property("text").toString(), "00:00:08")
        << "on stage since the pupil came back, not since the full screen ended";

    // A camera that comes on after that leaves it where it is.
    cameraOn(group, 2);
    EXPECT_EQ(group.presenterVideo().items(), QList<QQuickItem*>{&presenter});
    EXPECT_EQ(group.attendeeVideo().count(), 2);
}

TEST_F(DesktopGroup, AHiddenGroupDecodesNoPicturesWhileTheSoundGoesOn)
{
    auto [group, theirs] = watchAnotherSender();
    ASSERT_FALSE(HasFailure());
    const auto lastPicture = [&] {
        const auto reading = testsignals::readPicture(theirs.videoPlayer().video().picture());
        return reading ? reading->capturedAtMs : -1;
    };
    ASSERT_EVENTUALLY(lastPicture() > 0 && testsignals::mixerPlays(testsignals::MICROPHONE_PITCHES[0]));

    group.setVisible(false);
    settle(500ms);
    const qint64 frozen = lastPicture();
    settle(1s);
    EXPECT_EQ(lastPicture(), frozen);
    EXPECT_TRUE(testsignals::mixerPlays(testsignals::MICROPHONE_PITCHES[0]));

    group.setVisible(true);
    EXPECT_EVENTUALLY(lastPicture() > frozen);

    // The cells of a new join while it is out of sight decode none either.
    group.setVisible(false);
    group.initStreams("42");
    ASSERT_EVENTUALLY(group.clip().connected());
    RCVideoWndCell& anew = cameraOn(group, 1);
    group.receiveAudio(FIRST_CHANNEL + 1, 1001, true);
    const auto pictureAnew = [&] { return bool(testsignals::readPicture(anew.videoPlayer().video().picture())); };
    ASSERT_EVENTUALLY(anew.player().stream() && anew.player().stream()->info().bytesLoaded > 0);
    settle(1s);
    EXPECT_FALSE(pictureAnew());
    EXPECT_TRUE(testsignals::mixerPlays(testsignals::MICROPHONE_PITCHES[0]));
    group.setVisible(true);
    EXPECT_EVENTUALLY(pictureAnew());
}

// A sender's camera that is pulled out stops its pictures and not its sound. The class is shown that no picture
// comes, as the sender's own cell shows it, and not the last one as if it were live; plugged back in, it is seen again.
TEST_F(DesktopGroup, APictureThatStopsWhileTheSoundGoesOnIsNotLeftStandingAsIfItWereLive)
{
    expectAPulledOutCameraTakenDownAndShownAgain();
}

// The host's own cell plays the recording then; the pupils' cameras beside it are live.
TEST_F(DesktopGroup, APupilsCameraPulledOutWhileTheHostReplaysARecordingAsLiveIsNotLeftStanding)
{
    config().isOpenShamLive = true;
    config().hostID = config().nodeID;
    ASSERT_TRUE(config().isHost());
    expectAPulledOutCameraTakenDownAndShownAgain();
}

} // namespace
} // namespace mirvala::test
