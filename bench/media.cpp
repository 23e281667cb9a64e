// What it costs to play a shared video, and to upload one.
#include "classroom/media/MediaUpload.h"
#include "foundation/Config.h"
#include "streaming/MediaDevices.h"
#include "streaming/ProgressivePlayer.h"
#include "support/Bench.h"
#include "support/LocalServers.h"
#include "support/MediaPeers.h"
#include "support/Testing.h"

#include <QEventLoop>
#include <QTcpSocket>

#include <sys/resource.h>

namespace mirvala::bench {
namespace {

constexpr int VIDEO_SECONDS = 15;
constexpr qint64 UPLOAD_BYTES = 500'000'000;

void require(bool condition, const char* complaint)
{
    if (!condition)
        throw std::runtime_error(complaint);
}

double cpuOfEndedChildren()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

/// Like the player, ffmpeg fetches the file, runs at its speed and decodes on one thread; more threads would only add
/// the cost of sharing the work.
double decodeWithFfmpeg(const QUrl& address)
{
    const double before = cpuOfEndedChildren();
    require(
        test::Ffmpeg("-re -threads 1 -i " + address.toString() + " -pix_fmt bgra -c:v rawvideo -f null -").succeeds(),
        "ffmpeg failed");
    return cpuOfEndedChildren() - before;
}

/// Every picture is converted for display, and the sound is mixed.
double playToTheEnd(const QUrl& address)
{
    const double before = cpuMilliseconds();
    ProgressivePlayer player;
    QEventLoop loop;
    player.listen(PLAYER_ENDED, &loop, [&] { loop.quit(); });
    player.listen(PLAYER_FAILED, &loop, [&] { loop.quit(); });
    player.video().addViewer();
    player.load(address);
    player.play();
    loop.exec();
    require(player.ended() && player.video().conversions() > VIDEO_SECONDS * 25 * 0.95, "pictures were lost");
    return cpuMilliseconds() - before;
}

void measurePlaying()
{
    const QString file = test::scratchPath("720p.mp4");
    require(test::Ffmpeg(QString("-f lavfi -i testsrc2=s=1280x720:r=25 -f lavfi -i sine=880 -t %1 -c:v libx264 "
                                 "-preset veryfast -b:v 2500k -pix_fmt yuv420p -c:a aac \"%2\"")
                             .arg(VIDEO_SECONDS)
                             .arg(file))
                .succeeds(),
            "the video could not be made");
    HttpServer server;
    server.listen();
    server.route("/720p.mp4", [&](const HttpRequest&) { return HttpReply::file(file); });

    MediaDevices::useTestDevices();
    const QUrl address = server.url("/720p.mp4");
    expectRatio({"CPU for playing 720p", playToTheEnd(address)}, {"ffmpeg decoding it", decodeWithFfmpeg(address)}, 1.5,
                "ms");
}

/// The stand-in would keep the file in this process's memory, so this server only counts.
void answerAfterDiscarding(QTcpSocket* socket)
{
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, received = qint64(0)]() mutable {
        const QByteArray block = socket->readAll();
        received += block.size();
        if (received > UPLOAD_BYTES && block.endsWith("\r\n"))
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 16\r\n\r\nhttp://a.b/c.mp4");
    });
}

void measureUploading()
{
    QFile file(test::scratchPath("large.mp4"));
    require(file.open(QIODevice::WriteOnly) && file.resize(UPLOAD_BYTES), "the file could not be made");
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        socket->setReadBufferSize(1 << 20);
        answerAfterDiscarding(socket);
    });
    config().docServerAddr = LOOPBACK;
    config().docServerPort = server.serverPort();

    const double before = residentMegabytes();
    double peak = before;
    MediaUpload upload;
    const test::Recorder responses(upload, MediaUpload::RESPONSE);
    upload.transfer(file.fileName());
    require(test::waitUntil(
                [&] {
                    peak = std::max(peak, residentMegabytes());
                    return !responses.empty();
                },
                300s),
            "the upload did not finish");
    expectAtMost({"memory added by uploading 500 MB", peak - before}, {"memory before", before}, 30, "MB");
}

} // namespace

void run()
{
    // First, while the heap holds no freed memory in which the upload's could hide.
    measureUploading();
    measurePlaying();
}

} // namespace mirvala::bench
