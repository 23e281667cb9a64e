// The outside programs that streams are tested against: ffmpeg, nginx's RTMP module and PulseAudio.
#pragma once

#include <QImage>
#include <QProcess>

#include <memory>

namespace mirvala::test {

/// A running program that ends with this object. Throws std::runtime_error if it cannot be started.
class PeerProcess : public QProcess {
public:
    PeerProcess(const QString& program, const QStringList& arguments);
    ~PeerProcess() override;

    /// Keeps the event loop running until the program has ended; true if it succeeded.
    [[nodiscard]] bool succeeds();
};

class Ffmpeg : public PeerProcess {
public:
    /// The options are split like a command line; double quotes keep blanks.
    explicit Ffmpeg(const QString& options);
};

/// Makes a file in the scratch folder, in the container that its name ends in, and returns its path. It has a tone of
/// 880 Hz and, unless it is an mp3 file, 25 pictures a second whose grey tells their time (see `timeShownBy`).
QString makeMediaFile(const QString& name, int seconds = 10);

/// The time in seconds, good to a tenth, of a picture from the first ten seconds of such a file; -1 for no picture.
double timeShownBy(const QImage& picture);

/// nginx on a free port, with the live applications "live" and "" (the empty name). It needs `tools/setup --peers`.
/// It relays sound and picture, but none of the classroom's data messages, in chunks of the given size.
class NginxPeer {
public:
    explicit NginxPeer(int chunkSize = 4096);

    quint16 port() const { return m_port; }
    /// "rtmp://127.0.0.1:port"
    QString url() const;

private:
    quint16 m_port;
    std::unique_ptr<PeerProcess> m_process;
};

/// A sound server whose default speaker is a null sink and whose default microphone hears that sink. It becomes this
/// process's and its children's, and must be started before anything has looked at a real device.
class PrivatePulseAudio {
public:
    PrivatePulseAudio();
    ~PrivatePulseAudio();

    /// Ends the server, as a crash would end it for its clients, and starts it again in the same place.
    void restart();
    /// The two halves of a restart: this thread's events wait meanwhile.
    void end();
    void start();

    /// Stops the server where it is, as one that hangs, and lets it go on.
    void pause();
    void resume();

private:
    std::unique_ptr<PeerProcess> m_process;
};

} // namespace mirvala::test
