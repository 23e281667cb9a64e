/*
 * Runs ffmpeg, nginx and PulseAudio as child processes and makes media files whose pictures carry
 * their own time. PeerProcess ties a program's life to its object; the two servers are started
 * through it, and their starts return only once the server takes clients, or throw. These waits go
 * through waitUntil(), so the test's own events are handled meanwhile.
 */
#include "support/MediaPeers.h"

#include "devserver/Ports.h"
#include "support/Testing.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <csignal>

#include <sys/prctl.h>

namespace mirvala::test {
namespace {

// From 16 the luma reaches 216 after ten seconds. Video range ends at 235, so from about the
// eleventh second on the grey no longer tells the time.
constexpr int LUMA_PER_SECOND = 20;

constexpr char NGINX_CONFIGURATION[] = R"(
    load_module %1;
    daemon off;
    master_process off;
    pid %2;
    events {}
    rtmp {
        access_log off;
        server {
            listen 127.0.0.1:%3;
            chunk_size %4;
            live on;
            publish_notify on;
            application live {}
            application "" {}
        }
    })";

// The system picks the port. The probe closes on return, which is what lets another program listen
// there.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress(LOOPBACK));
    return probe.serverPort();
}

bool accepts(quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(LOOPBACK, port);
    return probe.waitForConnected(1000);
}

void require(bool condition, const QString& problem)
{
    if (!condition)
        throw std::runtime_error(problem.toStdString());
}

} // namespace

PeerProcess::PeerProcess(const QString& program, const QStringList& arguments)
{
    setProcessChannelMode(ForwardedErrorChannel);
    // Must be set before start(), as it runs in the child between fork and exec. The signal comes
    // when the thread that started the program ends, so that thread has to live as long as the
    // program is needed.
    setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); }); // Not even a crash leaves it behind.
    start(program, arguments);
    require(waitForStarted(), "cannot start " + program + "; run tools/setup --peers");
}

PeerProcess::~PeerProcess()
{
    // SIGKILL also ends a program that SIGSTOP has halted, as pause() does. The wait then collects
    // it before QProcess is destroyed.
    kill();
    waitForFinished();
}

// A program that takes longer than 120 seconds counts as failed, but runs on until the destructor.
bool PeerProcess::succeeds()
{
    return waitUntil([this] { return state() == NotRunning; }, 120s) && exitStatus() == NormalExit && exitCode() == 0;
}

Ffmpeg::Ffmpeg(const QString& options) : PeerProcess("ffmpeg", splitCommand("-nostdin -y -v fatal " + options)) {}

QString makeMediaFile(const QString& name, int seconds)
{
    // T is the time in seconds, so the luma at 3 s is 16 + 20 * 3 = 76. The low -qp keeps the grey
    // close to that, and -g 100 without scene cuts puts a key frame every 4 seconds.
    const QString picture = QString("-f lavfi -i color=s=64x48:r=25,format=yuv420p,geq=lum=16+%1*T:cb=128:cr=128 "
                                    "-c:v libx264 -threads 1 -g 100 -sc_threshold 0 -qp 10 -c:a aac")
                                .arg(LUMA_PER_SECOND);
    const QString path = scratchPath(name);
    Ffmpeg encoder(QString(R"(-f lavfi -i sine=880,volume=3 %1 -t %2 "%3")")
                       .arg(name.endsWith(".mp3") ? QString() : picture, QString::number(seconds), path));
    require(encoder.succeeds(), "ffmpeg cannot make " + name);
    return path;
}

double timeShownBy(const QImage& picture)
{
    // Video range spreads 219 steps of luma over 255 of grey. At 3 s luma 76 shows as grey 70, and
    // 70 * 219 / 255 / 20 gives 3.006.
    return picture.isNull() ? -1 : qGray(picture.pixel(picture.rect().center())) * 219.0 / 255 / LUMA_PER_SECOND;
}

NginxPeer::NginxPeer(int chunkSize) : m_port(freePort())
{
    const QString name = QString("nginx-%1").arg(m_port);
    const QString configuration = QString(NGINX_CONFIGURATION)
                                      .arg(sourcePath("build/peers/usr/lib/nginx/modules/ngx_rtmp_module.so"),
                                           scratchPath(name + ".pid"), QString::number(m_port))
                                      .arg(chunkSize);
    m_process = std::make_unique<PeerProcess>(
        sourcePath("build/peers/usr/sbin/nginx"),
        QStringList{"-e", scratchPath(name + ".log"), "-c", writeScratchFile(name + ".conf", configuration.toUtf8())});
    require(waitUntil([this] { return accepts(m_port); }), "nginx does not listen");
}

QString NginxPeer::url() const
{
    return QString("rtmp://%1:%2").arg(LOOPBACK).arg(m_port);
}

PrivatePulseAudio::PrivatePulseAudio()
{
    start();
}

void PrivatePulseAudio::restart()
{
    end();
    start();
}

// The killed server leaves its socket file behind. start() takes that file as the sign of a
// listening server, so it has to go first.
void PrivatePulseAudio::end()
{
    m_process->kill();
    m_process->waitForFinished();
    QFile::remove(scratchPath("pulse.socket"));
}

void PrivatePulseAudio::pause()
{
    ::kill(pid_t(m_process->processId()), SIGSTOP);
}

void PrivatePulseAudio::resume()
{
    ::kill(pid_t(m_process->processId()), SIGCONT);
}

void PrivatePulseAudio::start()
{
    // Without rewinds the sink's monitor gets all that is played, however the streams come and go.
    const QString socket = scratchPath("pulse.socket");
    // -n keeps the default script from being loaded, which leaves these three modules: the sink, a
    // microphone fed by the sink's monitor, and the socket.
    m_process = std::make_unique<PeerProcess>(
        "pulseaudio", QStringList{"-n", "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no", "--disable-shm",
                                  "--log-target=file:" + scratchPath("pulse.log"), "-L",
                                  "module-null-sink sink_name=room norewinds=1", "-L",
                                  "module-remap-source source_name=ear master=room.monitor", "-L",
                                  "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
    require(waitUntil([&] { return QFile::exists(socket); }), "PulseAudio does not listen");
    // Set before pactl runs, which inherits it and so asks this server rather than the user's own.
    qputenv("PULSE_SERVER", "unix:" + socket.toLocal8Bit());
    // Its socket is there a moment before it takes clients, and on a loaded machine a client that came then would
    // find no devices.
    require(waitUntil([] { return PeerProcess("pactl", {"info"}).succeeds(); }), "PulseAudio does not answer");
}

// The server is killed after this body, when `m_process` is destroyed.
PrivatePulseAudio::~PrivatePulseAudio()
{
    settle(); // Lets a speaker that is no longer wanted close before its server goes.
    qunsetenv("PULSE_SERVER");
}

} // namespace mirvala::test
