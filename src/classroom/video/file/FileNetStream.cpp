#include "classroom/video/file/FileNetStream.h"

#include "classroom/video/link/MediaDataEvent.h"
#include "classroom/video/link/NetStreamClient.h"
#include "runtime/Addresses.h"
#include "runtime/Bytes.h"
#include "streaming/codec/FlvMedia.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace mirvala {
namespace {

constexpr double EXTRA_BUFFER_LIMIT = 30;
constexpr Millis MAX_MADE_UP = 1s; // of ticks that a held-up thread swallowed
constexpr quint8 KEY_FRAME = 1;
constexpr quint8 AVC = 7;
constexpr quint8 SEQUENCE_HEADER = 0;

bool isKeyFrame(const FlvTag& tag)
{
    return tag.type == FlvTag::Video && !tag.payload.isEmpty() && (quint8(tag.payload[0]) >> 4) == KEY_FRAME;
}

bool isSequenceHeader(const FlvTag& tag)
{
    return isKeyFrame(tag) && (quint8(tag.payload[0]) & 0x0f) == AVC && tag.payload.size() > 1 &&
           quint8(tag.payload[1]) == SEQUENCE_HEADER;
}

FlvTag playStatusTag(quint32 timestamp)
{
    amf::Object status{{"code", QString(netstatus::PLAY_COMPLETE)}, {"level", QString("status")}};
    return {FlvTag::Data, timestamp, amf::encode0({QString("onPlayStatus"), status})};
}

} // namespace

FileNetStream::FileNetStream(const QUrl& url, QObject* parent) : NetStream(nullptr, {}, parent), m_request(url)
{
    NetStream::setBufferTime(MIN_BUFFER_TIME);
    setBufferTimeMax(0);
    listen(NET_STATUS, this, &FileNetStream::onStatus);
}

FileNetStream::~FileNetStream()
{
    if (m_source)
        m_source->abort();
}

QByteArray FileNetStream::header()
{
    return flvFileHeader();
}

void FileNetStream::setSource(const QUrl& url)
{
    m_request = url;
    m_requestHeader = true;
}

void FileNetStream::setClient(std::unique_ptr<NetStreamClient> client)
{
    m_client = std::move(client);
}

void FileNetStream::play()
{
    playAppended();
    NetStream::appendBytes(header());
    if (!m_request.isEmpty() && !m_source) {
        if (!mayOpen(m_request))
            m_log.error("play, refused address");
        else {
            m_network = std::make_unique<QNetworkAccessManager>();
            m_source = m_network->get(QNetworkRequest(m_request));
            connect(m_source, &QNetworkReply::readyRead, this, &FileNetStream::onBytes);
            connect(m_source, &QNetworkReply::errorOccurred, this, [this](QNetworkReply::NetworkError code) {
                m_log.error("download error " + QString::number(code));
            });
        }
    }
    m_mainTimer.start();
    m_isPlaying = true;
    m_isPaused = false;
    m_requestHeader = true;
    m_state = SEEK;
}

void FileNetStream::play2(const QString& transition)
{
    if (transition == "reset")
        play();
    else if (transition != "switch" && transition != "swap")
        m_log.warn("play2, a transition that a file does not know: " + transition);
}

void FileNetStream::close()
{
    if (m_source)
        m_source->abort();
    m_mainTimer.stop();
    m_state = HALT;
    NetStream::close();
}

// Download and parsing

// A web server's error page is not the file: the failed download ends here, and its own error is logged.
void FileNetStream::onBytes()
{
    const QVariant status = m_source ? m_source->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    if (status.isValid() && status.toInt() >= 300) {
        m_source->readAll();
        return;
    }
    while (m_source && m_source->bytesAvailable() > 0) {
        const QByteArray bytes = m_source->readAll();
        if (bytes.isEmpty())
            continue;
        try {
            for (const FlvTag& tag : m_flvParser.read(bytes))
                onTag(tag);
        } catch (const DecodeError& error) {
            m_log.error(QString("the download is no FLV file: ") + error.what());
            m_source->abort();
        }
    }
}

void FileNetStream::onTag(const FlvTag& tag)
{
    const auto index = quint32(m_flvTags.size());
    if (isKeyFrame(tag)) {
        if (isSequenceHeader(tag))
            m_SequenceHeaderPos = qint32(index);
        m_seekPoints.push_back({tag.timestamp, index});
    }
    m_flvTags.push_back(tag);
}

// Feeding

double FileNetStream::bufferLength() const
{
    return info().bufferLength;
}

bool FileNetStream::extraBufferingNeeded() const
{
    return m_wasBufferEmptied && m_isPlaying && !m_isPaused &&
           bufferLength() <= m_desiredBufferTimeMax + EXTRA_BUFFER_LIMIT;
}

void FileNetStream::onTimer()
{
    if (m_state == SEEK) {
        if (m_flvTags.empty())
            return;
        resetAppended();
        m_wasBufferEmptied = true;
        m_state = WAIT;
    } else if (m_state == WAIT) {
        if (bufferLength() < m_desiredBufferTimeMin || extraBufferingNeeded())
            m_state = PLAY;
    } else if (m_state == PLAY) {
        feed();
        if (bufferLength() > m_desiredBufferTimeMax)
            m_state = WAIT;
    } else if (m_state == STOP) {
        end();
    }
}

void FileNetStream::append(const QByteArray& bytes, bool script)
{
    NetStream::appendBytes(bytes);
    send(script ? MediaDataEvent::HOOK_SCRIPT_DATA : MediaDataEvent::HOOK_MEDIA_DATA, bytes);
}

// The decoder's configuration and the two tags after it, at the key frame's time, so that a viewer who comes in now
// can start there.
QByteArray FileNetStream::headerBlock(quint32 timestamp) const
{
    QByteArray block;
    for (qint32 index = m_SequenceHeaderPos; index < m_SequenceHeaderPos + 3 && index < qint32(m_flvTags.size());
         ++index) {
        FlvTag stamped = m_flvTags[size_t(index)];
        stamped.timestamp = timestamp;
        block += flvTagBytes(stamped);
    }
    return block;
}

// A tick that comes late stands for the periods it missed and feeds their bytes too, so that the file flows as fast
// on a busy computer as on a quick one instead of starving its viewers. It makes up for one second of them at most:
// after the computer was stopped for a minute, the viewers get no minute of the file in one burst, far more than
// their buffers are meant to hold, and the file goes on at its own pace.
void FileNetStream::feed()
{
    const auto periods = int(std::min<qint64>(m_mainTimer.periods(), MAX_MADE_UP / MAIN_TIMEOUT));
    const int budget = int(BITRATE * MAIN_TIMEOUT.count() / (8.0 * 1000) * 1.5) * periods;
    int fed = 0;
    while (fed < budget && m_currPos < m_flvTags.size()) {
        const FlvTag& tag = m_flvTags[m_currPos];
        const QByteArray bytes = flvTagBytes(tag);
        if (tag.type == FlvTag::Data) {
            append(bytes, true);
        } else {
            if (isKeyFrame(tag) && m_requestHeader) {
                const bool followsVideo = m_currPos > 0 && m_flvTags[m_currPos - 1].type == FlvTag::Video;
                if (!(isSequenceHeader(tag) && followsVideo)) {
                    append(headerBlock(tag.timestamp), false);
                    m_requestHeader = false;
                }
            }
            append(bytes, false);
        }
        ++m_currPos;
        fed += int(bytes.size());
    }
    m_state = m_currPos >= m_flvTags.size() ? STOP : WAIT;
}

void FileNetStream::end()
{
    const quint32 last = m_flvTags.empty() ? 0 : m_flvTags.back().timestamp;
    append(flvTagBytes(playStatusTag(last)), false);
    endAppended();
    m_state = HALT;
}

// Control

void FileNetStream::seek(double seconds)
{
    const double target = std::max(0.0, seconds);
    m_seekOffset = target;
    for (const RCKeyframePosition& point : m_seekPoints) {
        if (target * 1000 - point.timestamp < 0)
            break;
        m_currPos = point.position;
    }
    m_state = SEEK;
}

void FileNetStream::pause()
{
    m_isPaused = true;
    NetStream::pause();
}

void FileNetStream::resume()
{
    m_isPaused = false;
    NetStream::resume();
}

void FileNetStream::togglePause()
{
    m_isPaused = !m_isPaused;
    NetStream::togglePause();
}

void FileNetStream::setBufferTime(double seconds)
{
    NetStream::setBufferTime(seconds);
    m_desiredBufferTimeMin = std::max(MIN_BUFFER_TIME, seconds);
    m_desiredBufferTimeMax = m_desiredBufferTimeMin + ADDITIONAL_BUFFER_TIME;
}

double FileNetStream::time() const
{
    return m_seekOffset + NetStream::time();
}

double FileNetStream::dataTime() const
{
    return m_currPos < m_flvTags.size() ? m_flvTags[m_currPos].timestamp / 1000.0 : 0;
}

void FileNetStream::onStatus(const NetStatus& status)
{
    m_log.info("netStatus " + status.code);
    if (status.code == netstatus::BUFFER_EMPTY)
        m_wasBufferEmptied = true;
    else if (status.code == netstatus::BUFFER_FULL)
        m_wasBufferEmptied = false;
    else if (status.code == netstatus::PLAY_STREAM_NOT_FOUND)
        close();
}

} // namespace mirvala
