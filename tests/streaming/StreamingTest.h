// The fixture of the streaming tests: a media stand-in, synthetic devices, and streams that remember their events.
#pragma once

#include "devserver/media/MediaServer.h"
#include "streaming/Camera.h"
#include "streaming/MediaDevices.h"
#include "streaming/MediaTime.h"
#include "streaming/Microphone.h"
#include "streaming/NetConnection.h"
#include "streaming/NetStream.h"
#include "streaming/SoundMixer.h"
#include "streaming/TestSignals.h"
#include "support/Testing.h"

namespace mirvala::test {

template <class Source>
class Watched : public Source {
public:
    using Source::Source;

    qsizetype reports(const QString& code) const { return std::ranges::count(statuses, code, &NetStatus::code); }

    Recorder<NetStatus> statuses{*this, NET_STATUS};
    Recorder<DataMessage> messages{*this, STREAM_MESSAGE};
};

using Connection = Watched<NetConnection>;
using Stream = Watched<NetStream>;

/// Whether the feed shows a test picture that was captured after the given moment.
inline bool showsPictureSince(VideoFeed& feed, qint64 sinceMs)
{
    const auto reading = testsignals::readPicture(feed.picture());
    return reading && reading->capturedAtMs >= sinceMs;
}

inline double mixerLoudness()
{
    return testsignals::loudness(SoundMixer::instance().recentOutput());
}

class StreamingTest : public testing::Test {
protected:
    void SetUp() override
    {
        MediaDevices::useTestDevices();
        SoundMixer::instance().setVolume(1);
        camera().setRotation(0);
        camera().setMode(320, 240, 12);
        camera().setQuality(23040, 80);
        microphone().setGain(50);
        // What an earlier test played may still be dying away in the mixer, and would pass for this test's sound.
        ASSERT_EVENTUALLY(mixerLoudness() == 0);
        ASSERT_TRUE(server.listen());
    }

    static Camera& camera() { return *MediaDevices::camera(); }
    static Microphone& microphone() { return *MediaDevices::microphone(); }

    /// A connection that is up and lasts as long as the test.
    Connection* connectTo(const QString& url = {})
    {
        auto* connection = new Connection(&owner);
        connection->open(url.isEmpty() ? server.url() : url);
        EXPECT_EVENTUALLY(connection->connected());
        return connection;
    }

    static void publishDevices(Stream& stream, const QString& name)
    {
        stream.attachCamera(&camera());
        stream.attachMicrophone(&microphone());
        stream.publish(name);
        EXPECT_EVENTUALLY(stream.reports(netstatus::PUBLISH_START));
    }

    static constexpr double TONE = testsignals::MICROPHONE_PITCHES[0];
    static inline const VideoSettings H264{.codec = VideoSettings::Codec::H264,
                                           .profile = VideoSettings::Profile::Main,
                                           .bandwidth = 23040,
                                           .quality = 80};

    MediaServer server{scratchPath(testing::UnitTest::GetInstance()->current_test_info()->name())};
    QObject owner;
};

} // namespace mirvala::test
