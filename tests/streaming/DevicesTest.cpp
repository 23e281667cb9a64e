#include "StreamingTest.h"
#include "runtime/SavedFile.h"
#include "streaming/VideoItem.h"
#include "streaming/devices/CameraFrames.h"
#include "streaming/devices/DeviceThread.h"
#include "streaming/devices/VoiceFilter.h"
#include "streaming/system/CameraPictures.h"

#include <QDir>
#include <QPainter>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <semaphore>
#include <thread>

extern "C" {
#include <libavutil/frame.h>
}

namespace mirvala::test {
namespace {

using DevicesTest = StreamingTest;

double energy(const SpeechFrame& frame)
{
    return std::inner_product(frame.samples.begin(), frame.samples.end(), frame.samples.begin(), 0.0);
}

/// Counts the hover events that reach it.
class HoverCounter : public QQuickItem {
public:
    using QQuickItem::QQuickItem;
    int moves = 0;

protected:
    void hoverMoveEvent(QHoverEvent* event) override
    {
        ++moves;
        event->accept();
    }
};

/// A camera's frame as the program receives it: read by the device library, then copied.
VideoFrame copyCameraFrame(const QVideoFrame& source)
{
    VideoFrame copy;
    useCameraFrame(source, [&](const CameraPicture& picture) { copy = copyCameraPicture(picture); });
    return copy;
}

/// The share of energy that is left in the last of twelve seconds, when the microphone hears only a noise that
/// comes in bursts or steadily, and that the speaker played 100 ms before.
double shareLeft(const VoiceFilter::Settings& settings, bool inBursts)
{
    VoiceFilter filter(settings);
    QRandomGenerator random(1);
    std::deque<SpeechFrame> room(5);
    double before = 0;
    double after = 0;
    for (int index = 0; index < 600; ++index) {
        SpeechFrame played;
        for (qint16& sample : played.samples)
            sample = inBursts && index % 20 >= 10 ? 0 : qint16(random.bounded(-3000, 3000));
        room.push_back(played);
        SpeechFrame heard = room.front();
        room.pop_front();

        before += index >= 550 ? energy(heard) : 0;
        filter.apply(heard, played);
        after += index >= 550 ? energy(heard) : 0;
    }
    return after / before;
}

TEST(VoiceFilter, RemovesEchoAndSteadyNoiseButKeepsSpeech)
{
    EXPECT_GT(shareLeft({.noiseSuppressionDb = -30}, true), 0.5);
    EXPECT_LT(shareLeft({.noiseSuppressionDb = -30}, false), 0.05);
    EXPECT_LT(shareLeft({.echoPathMs = 128}, true), 0.01);
}

TEST(CameraFrames, KeepTheirColourInEveryLayout)
{
    using enum QVideoFrameFormat::PixelFormat;
    // The bytes that repeat in each plane of a red picture: Y is 0x51, U 0x5a and V 0xf0.
    const std::pair<QVideoFrameFormat::PixelFormat, QByteArrayList> cases[] = {
        {Format_YUYV, {"515a51f0"}},     {Format_UYVY, {"5a51f051"}},          {Format_NV12, {"51", "5af0"}},
        {Format_NV21, {"51", "f05a"}},   {Format_YUV420P, {"51", "5a", "f0"}}, {Format_YV12, {"51", "f0", "5a"}},
        {Format_BGRX8888, {"0000ff00"}}, {Format_XRGB8888, {"00ff0000"}},
    };
    for (const auto& [format, planes] : cases) {
        SCOPED_TRACE(QVideoFrameFormat::pixelFormatToString(format).toStdString());
        QVideoFrame source(QVideoFrameFormat({64, 48}, format));
        ASSERT_TRUE(source.map(QVideoFrame::WriteOnly));
        for (int plane = 0; plane < planes.size(); ++plane) {
            const QByteArray pattern = QByteArray::fromHex(planes[plane]);
            for (int index = 0; index < source.mappedBytes(plane); ++index)
                source.bits(plane)[index] = uchar(pattern[index % pattern.size()]);
        }
        source.unmap();

        FrameConverter converter;
        const QImage picture = converter.toImage(converter.fit(copyCameraFrame(source), {32, 32}));
        ASSERT_EQ(picture.size(), QSize(32, 32));
        const QColor colour = picture.pixelColor(16, 16);
        EXPECT_GT(colour.red(), 240);
        EXPECT_LT(colour.green() + colour.blue(), 20);
    }
    EXPECT_TRUE(copyCameraFrame({}).isNull());
}

// The sound server can keep a device's thread from coming back, from opening the device or from opening it again in a
// beat. Closing it gives up on that thread in a few seconds instead of holding the class up for good, or at once for a
// thread known to be held up, or held up for a while already; the thread counts as left behind until it comes back,
// and then no beat runs any more and what it captured is let go.
TEST(DeviceThread, ClosingGivesUpOnAThreadThatDoesNotComeBackAndNoBeatRunsAfterIt)
{
    struct Case {
        const char* name;
        bool stuckInOpening;
        bool leftAtOnce;
        int heldUpForMs; ///< Before it is closed.
    };
    for (const Case& test :
         {Case{"opening", true, false, 0}, Case{"a beat", false, false, 0}, Case{"left behind at once", true, true, 0},
          Case{"opening held up a while", true, false, DeviceThread::HELD_UP_MS + 100},
          Case{"a beat held up a while", false, false, DeviceThread::HELD_UP_MS + 100}}) {
        SCOPED_TRACE(test.name);
        std::binary_semaphore stuck{0};
        std::binary_semaphore released{0};
        std::atomic_int beats = 0;
        auto captured = std::make_shared<int>();
        const std::weak_ptr<int> watched = captured;
        // The thread comes back by itself after a long time, so that a closing that waits for it shows as slow.
        const auto holdUp = [&] {
            stuck.release();
            released.try_acquire_for(30s);
        };
        auto thread = std::make_unique<DeviceThread>(
            10,
            [&, captured = std::move(captured)] {
                if (test.stuckInOpening)
                    holdUp();
                return [&, captured] {
                    if (beats++ == 0 && !test.stuckInOpening)
                        holdUp();
                };
            },
            DeviceThread::Closing::GivesUpOnAThreadThatHangs);
        ASSERT_TRUE(stuck.try_acquire_for(10s));
        const int beatsBefore = beats;
        const int leftBefore = DeviceThread::leftBehind();
        settle(Millis(test.heldUpForMs));

        const qint64 closingAtMs = mediaNowMs();
        if (test.leftAtOnce)
            DeviceThread::leaveBehind(std::move(thread));
        else
            thread.reset();
        const qint64 closedInMs = mediaNowMs() - closingAtMs;
        if (test.leftAtOnce || test.heldUpForMs > 0) {
            EXPECT_LT(closedInMs, DeviceThread::CLOSE_WAIT_MS / 2);
        } else {
            EXPECT_GE(closedInMs, DeviceThread::CLOSE_WAIT_MS - 100);
            EXPECT_LT(closedInMs, 10'000);
        }
        EXPECT_EQ(DeviceThread::leftBehind(), leftBefore + 1);

        released.release();
        EXPECT_TRUE(waitUntil([&] { return watched.expired() && DeviceThread::leftBehind() == leftBefore; }));
        EXPECT_EQ(beats, beatsBefore);
    }
}

// A program that ends past a device thread left behind skips its teardown, and with it the writer of what was saved for
// later: the class time that a host had reached, on its way to a busy disk, was lost, and the copy being written stayed
// beside the file. The ending writes what waits first.
TEST(DeviceThread, AnEndingPastAThreadLeftBehindWritesWhatWaitsToBeSaved)
{
    // The process that ends writes where this one looks.
    constexpr const char* WHERE = "MIRVALA_TEST_KEPT_FOLDER";
    if (qEnvironmentVariableIsEmpty(WHERE))
        qputenv(WHERE, scratchPath("kept").toLocal8Bit());
    const QString folder = qEnvironmentVariable(WHERE);
    const QString path = folder + "/classClocks.json";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [&] {
        std::binary_semaphore stuck{0};
        std::binary_semaphore never{0};
        auto thread = std::make_unique<DeviceThread>(
            10,
            [&] {
                stuck.release();
                never.acquire();
                return [] {};
            },
            DeviceThread::Closing::GivesUpOnAThreadThatHangs);
        if (!stuck.try_acquire_for(10s))
            std::_Exit(2);
        DeviceThread::leaveBehind(std::move(thread));
        if (DeviceThread::leftBehind() != 1)
            std::_Exit(3);
        // A disk that takes its time: the first content is still being written as the program ends.
        setBeforeWriting([](const QString&) { std::this_thread::sleep_for(300ms); });
        saveWholeLater(path, R"({"n":1})");
        saveWholeLater(path, R"({"n":2})");
        endProcess(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
    qunsetenv(WHERE);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"classClocks.json"});
    EXPECT_EQ(readFile(path), R"({"n":2})");
}

TEST(SystemDeviceLibrary, OpensTheLibraryBesideTheProgramAndNoOther)
{
    QString error;
    SystemDeviceLibrary* const library = openSystemDeviceLibrary(programPath("mirvala-devices.so"), error);
    ASSERT_NE(library, nullptr) << error.toStdString();
    EXPECT_EQ(library, systemDeviceLibrary());

    EXPECT_EQ(openSystemDeviceLibrary(programPath("no-such-library.so"), error), nullptr);
    EXPECT_TRUE(error.contains("no-such-library.so")) << error.toStdString();
    // A library that exists but exports no device table.
    EXPECT_EQ(openSystemDeviceLibrary("libz.so.1", error), nullptr);
    EXPECT_TRUE(error.endsWith("it has no mirvala_system_devices")) << error.toStdString();
}

TEST(FrameConverter, CropsToAnotherShapeInsteadOfStretching)
{
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(wide.scanLine(y)) + 140, 120, qRgb(0, 0, 255));

    FrameConverter converter;
    const QImage square = converter.toImage(converter.fit(VideoFrame::fromImage(wide), {50, 50}));
    ASSERT_EQ(square.size(), QSize(50, 50));
    EXPECT_GT(square.pixelColor(1, 25).blue(), 200);
    EXPECT_GT(square.pixelColor(48, 25).blue(), 200);
}

// A 4:2:0 picture of odd sides has colour planes of rounded-up halves; each plane's corners must go where its picture's
// do.
TEST(VideoFrame, TurnsAndMirrorsAPictureOfOddSidesInEveryPlane)
{
    AVFrame* odd = av_frame_alloc();
    odd->width = 5;
    odd->height = 3;
    odd->format = AV_PIX_FMT_YUV420P;
    ASSERT_EQ(av_frame_get_buffer(odd, 0), 0);
    const VideoFrame picture(odd);
    const auto corners = [](const AVFrame& frame, int plane) {
        const int width = plane == 0 ? frame.width : (frame.width + 1) / 2;
        const int height = plane == 0 ? frame.height : (frame.height + 1) / 2;
        const auto at = [&](int x, int y) -> uint8_t& { return frame.data[plane][y * frame.linesize[plane] + x]; };
        return std::array<uint8_t*, 4>{&at(0, 0), &at(width - 1, 0), &at(0, height - 1), &at(width - 1, height - 1)};
    };
    for (int plane = 0; plane < 3; ++plane) {
        for (int y = 0; y < (plane == 0 ? 3 : 2); ++y)
            std::fill_n(odd->data[plane] + y * odd->linesize[plane], plane == 0 ? 5 : 3, 0);
        for (int corner = 0; corner < 4; ++corner)
            *corners(*odd, plane)[corner] = uint8_t(10 * plane + corner + 1);
    }

    struct Case {
        int degrees;
        bool mirrored;
        std::array<int, 4> corners; ///< Which of the source's corners, 1 to 4, lands top left, top right, bottom left
                                    ///< and bottom right.
    };
    const Case cases[] = {
        {0, false, {1, 2, 3, 4}}, {90, false, {3, 1, 4, 2}}, {180, false, {4, 3, 2, 1}}, {270, false, {2, 4, 1, 3}},
        {0, true, {2, 1, 4, 3}},  {90, true, {4, 2, 3, 1}},  {180, true, {3, 4, 1, 2}},  {270, true, {1, 3, 2, 4}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QString("%1%2").arg(test.degrees).arg(test.mirrored ? " mirrored" : "").toStdString());
        const VideoFrame turned = picture.turned(test.degrees, test.mirrored);
        ASSERT_EQ(turned.size(), test.degrees % 180 == 0 ? QSize(5, 3) : QSize(3, 5));
        for (int plane = 0; plane < 3; ++plane) {
            const auto shown = corners(*turned.pixels(), plane);
            for (int corner = 0; corner < 4; ++corner)
                EXPECT_EQ(*shown[corner], 10 * plane + test.corners[corner])
                    << "plane " << plane << " corner " << corner;
        }
    }
}

/// The mean difference of two pictures of one size, in levels of a colour channel.
double meanDifference(const QImage& one, const QImage& other)
{
    double sum = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    return sum / (3.0 * one.width() * one.height());
}

TEST(FrameConverter, ShownPicturesKeepTheirColoursAndPlacesAtEverySize)
{
    // The quick filter leaves more out the more it shrinks a picture; an odd size shrinks unevenly.
    struct Case {
        QSize picture;
        QSize shown;
        double meanDifference;
    };
    const Case cases[] = {{{640, 480}, {240, 180}, 3.5}, {{640, 480}, {320, 240}, 3.5}, {{1280, 720}, {480, 270}, 3.5},
                          {{642, 482}, {240, 180}, 3.5}, {{320, 240}, {120, 90}, 7},    {{640, 480}, {120, 90}, 8},
                          {{641, 481}, {240, 180}, 6}};
    // One converter for all, as a feed's pictures change size.
    FrameConverter converter;
    for (const auto& [size, shownSize, bound] : cases) {
        SCOPED_TRACE(QString("%1x%2 at %3x%4")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(shownSize.width())
                         .arg(shownSize.height())
                         .toStdString());
        // Four coloured quarters, a white box across their corner and a band of narrow red and blue stripes.
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        const int w = size.width();
        const int h = size.height();
        painter.fillRect(0, 0, w / 2, h / 2, QColor(220, 30, 30));
        painter.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(30, 200, 40));
        painter.fillRect(0, h / 2, w / 2, h - h / 2, QColor(40, 40, 210));
        painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(230, 220, 30));
        painter.fillRect(w * 3 / 8, h * 3 / 8, w / 4, h / 4, Qt::white);
        const int stripe = w / 40;
        for (int x = 0; x < w; x += stripe)
            painter.fillRect(x, h * 7 / 8, stripe, h / 16, x / stripe % 2 ? QColor(230, 20, 20) : QColor(20, 20, 230));
        painter.end();

        // Planar 4:2:0, as decoded.
        const VideoFrame frame = converter.fit(VideoFrame::fromImage(image), size);
        ASSERT_EQ(frame.size(), size);
        const QImage expected =
            converter.toImage(frame).scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage shown = converter.toImage(frame, shownSize);
        ASSERT_EQ(shown.size(), shownSize);
        EXPECT_LT(meanDifference(shown, expected), bound);
        // Again, from the tables and buffers the converter kept.
        EXPECT_EQ(converter.toImage(frame, shownSize), shown);
    }
}

TEST_F(DevicesTest, LookUpsGiveOneObjectForEachDevice)
{
    EXPECT_EQ(MediaDevices::camera(-1), MediaDevices::camera(0));
    EXPECT_EQ(MediaDevices::camera(1)->position(), CameraPosition::Back);
    EXPECT_EQ(MediaDevices::camera(2), nullptr);
    EXPECT_EQ(MediaDevices::getMicrophone(1)->name(), MediaDevices::microphoneNames()[1]);
    EXPECT_TRUE(MediaDevices::getEnhancedMicrophone()->enhanced());

    Camera* before = MediaDevices::camera(1);
    MediaDevices::rescan();
    EXPECT_EQ(MediaDevices::camera(1), before);
}

// A camera's cable is knocked out during the lesson and put back, twice, the second time with a new mode asked for
// while it is out; the other camera films on throughout. The pictures stop while it is out and come again once it is
// back, to the stream that held the camera all along and to its preview. A camera first asked for while it is out
// films once it is plugged in.
TEST_F(DevicesTest, ACameraPulledOutFilmsAgainWhenItIsPluggedBackIn)
{
    const std::shared_ptr<void> plugBack(nullptr, [](void*) { MediaDevices::plugInTestCameras(true); });
    Camera& pulled = *MediaDevices::camera(0);
    Camera& other = *MediaDevices::camera(1);
    std::atomic<int> pictures = 0;
    std::atomic<int> othersPictures = 0;
    std::atomic<int> width = 0;
    const auto counting = [&](const Camera::Picture& picture) {
        width = picture.frame.size().width();
        ++pictures;
    };
    Tap stream = pulled.tap(counting);
    const Tap othersStream = other.tap([&](const Camera::Picture&) { ++othersPictures; });
    ASSERT_EVENTUALLY(pictures > 0);

    for (const int mode : {320, 640}) {
        SCOPED_TRACE(mode);
        MediaDevices::plugInTestCamera(0, false);
        // Out: no picture comes for longer than the other camera takes to bring several.
        ASSERT_EVENTUALLY([&] {
            const int before = pictures;
            const int othersBefore = othersPictures;
            settle(300ms);
            return pictures == before && othersPictures >= othersBefore + 2;
        }());
        pulled.setMode(mode, mode * 3 / 4, 12);
        EXPECT_TRUE(pulled.capturing());
        settle(300ms); // for a camera opened anew by the new mode to find itself out

        MediaDevices::plugInTestCamera(0, true);
        const int before = pictures;
        ASSERT_EVENTUALLY(pictures >= before + 3);
        EXPECT_EQ(width, mode);
        EXPECT_EQ(pulled.video().picture().width(), mode);
    }

    stream.reset();
    MediaDevices::plugInTestCamera(0, false);
    stream = pulled.tap(counting);
    const int before = pictures;
    settle(300ms);
    EXPECT_EQ(pictures, before);
    MediaDevices::plugInTestCamera(0, true);
    EXPECT_EVENTUALLY(pictures >= before + 3);
}

// The system's cameras hand their pictures over through the program's own event loop, and the capture's worker
// takes the newest at its rate. A program held up for longer than a lost camera is given, as on a busy computer,
// sees no picture meanwhile, but its camera was never lost: it is not closed, and films on without being opened again.
TEST_F(DevicesTest, ACameraIsNotTakenForLostWhileTheProgramIsHeldUp)
{
    struct Slot {
        std::mutex mutex;
        std::optional<VideoFrame> newest;
    };
    int openings = 0;
    std::atomic<int> pictures = 0;
    const auto open = [&](QSize size, int fps, const CameraInfo::Handler& handler) -> Capture {
        ++openings;
        struct Running {
            std::shared_ptr<Slot> slot = std::make_shared<Slot>();
            QTimer sensor;
            std::optional<DeviceThread> worker;
        };
        auto running = std::make_shared<Running>();
        running->sensor.callOnTimeout([slot = running->slot, size] {
            const std::lock_guard lock(slot->mutex);
            QImage picture(size, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            slot->newest = VideoFrame::fromImage(picture);
        });
        running->sensor.start(1000 / fps);
        running->worker.emplace(1000 / fps, [slot = running->slot, handler] {
            return [slot, handler] {
                std::unique_lock lock(slot->mutex);
                std::optional<VideoFrame> frame = std::exchange(slot->newest, std::nullopt);
                lock.unlock();
                if (frame)
                    handler(*frame, mediaNowMs());
            };
        });
        return running;
    };
    const CameraInfo info{"busy", "Busy camera", CameraPosition::Front, true, open};
    Camera camera(info, [&](const QByteArray& id) { return id == info.id ? std::optional(info) : std::nullopt; });
    camera.setMode(160, 120, 5);
    const Tap stream = camera.tap([&](const Camera::Picture&) { ++pictures; });
    ASSERT_EVENTUALLY(pictures >= 3);

    for (int round = 0; round < 2; ++round) {
        std::this_thread::sleep_for(3s);
        const int before = pictures;
        ASSERT_EVENTUALLY(pictures >= before + 3);
        settle(1s);
    }
    EXPECT_EQ(openings, 1);
    EXPECT_TRUE(camera.capturing());
}

TEST_F(DevicesTest, LoopBackKeepsTheMicrophoneOnAndAudible)
{
    EXPECT_EQ(microphone().activityLevel(), -1);
    microphone().setLoopBack(true);
    EXPECT_EVENTUALLY(testsignals::mixerPlays(TONE));
    EXPECT_FALSE(testsignals::mixerPlays(testsignals::MICROPHONE_PITCHES[1]));
    microphone().setLoopBack(false);
    EXPECT_FALSE(microphone().capturing());
    EXPECT_EQ(mixerLoudness(), 0);
}

TEST_F(DevicesTest, ATunedMicrophoneSoundsAtItsOwnPitch)
{
    const std::shared_ptr<void> retune(nullptr, [](void*) { MediaDevices::tuneTestMicrophone(0, TONE); });
    MediaDevices::tuneTestMicrophone(0, 550);
    microphone().setLoopBack(true);
    EXPECT_EVENTUALLY(testsignals::mixerPlays(550));
    EXPECT_FALSE(testsignals::mixerPlays(TONE));
    microphone().setLoopBack(false);
}

TEST_F(DevicesTest, TheItemDrawsACameraInEveryDirection)
{
    QQuickWindow window;
    window.resize(200, 200);
    VideoItem item(window.contentItem());
    item.setSize(window.size());
    item.attachCamera(&camera());
    window.show();

    camera().setMode(240, 320, 12);
    for (const int degrees : {90, 180, 270, 0}) {
        camera().setRotation(degrees);
        const qint64 since = mediaNowMs();
        std::optional<testsignals::Reading> reading;
        ASSERT_EVENTUALLY((reading = testsignals::readPicture(window.grabWindow())) && reading->capturedAtMs > since);
        EXPECT_EQ(reading->turnedBy, degrees);
        EXPECT_EQ(QSize(item.videoWidth(), item.videoHeight()), QSize(240, 320));
    }

    item.setLetterboxed(true);
    const QImage boxed = window.grabWindow();
    EXPECT_EQ(boxed.pixelColor(20, 100), window.color());
    EXPECT_TRUE(testsignals::readPicture(boxed.copy(25, 0, 150, 200)));

    item.attachCamera(nullptr);
    EXPECT_FALSE(camera().capturing());
    EXPECT_EQ(window.grabWindow().pixelColor(100, 100), window.color());
}

TEST_F(DevicesTest, AHiddenItemConvertsNothingAndIsUpToDateWhenShown)
{
    QQuickWindow window;
    window.resize(160, 120);
    QQuickItem parent(window.contentItem());
    parent.setVisible(false);
    VideoItem item(&parent);
    item.setSize(window.size());
    window.show();

    auto feed = std::make_unique<VideoFeed>();
    int announced = 0;
    QObject::connect(feed.get(), &VideoFeed::pictureChanged, [&] { ++announced; });
    item.attachFeed(feed.get());
    for (const int number : {0, 0, 1}) {
        feed->submit(VideoFrame::fromImage(testsignals::drawPicture({320, 240}, number, mediaNowMs())));
        settle();
        window.grabWindow();
    }
    EXPECT_EQ(feed->conversions(), 0);
    EXPECT_EQ(item.videoWidth(), 320);
    EXPECT_EQ(announced, 1) << "only the picture that brought the size";

    parent.setVisible(true);
    const auto reading = testsignals::readPicture(window.grabWindow());
    EXPECT_TRUE(reading && reading->camera == 1);
    feed->submit(VideoFrame::fromImage(testsignals::drawPicture({320, 240}, 0, mediaNowMs())));
    settle();
    EXPECT_EQ(announced, 2) << "a picture that is viewed";

    feed.reset();
    EXPECT_EQ(item.videoWidth(), 0);
    EXPECT_EQ(window.grabWindow().pixelColor(80, 60), window.color());
}

TEST_F(DevicesTest, PicturesAreConvertedAtTheSizeTheirViewersFill)
{
    QQuickWindow window;
    window.resize(640, 480);
    VideoItem small(window.contentItem());
    small.setSize({160, 90});
    window.show();
    VideoFeed feed;
    small.attachFeed(&feed);
    const auto submit = [&](int number) {
        feed.submit(VideoFrame::fromImage(
            testsignals::drawPicture({640, 480}, number % testsignals::CAMERA_COUNT, mediaNowMs())));
        settle();
        window.grabWindow();
    };

    // The first picture tells the item what it fills; those after it are made to cover it, keeping their shape.
    submit(0);
    submit(1);
    EXPECT_EQ(feed.shownPicture().size(), QSize(160, 120));
    EXPECT_EQ(feed.picture().size(), QSize(640, 480)) << "whoever asks for the picture itself gets it whole";
    const auto reading = testsignals::readPicture(window.grabWindow().copy(0, 0, 160, 90).scaled(640, 480));
    EXPECT_TRUE(reading && reading->camera == 1);

    // A larger viewer raises the size for both; none is ever made larger than the picture.
    VideoItem large(window.contentItem());
    large.setSize({320, 320});
    large.attachFeed(&feed);
    submit(2);
    submit(3);
    EXPECT_EQ(feed.shownPicture().size(), QSize(426, 320));
    large.setSize({1280, 960});
    submit(4);
    submit(5);
    EXPECT_EQ(feed.shownPicture().size(), QSize(640, 480));

    // A viewer that goes no longer counts.
    large.attachFeed(nullptr);
    submit(6);
    EXPECT_EQ(feed.shownPicture().size(), QSize(160, 120));

    // An ancestor's scale counts too, soon after it changes.
    window.contentItem()->setScale(2);
    int number = 7;
    EXPECT_EVENTUALLY((submit(number++), feed.shownPicture().size() == QSize(320, 240)));
}

TEST_F(DevicesTest, AnItemShownAgainDrawsTheLatestPictureAtItsOwnSize)
{
    QQuickWindow window;
    window.resize(640, 480);
    QQuickItem parent(window.contentItem());
    VideoItem item(&parent);
    item.setSize({160, 120});
    window.show();
    VideoFeed feed;
    item.attachFeed(&feed);
    const auto shownCamera = [&] {
        const auto reading = testsignals::readPicture(window.grabWindow().copy(0, 0, 160, 120).scaled(640, 480));
        return reading ? reading->camera : -1;
    };
    const auto submit = [&](int number) {
        feed.submit(VideoFrame::fromImage(testsignals::drawPicture({640, 480}, number, mediaNowMs())));
        settle();
    };
    submit(0);
    submit(0);
    ASSERT_EQ(shownCamera(), 0);

    // Hidden, it has nothing converted; shown again, the picture that came meanwhile is made at the item's size,
    // as those after it are, and whoever asks for the picture itself still gets it whole.
    parent.setVisible(false);
    settle();
    const qint64 conversions = feed.conversions();
    submit(1);
    EXPECT_EQ(feed.conversions(), conversions);
    parent.setVisible(true);
    EXPECT_EQ(shownCamera(), 1);
    EXPECT_EQ(feed.shownPicture().size(), QSize(160, 120));
    EXPECT_EQ(feed.conversions(), conversions + 1);
    EXPECT_EQ(feed.picture().size(), QSize(640, 480));
    submit(0);
    EXPECT_EQ(shownCamera(), 0);
    EXPECT_EQ(feed.shownPicture().size(), QSize(160, 120));
}

TEST_F(DevicesTest, ALargerViewerOfAHeldPictureDrawsItSharp)
{
    // Columns one pixel wide: whole they show as stripes, made at a small cell's size and stretched they show grey.
    QImage stripes(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, x % 2 ? 0xffffffu : 0xff000000u);

    QQuickWindow window;
    window.resize(640, 600);
    QQuickItem smallParent(window.contentItem());
    QQuickItem largeParent(window.contentItem());
    VideoItem small(&smallParent);
    small.setSize({160, 120});
    VideoItem large(&largeParent);
    large.setY(120);
    large.setSize({640, 480});
    window.show();
    VideoFeed feed;
    small.attachFeed(&feed);
    large.attachFeed(&feed);
    const auto largeShowsStripes = [&] {
        const QImage shown = window.grabWindow().copy(0, 120, 640, 480).convertToFormat(QImage::Format_RGB32);
        int edges = 0;
        for (int x = 1; x < shown.width(); ++x)
            edges += std::abs(qGray(shown.pixel(x, 240)) - qGray(shown.pixel(x - 1, 240))) > 128;
        return edges > shown.width() * 9 / 10;
    };

    // The small cell takes the held picture first, then the large one comes: as a picture that came while nobody
    // viewed it, and as one made for the small cell alone.
    for (const bool smallViewedIt : {false, true}) {
        SCOPED_TRACE(smallViewedIt ? "made for the small cell" : "came unviewed");
        largeParent.setVisible(false);
        smallParent.setVisible(smallViewedIt);
        settle();
        feed.submit(VideoFrame::fromImage(stripes));
        settle();
        smallParent.setVisible(true);
        window.grabWindow();
        EXPECT_EQ(feed.shownPicture().size(), QSize(160, 120));
        largeParent.setVisible(true);
        EXPECT_TRUE(largeShowsStripes());
        EXPECT_EQ(feed.shownPicture().size(), QSize(640, 480));
    }

    // A cell that grows into a large view, with no picture after: a paused video put in full screen.
    largeParent.setVisible(false);
    small.setParentItem(&largeParent);
    small.setY(120);
    settle();
    feed.submit(VideoFrame::fromImage(stripes));
    settle();
    largeParent.setVisible(true);
    large.setVisible(false);
    window.grabWindow();
    EXPECT_EQ(feed.shownPicture().size(), QSize(160, 120));
    small.setSize({640, 480});
    EXPECT_TRUE(largeShowsStripes());
}

TEST_F(DevicesTest, NewPicturesReachTheScreenWithoutSendingHoverThroughTheWindow)
{
    // Qt sends a hover event through the whole tree at every frame in which an item changed, while the mouse is
    // over the window; a new picture changes no item.
    QQuickWindow window;
    window.resize(320, 240);
    HoverCounter counter(window.contentItem());
    counter.setSize(window.size());
    counter.setAcceptHoverEvents(true);
    VideoItem item(window.contentItem());
    item.setSize({160, 120});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(&window, {200, 200});
    VideoFeed feed;
    item.attachFeed(&feed);

    const auto show = [&](int number) {
        feed.submit(VideoFrame::fromImage(testsignals::drawPicture({320, 240}, number, mediaNowMs())));
        settle(50ms);
        const auto reading = testsignals::readPicture(window.grabWindow().copy(0, 0, 160, 120).scaled(320, 240));
        return reading ? reading->camera : -1;
    };
    show(0);
    const int movesBefore = counter.moves;
    for (int number = 1; number <= 4; ++number)
        EXPECT_EQ(show(number % testsignals::CAMERA_COUNT), number % testsignals::CAMERA_COUNT);
    EXPECT_EQ(counter.moves, movesBefore);

    // A change of the item's own geometry still reaches the screen.
    item.setSize({320, 240});
    settle(50ms);
    const auto whole = testsignals::readPicture(window.grabWindow());
    EXPECT_TRUE(whole && whole->camera == 0);
}

} // namespace
} // namespace mirvala::test
