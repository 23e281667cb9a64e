// A play stream fed from an FLV file that is downloaded over HTTP, paced by a timer and announced tag by tag.
#pragma once

#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "streaming/FlvFile.h"
#include "streaming/NetStream.h"

#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace mirvala {

class NetStreamClient;

/// Where a video key frame lies in the tag list.
struct RCKeyframePosition {
    quint32 timestamp = 0; ///< ms
    quint32 position = 0;
};

/// Every tag that it feeds to itself is also raised as MediaDataEvent::HOOK_MEDIA_DATA, or HOOK_SCRIPT_DATA for script
/// data, with the very bytes fed, so that an owner can send them elsewhere. The download is parsed as it arrives and
/// kept whole; seeking goes by key frame. Times are in seconds.
class FileNetStream : public NetStream {
public:
    // The states of the feeding machine; load, read and the fragments are never entered here.
    static constexpr char INIT[] = "init";
    static constexpr char WAIT[] = "wait";
    static constexpr char PLAY[] = "play";
    static constexpr char SEEK[] = "seek";
    static constexpr char STOP[] = "stop";
    static constexpr char HALT[] = "halt";

    static constexpr Millis MAIN_TIMEOUT = 25ms;
    static constexpr double MIN_BUFFER_TIME = 1;
    static constexpr double ADDITIONAL_BUFFER_TIME = 2;
    static constexpr int BITRATE = 204800;

    explicit FileNetStream(const QUrl& url = {}, QObject* parent = nullptr);
    ~FileNetStream() override;

    /// The file header and the first previous tag size.
    static QByteArray header();

    /// Takes effect at the next play(); asks for the decoder's configuration before the next key frame.
    void setSource(const QUrl& url);
    void requestHeader() { m_requestHeader = true; }
    /// Receives the script data that is played, such as the file's metadata.
    void setClient(std::unique_ptr<NetStreamClient> client);
    NetStreamClient* client() const { return m_client.get(); }

    void play();
    /// A "reset" transition plays from the start; "switch" and "swap" change nothing here.
    void play2(const QString& transition);
    void seek(double seconds);
    void pause();
    void resume();
    void togglePause();
    /// Ends the download and the feeding; the tags stay.
    void close();

    void setBufferTime(double seconds);
    double time() const;
    /// Of the tag that is fed next; 0 at the end.
    double dataTime() const;

    QString state() const { return m_state; }
    const std::vector<FlvTag>& tags() const { return m_flvTags; }
    const std::vector<RCKeyframePosition>& seekPoints() const { return m_seekPoints; }
    quint32 position() const { return m_currPos; }
    bool isPlaying() const { return m_isPlaying; }

private:
    void onTimer();
    void onBytes();
    void onTag(const FlvTag& tag);
    void feed();
    void end();
    void append(const QByteArray& bytes, bool script);
    QByteArray headerBlock(quint32 timestamp) const;
    bool extraBufferingNeeded() const;
    double bufferLength() const;
    void onStatus(const NetStatus& status);

    double m_desiredBufferTimeMin = MIN_BUFFER_TIME;
    double m_desiredBufferTimeMax = MIN_BUFFER_TIME + ADDITIONAL_BUFFER_TIME;
    double m_seekOffset = 0;
    QString m_state = INIT;
    quint32 m_currPos = 0;
    qint32 m_SequenceHeaderPos = 0;
    bool m_requestHeader = true;
    FlvReader m_flvParser;
    bool m_wasBufferEmptied = false;
    bool m_isPlaying = false;
    bool m_isPaused = false;
    QUrl m_request;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_source;
    std::unique_ptr<NetStreamClient> m_client;
    std::vector<FlvTag> m_flvTags;
    std::vector<RCKeyframePosition> m_seekPoints;
    Timer m_mainTimer{MAIN_TIMEOUT, Timer::Repeating, [this] { onTimer(); }};
    Log m_log{"FileNetStream"};
};

} // namespace mirvala
