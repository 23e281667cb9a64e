#include "streaming/ProgressivePlayer.h"
#include "StreamingTest.h"
#include "devserver/http/HttpServer.h"
#include "support/MediaPeers.h"
#include "support/WebProxy.h"

#include <QDataStream>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

namespace mirvala::test {
namespace {

class ProgressivePlayerTest : public StreamingTest {
protected:
    ProgressivePlayerTest()
    {
        web.listen();
        web.route("/", [](const HttpRequest& request) { return HttpReply::file(scratchPath(request.path.mid(1))); });
    }

    bool shows(double seconds) { return std::abs(timeShownBy(player.video().picture()) - seconds) < 0.25; }

    HttpServer web;
    ProgressivePlayer player;
    Recorder<MediaFileInfo> loads{player, PLAYER_LOADED};
    Recorder<NoBody> ends{player, PLAYER_ENDED};
    Recorder<MediaFileError> failures{player, PLAYER_FAILED};
};

TEST_F(ProgressivePlayerTest, PlaysPausesSeeksAndEndsInEveryContainer)
{
    for (const QString& name : QStringList{"课程.mp4", "film.flv", "song.mp3"}) {
        SCOPED_TRACE(name.toStdString());
        const bool hasPicture = !name.endsWith("mp3");
        makeMediaFile(name);
        player.load(web.url('/' + name));
        ASSERT_EVENTUALLY(player.loaded() && (!hasPicture || shows(0)));
        EXPECT_NEAR(loads.back().duration, 10, 0.2);
        EXPECT_EQ(loads.back().pictureSize, hasPicture ? QSize(64, 48) : QSize(0, 0));
        EXPECT_EQ(player.time(), 0);

        for (const double target : {7.0, 2.5}) {
            player.seek(target);
            EXPECT_EQ(player.time(), target);
            ASSERT_EVENTUALLY(player.bufferLength() > 1 && (!hasPicture || shows(target)));
        }
        // The file before, cut off while it played, dies away over the mixer's next block.
        EXPECT_EVENTUALLY(mixerLoudness() == 0);

        player.play();
        ASSERT_EVENTUALLY(player.time() > 3 && testsignals::mixerPlays(880));
        player.pause();
        const double pausedAt = player.time();
        ASSERT_EVENTUALLY(mixerLoudness() == 0 && (!hasPicture || shows(pausedAt)));
        EXPECT_EQ(player.time(), pausedAt);

        player.seek(9.5);
        player.play();
        ASSERT_EVENTUALLY(player.ended());
        EXPECT_EQ(player.time(), player.duration());
        EXPECT_TRUE(!hasPicture || shows(10));

        player.seek(0);
        ASSERT_EVENTUALLY(player.time() > 0.3 && player.time() < 9);
    }
    EXPECT_EQ(ends.size(), 3u);
    EXPECT_TRUE(failures.empty());
}

// A file goes where the class's web requests go: past the proxy to the loopback, and through the proxy that only the
// upper-case variable names.
TEST_F(ProgressivePlayerTest, AFileTakesTheWayOfTheWebRequestsThroughAProxy)
{
    makeMediaFile("song.mp3");
    WebProxy proxy(WebProxy::ANSWERS_NOTHING);
    const QByteArray proxyAddress = proxy.address();
    const QStringList& asked = proxy.asked;
    const ScopedVariable noneExempt("no_proxy", ""), noneExemptUpper("NO_PROXY", nullptr);
    {
        const ScopedVariable lower("http_proxy", proxyAddress.constData()), upper("HTTP_PROXY", nullptr);
        player.load(web.url("/song.mp3"));
        ASSERT_EVENTUALLY(player.loaded() || !failures.empty());
        EXPECT_TRUE(player.loaded());
        EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
    }
    const ScopedVariable lower("http_proxy", nullptr), upper("HTTP_PROXY", proxyAddress.constData());
    player.load(QUrl("http://media.school.invalid/song.mp3"));
    ASSERT_EVENTUALLY(!asked.isEmpty());
    // FFmpeg names the default port.
    EXPECT_EQ(asked[0], "GET http://media.school.invalid:80/song.mp3 HTTP/1.1");
}

// A school's server that no_proxy names may send the file on to one outside, which only the proxy reaches.
TEST_F(ProgressivePlayerTest, AFileThatASchoolServerSendsOnTakesTheProxyOutside)
{
    WebProxy proxy(WebProxy::ANSWERS_NOTHING);
    const QByteArray proxyAddress = proxy.address();
    web.route("/moved.mp3", [](const HttpRequest&) {
        return HttpReply{.status = 302, .location = "http://media.school.invalid/song.mp3"};
    });
    const ScopedVariable lower("http_proxy", proxyAddress.constData()), upper("HTTP_PROXY", nullptr);
    const ScopedVariable exempt("no_proxy", "127.0.0.1"), exemptUpper("NO_PROXY", nullptr);
    player.load(web.url("/moved.mp3"));
    ASSERT_EVENTUALLY(!proxy.asked.isEmpty() || !failures.empty());
    EXPECT_EQ(web.requests("/moved.mp3").size(), 1);
    ASSERT_FALSE(proxy.asked.isEmpty());
    EXPECT_EQ(proxy.asked[0], "GET http://media.school.invalid:80/song.mp3 HTTP/1.1");
}

/// Makes a film with a flash and a beep at the start of every second, and tells how much later than its flash a beep
/// leaves the mixer.
class FlashesAndBeeps {
public:
    explicit FlashesAndBeeps(ProgressivePlayer& player, int seconds = 12)
        : m_player(player), m_tap(SoundMixer::instance().tapOutput([this](const Samples& block) { hear(block); }))
    {
        Ffmpeg encoder(QString(R"(-f lavfi -i "color=black:s=64x48:r=25,format=yuv420p,)"
                               R"(geq=lum=if(lt(mod(T\,1)\,0.04)\,235\,16):cb=128:cr=128" )"
                               R"(-f lavfi -i "aevalsrc=exprs=0.8*lt(mod(t\,1)\,0.04)*sin(2*PI*1000*t):s=48000" )"
                               R"(-c:v libx264 -threads 1 -g 50 -c:a aac -t %2 -y "%1")")
                           .arg(scratchPath("flashes.mp4"))
                           .arg(seconds));
        m_made = encoder.succeeds();
        player.video().addViewer();
        QObject::connect(&player.video(), &VideoFeed::pictureChanged, &player, [this] { see(); });
    }

    bool made() const { return m_made; }

    /// In the middle of the pairs since the last call; 1000 when fewer than three were seen.
    qint64 soundLagMs()
    {
        const std::lock_guard lock(m_mutex);
        std::vector<qint64> lags;
        for (const qint64 flash : m_flashes) {
            const auto beep =
                std::ranges::min_element(m_beeps, {}, [flash](qint64 at) { return std::abs(at - flash); });
            if (beep != m_beeps.end() && std::abs(*beep - flash) < 300)
                lags.push_back(*beep - flash);
        }
        m_flashes.clear();
        m_beeps.clear();
        std::ranges::sort(lags);
        return lags.size() < 3 ? qint64(1000) : lags[lags.size() / 2];
    }

private:
    // A block is what the mixer rendered for the time just gone.
    void hear(const Samples& block)
    {
        const qint64 now = mediaNowMs();
        const size_t frames = block.size() / SoundMixer::CHANNELS;
        for (size_t i = 0; i < frames; ++i) {
            if (std::abs(block[i * SoundMixer::CHANNELS]) < 0.2f)
                continue;
            const qint64 at = now - qint64(frames - i) * 1000 / SoundMixer::RATE;
            const std::lock_guard lock(m_mutex);
            if (at - std::exchange(m_loudAtMs, at) > 300)
                m_beeps.push_back(at);
        }
    }

    void see()
    {
        const QImage picture = m_player.video().picture();
        const bool flash = !picture.isNull() && qGray(picture.pixel(picture.rect().center())) > 128;
        if (flash && !std::exchange(m_bright, flash)) {
            const std::lock_guard lock(m_mutex);
            m_flashes.push_back(mediaNowMs());
        }
        m_bright = flash;
    }

    ProgressivePlayer& m_player;
    std::mutex m_mutex;
    std::vector<qint64> m_beeps;
    std::vector<qint64> m_flashes;
    qint64 m_loudAtMs = 0;
    bool m_bright = false;
    bool m_made = false;
    Tap m_tap;
};

// The beep leaves the mixer when the flash is shown, from the start and after a seek.
TEST_F(ProgressivePlayerTest, SoundKeepsInStepWithThePictureFromTheStartAndAfterASeek)
{
    FlashesAndBeeps film(player);
    ASSERT_TRUE(film.made());
    player.load(web.url("/flashes.mp4"));
    ASSERT_EVENTUALLY(player.loaded());
    player.play();
    ASSERT_EVENTUALLY(player.time() > 4.5);
    EXPECT_LT(film.soundLagMs(), 12);

    player.seek(6.5);
    ASSERT_EVENTUALLY(player.time() > 6.5);
    film.soundLagMs();
    ASSERT_EVENTUALLY(player.time() > 10.5);
    EXPECT_LT(film.soundLagMs(), 12);
}

// A pupil who pauses a film again and again, each pause at its own moment in the mixer's beat, still hears it with
// its picture.
TEST_F(ProgressivePlayerTest, SoundKeepsInStepWithThePictureOverManyPauses)
{
    FlashesAndBeeps film(player, 20);
    ASSERT_TRUE(film.made());
    player.load(web.url("/flashes.mp4"));
    ASSERT_EVENTUALLY(player.loaded());
    player.play();
    ASSERT_EVENTUALLY(player.time() > 1.2);
    for (int pause = 0; pause < 24; ++pause) {
        // Lengths that are no multiple of the beat, so that the moments fall all over it.
        const double at = player.time() + 0.137 + 0.011 * pause;
        ASSERT_TRUE(waitUntil([&] { return player.time() > at; }, 10s));
        player.pause();
        settle(Millis(23 + 7 * pause));
        player.play();
    }
    const double from = player.time() + 0.5;
    ASSERT_EVENTUALLY(player.time() > from);
    film.soundLagMs();
    ASSERT_TRUE(waitUntil([&] { return player.time() > from + 4; }, 10s));
    EXPECT_LT(std::abs(film.soundLagMs()), 12);
}

// Phones film sideways and note in the file how the picture is to be turned; ffmpeg's own decoding shows the truth.
TEST_F(ProgressivePlayerTest, StandsAPhoneVideoUpright)
{
    // White in the top left quarter only.
    Ffmpeg encoder(QString(R"(-f lavfi -i color=black:s=64x48:r=25 -vf drawbox=x=0:y=0:w=32:h=24:color=white:t=fill )"
                           R"(-c:v libx264 -threads 1 -t 1 -y "%1")")
                       .arg(scratchPath("level.mp4")));
    ASSERT_TRUE(encoder.succeeds());
    for (const int tag : {90, 180, 270}) {
        SCOPED_TRACE(tag);
        const QString name = QString("phone%1.mp4").arg(tag);
        Ffmpeg tagger(QString(R"(-i "%1" -c copy -metadata:s:v:0 rotate=%2 -y "%3")")
                          .arg(scratchPath("level.mp4"))
                          .arg(tag)
                          .arg(scratchPath(name)));
        ASSERT_TRUE(tagger.succeeds());
        Ffmpeg reference(QString(R"(-i "%1" -frames:v 1 -y "%2.png")").arg(scratchPath(name), scratchPath(name)));
        ASSERT_TRUE(reference.succeeds());
        const QImage upright(scratchPath(name) + ".png");
        ASSERT_EQ(upright.size(), tag == 180 ? QSize(64, 48) : QSize(48, 64));

        player.load(web.url('/' + name));
        ASSERT_EVENTUALLY(player.loaded() && !player.video().picture().isNull());
        EXPECT_EQ(loads.back().pictureSize, upright.size());
        const QImage shown = player.video().picture();
        ASSERT_EQ(shown.size(), upright.size());
        for (const QPoint quarter : {QPoint(1, 1), QPoint(3, 1), QPoint(1, 3), QPoint(3, 3)}) {
            const QPoint middle(quarter.x() * upright.width() / 4, quarter.y() * upright.height() / 4);
            EXPECT_NEAR(qGray(shown.pixel(middle)), qGray(upright.pixel(middle)), 60)
                << middle.x() << "," << middle.y();
        }
    }
}

// Some cameras store their picture mirrored and say so in the same matrix that says how it is to be turned.
TEST_F(ProgressivePlayerTest, ShowsAMirroredVideoTheWayItsFileSays)
{
    // White in the top left quarter only.
    Ffmpeg encoder(QString(R"(-f lavfi -i color=black:s=64x48:r=25 -vf drawbox=x=0:y=0:w=32:h=24:color=white:t=fill )"
                           R"(-c:v libx264 -threads 1 -t 1 -y "%1")")
                       .arg(scratchPath("level.mp4")));
    ASSERT_TRUE(encoder.succeeds());
    const QByteArray level = readFile(scratchPath("level.mp4"));
    const qsizetype header = level.indexOf("tkhd");
    ASSERT_TRUE(header > 0 && level[header + 4] == 0); // The short form, whose matrix starts 40 bytes into the box.
    const qsizetype matrixAt = header + 4 + 40;

    struct Case {
        QString name;
        std::array<int, 4> turn; ///< The matrix's a, b, c and d, in whole numbers.
        QSize shape;
        QPoint white; ///< The quarter, in fourths of the picture.
    };
    const Case cases[] = {
        {"mirrored", {-1, 0, 0, 1}, QSize(64, 48), QPoint(3, 1)},
        {"upside-down", {1, 0, 0, -1}, QSize(64, 48), QPoint(1, 3)},
        {"transposed", {0, 1, 1, 0}, QSize(48, 64), QPoint(1, 1)},
        {"transposed-across", {0, -1, -1, 0}, QSize(48, 64), QPoint(3, 3)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name.toStdString());
        QByteArray film = level;
        QDataStream matrix(&film, QIODevice::ReadWrite);
        matrix.device()->seek(matrixAt);
        const auto [a, b, c, d] = test.turn;
        for (const qint32 entry : {a << 16, b << 16, 0, c << 16, d << 16, 0, 0, 0, 1 << 30})
            matrix << entry;
        QFile file(scratchPath(test.name + ".mp4"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(film) == film.size());
        file.close();

        player.load(web.url('/' + test.name + ".mp4"));
        ASSERT_EVENTUALLY(player.loaded() && !player.video().picture().isNull());
        EXPECT_EQ(loads.back().pictureSize, test.shape);
        const QImage shown = player.video().picture();
        ASSERT_EQ(shown.size(), test.shape);
        for (const QPoint quarter : {QPoint(1, 1), QPoint(3, 1), QPoint(1, 3), QPoint(3, 3)}) {
            const int gray = qGray(shown.pixel(quarter.x() * shown.width() / 4, quarter.y() * shown.height() / 4));
            if (quarter == test.white)
                EXPECT_GT(gray, 200) << quarter.x() << "," << quarter.y();
            else
                EXPECT_LT(gray, 60) << quarter.x() << "," << quarter.y();
        }
    }
}

// Films from discs and some cameras store wide pictures in narrow pixels, and say how wide a pixel is to be shown.
TEST_F(ProgressivePlayerTest, ShowsPixelsThatAreNotSquareInTheirShape)
{
    const std::pair<QString, QSize> cases[] = {{"2", QSize(128, 48)}, {"1/2", QSize(64, 96)}, {"1", QSize(64, 48)}};
    for (const auto& [aspect, shape] : cases) {
        SCOPED_TRACE(aspect.toStdString());
        const QString name = QString("wide%1.mp4").arg(shape.width() * shape.height());
        // White in the top left quarter only.
        Ffmpeg encoder(
            QString(
                R"(-f lavfi -i color=black:s=64x48:r=25 -vf drawbox=x=0:y=0:w=32:h=24:color=white:t=fill,setsar=%1 )"
                R"(-c:v libx264 -threads 1 -t 1 -y "%2")")
                .arg(aspect, scratchPath(name)));
        ASSERT_TRUE(encoder.succeeds());

        player.load(web.url('/' + name));
        ASSERT_EVENTUALLY(player.loaded() && !player.video().picture().isNull());
        EXPECT_EQ(loads.back().pictureSize, shape);
        const QImage shown = player.video().picture();
        ASSERT_EQ(shown.size(), shape);
        EXPECT_GT(qGray(shown.pixel(shape.width() / 4, shape.height() / 4)), 200);
        for (const QPoint dark : {QPoint(3, 1), QPoint(1, 3), QPoint(3, 3)})
            EXPECT_LT(qGray(shown.pixel(dark.x() * shape.width() / 4, dark.y() * shape.height() / 4)), 60);
    }
}

TEST_F(ProgressivePlayerTest, SeeksBeforeLoadingAndOnAServerWithoutRanges)
{
    const QByteArray film = readFile(makeMediaFile("plain.flv"));
    web.route("/plain", [&](const HttpRequest&) { return HttpReply{200, film, "video/x-flv"}; });
    player.load(web.url("/plain"));
    for (const double target : {8.0, 1.0}) {
        player.seek(target);
        ASSERT_EVENTUALLY(shows(target)) << target;
    }
}

TEST_F(ProgressivePlayerTest, RefusesWhatIsMissingDamagedOrNotOnTheWeb)
{
    const QString local = makeMediaFile("local.mp4", 1);
    writeScratchFile("noise.mp4", QByteArray(5000, 'x'));
    writeScratchFile("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nlocal.mp4\n#EXT-X-ENDLIST\n");
    makeMediaFile("other.mkv", 1);

    const std::pair<QUrl, MediaFileError::Kind> cases[] = {
        {web.url("/missing.mp4"), MediaFileError::NotFound}, {QUrl::fromLocalFile(local), MediaFileError::NotFound},
        {QUrl("concat:" + local), MediaFileError::NotFound}, {web.url("/noise.mp4"), MediaFileError::Damaged},
        {web.url("/list.m3u8"), MediaFileError::Damaged},    {web.url("/other.mkv"), MediaFileError::Damaged},
    };
    for (const auto& [address, kind] : cases) {
        SCOPED_TRACE(address.toString().toStdString());
        failures.clear();
        player.load(address);
        ASSERT_EVENTUALLY(player.failed());
        EXPECT_EQ(failures.at(0).kind, kind);
    }
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(web.requests("/local.mp4").isEmpty());
}

TEST_F(ProgressivePlayerTest, RefusesAPictureTooLargeToDecodeRatherThanPlayingItBlack)
{
    // Sound keeps the player from finding out at the end that no picture came.
    Ffmpeg encoder(QString(R"(-f lavfi -i sine=880 -f lavfi -i color=s=5120x2880:r=1 -c:v libx264 -preset ultrafast )"
                           R"(-threads 1 -c:a aac -t 2 "%1")")
                       .arg(scratchPath("wide.mp4")));
    ASSERT_TRUE(encoder.succeeds());

    player.load(web.url("/wide.mp4"));
    player.play();
    ASSERT_EVENTUALLY(player.failed() || player.ended());
    EXPECT_TRUE(loads.empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.at(0).kind, MediaFileError::Damaged);
}

TEST_F(ProgressivePlayerTest, ABrokenDownloadPlaysOutAndThenFails)
{
    const QByteArray film = readFile(makeMediaFile("cut.flv"));
    QTcpServer vanishing;
    vanishing.listen(QHostAddress::LocalHost);
    QObject::connect(&vanishing, &QTcpServer::newConnection, &owner, [&] {
        QTcpSocket* socket = vanishing.nextPendingConnection();
        vanishing.close();
        socket->waitForReadyRead();
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(film.size()) + "\r\n\r\n");
        socket->write(film.left(film.size() / 5));
        socket->disconnectFromHost();
    });

    player.load(http::address("127.0.0.1", vanishing.serverPort(), "/cut.flv"));
    player.play();
    ASSERT_EVENTUALLY(player.failed() || player.ended());
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(failures.at(0).kind, MediaFileError::Broken);
    EXPECT_GT(player.time(), 1);
}

TEST_F(ProgressivePlayerTest, ClosingDoesNotWaitForASilentServer)
{
    web.routeDeferred("/silent", [](const HttpRequest&, const HttpServer::Respond&) {});
    player.load(web.url("/silent"));
    ASSERT_EVENTUALLY(!web.requests("/silent").isEmpty());

    const qint64 start = mediaNowMs();
    player.close();
    EXPECT_LT(mediaNowMs() - start, 10000);
    settle();
    EXPECT_TRUE(failures.empty());
}

TEST_F(ProgressivePlayerTest, SoundStartsWithItsPictureAfterASeek)
{
    // Silent for five seconds, then the tone.
    const QString path = scratchPath("beep.mp4");
    Ffmpeg encoder(QString(R"(-f lavfi -i sine=880,volume='if(gte(t,5),3,0)':eval=frame )"
                           R"(-f lavfi -i color=s=64x48:r=25,format=yuv420p,geq=lum=16+20*T:cb=128:cr=128 )"
                           R"(-c:v libx264 -threads 1 -g 100 -qp 10 -c:a aac -t 10 -y "%1")")
                       .arg(path));
    ASSERT_TRUE(encoder.succeeds());
    player.load(web.url("/beep.mp4"));
    ASSERT_EVENTUALLY(player.loaded());
    player.seek(4);
    ASSERT_EVENTUALLY(player.bufferLength() > 1);
    player.play();
    ASSERT_TRUE(waitUntil([] { return mixerLoudness() > 0.05; }, 5s));
    EXPECT_NEAR(player.time(), 5, 0.15);
    EXPECT_NEAR(timeShownBy(player.video().picture()), 5, 0.15);
}

/// A tone of `pitch` at half of full scale, as a song file in the scratch folder that the test server serves.
bool makeTone(const QString& name, int pitch, int seconds)
{
    Ffmpeg encoder(QString(R"(-f lavfi -i aevalsrc=0.5*sin(2*PI*%2*t):s=44100 -t %3 -y "%1")")
                       .arg(scratchPath(name))
                       .arg(pitch)
                       .arg(seconds));
    return encoder.succeeds();
}

/// What the mixer plays while it is heard.
class HeardSound {
public:
    HeardSound()
        : m_tap(SoundMixer::instance().tapOutput([this](const Samples& block) {
              const std::lock_guard lock(m_mutex);
              m_heard.insert(m_heard.end(), block.begin(), block.end());
          }))
    {
    }

    void stop() { m_tap.reset(); }

    /// The largest change from one sample to the next: a wave cut off mid-swing jumps.
    float largestStep() const
    {
        const std::lock_guard lock(m_mutex);
        float step = 0;
        for (size_t i = SoundMixer::CHANNELS; i < m_heard.size(); i += SoundMixer::CHANNELS)
            step = std::max(step, std::abs(m_heard[i] - m_heard[i - SoundMixer::CHANNELS]));
        return step;
    }

    /// How long it was above a twentieth of full scale.
    double loudSeconds() const
    {
        const std::lock_guard lock(m_mutex);
        size_t loud = 0;
        for (size_t i = 0; i < m_heard.size(); i += SoundMixer::CHANNELS)
            loud += std::abs(m_heard[i]) > 0.05f;
        return double(loud) / SoundMixer::RATE;
    }

private:
    mutable std::mutex m_mutex;
    Samples m_heard;
    Tap m_tap;
};

TEST_F(ProgressivePlayerTest, PausesAndResumesASongWithoutAClick)
{
    // A tone changes by less than 0.03 from one sample to the next; a wave cut off mid-swing jumps by up to 0.5.
    for (const QString& name : QStringList{"tone.m4a", "tone.mp3"}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(makeTone(name, 440, 3));
        ProgressivePlayer song;
        Recorder<NoBody> ended{song, PLAYER_ENDED};
        song.load(web.url("/" + name));
        ASSERT_EVENTUALLY(song.loaded());
        HeardSound heard;
        song.play();
        for (const double pauseAt : {0.8, 1.6}) {
            ASSERT_TRUE(waitUntil([&] { return song.time() > pauseAt; }, 10s));
            song.pause();
            ASSERT_TRUE(waitUntil([] { return mixerLoudness() == 0; }, 5s));
            song.play();
        }
        ASSERT_EVENTUALLY(!ended.empty());
        ASSERT_TRUE(waitUntil([] { return mixerLoudness() == 0; }, 5s));
        heard.stop();

        EXPECT_LT(heard.largestStep(), 0.06);
        // Nothing of the song is lost on the way: a sine is above a tenth of its peak for 94 % of the time.
        EXPECT_NEAR(heard.loudSeconds(), 3 * 0.936, 0.03);
        song.close();
        settle();
    }
}

// A seek, a new file and closing, each while a song plays: the sound that is cut off dies away and what comes next
// swells in, as on a pause.
TEST_F(ProgressivePlayerTest, SeeksAndChangesASongWhilePlayingWithoutAClick)
{
    ASSERT_TRUE(makeTone("first.m4a", 440, 6) && makeTone("second.mp3", 660, 6));
    HeardSound heard;
    const auto playsUntil = [&](double seconds) { return waitUntil([&] { return player.time() > seconds; }, 10s); };

    player.load(web.url("/first.m4a"));
    ASSERT_EVENTUALLY(player.loaded());
    player.play();
    ASSERT_TRUE(playsUntil(0.6));
    player.seek(3.3071);
    ASSERT_TRUE(playsUntil(3.9));
    player.seek(1.1713);
    ASSERT_TRUE(playsUntil(1.6));
    player.load(web.url("/second.mp3"));
    ASSERT_EVENTUALLY(player.loaded());
    player.play();
    ASSERT_TRUE(playsUntil(0.7));
    player.seek(2.0417);
    ASSERT_TRUE(playsUntil(2.5));
    player.close();
    ASSERT_TRUE(waitUntil([] { return mixerLoudness() == 0; }, 5s));
    settle(100ms);

    heard.stop();
    // The tones change by less than 0.05 from one sample to the next; a wave cut off mid-swing jumps by up to 1.
    EXPECT_LT(heard.largestStep(), 0.08);
    // Each stretch sounds from a block or so after its start, and one of a sine's samples in sixteen is near zero: this
    // holds on a busy machine, and still fails if any stretch was silent.
    EXPECT_GT(heard.loudSeconds(), 0.8 * (0.6 + 0.6 + 0.4 + 0.7 + 0.5));
}

} // namespace
} // namespace mirvala::test
