/*
 * Measures how long a picture takes through one ffmpeg that encodes and publishes it and a second
 * that plays and decodes it. A timer draws pictures that carry their time of capture and writes
 * them to the first process. What the second one writes out is cut into pictures again, and the
 * time read from each is compared with the present. Timer and reader share this process's event
 * loop and clock, so the differences need no correction.
 */
#include "support/FfmpegChain.h"

#include "streaming/MediaTime.h"
#include "streaming/TestSignals.h"
#include "support/Bench.h"
#include "support/MediaPeers.h"
#include "support/Testing.h"

#include <QTimer>

namespace mirvala::bench {

double ffmpegChainDelayMs(const QString& url, const QSize SIZE)
{
    // Raw video has no headers, so both ends rely on this size to find the borders of pictures:
    // 320 x 240 x 4 = 307,200 bytes.
    const qint64 FRAME_BYTES = qint64(SIZE.width()) * SIZE.height() * 4;
    constexpr size_t WARM_UP = 24;
    constexpr size_t FRAMES = 120;

    test::Ffmpeg publisher(QString("-probesize 32 -f rawvideo -pix_fmt bgra -s %1x%2 -r 12 -i - -pix_fmt yuv420p "
                                   "-c:v libx264")
                               .arg(SIZE.width())
                               .arg(SIZE.height()) +
                           " -threads 1 -preset veryfast -tune zerolatency -g 12 -maxrate 180k "
                           "-bufsize 180k -flush_packets 1 -tcp_nodelay 1 -f flv " +
                           url);
    test::Ffmpeg player("-fflags nobuffer -flags low_delay -probesize 32 -analyzeduration 0 -threads 1 -i " + url +
                        " -fps_mode passthrough -threads 1 -pix_fmt bgra -flush_packets 1 -f rawvideo -");

    QTimer camera;
    camera.setTimerType(Qt::PreciseTimer);
    camera.callOnTimeout([&] {
        const QImage picture = testsignals::drawPicture(SIZE, 0, mediaNowMs());
        publisher.write(reinterpret_cast<const char*>(picture.constBits()), FRAME_BYTES);
    });
    // Whole-number division gives 83 ms, slightly more than twelve pictures a second.
    camera.start(1000 / 12);

    std::vector<double> delays;
    QObject::connect(&player, &QProcess::readyRead, &camera, [&] {
        // A pipe delivers pieces of any size. Only whole pictures are taken; the rest stays
        // buffered until more arrives.
        while (player.bytesAvailable() >= FRAME_BYTES) {
            const QByteArray pixels = player.read(FRAME_BYTES);
            // This QImage uses the bytes without copying them, so `pixels` must live as long as it
            // does.
            const QImage picture(reinterpret_cast<const uchar*>(pixels.constData()), SIZE.width(), SIZE.height(),
                                 QImage::Format_RGB32);
            if (const auto reading = testsignals::readPicture(picture))
                delays.push_back(double(mediaNowMs() - reading->capturedAtMs));
        }
    });
    if (!test::waitUntil([&] { return delays.size() >= WARM_UP + FRAMES; }, 60s))
        throw std::runtime_error("no pictures came through ffmpeg");
    return median({delays.begin() + WARM_UP, delays.end()});
}

} // namespace mirvala::bench
