#include "streaming/playback/Demuxer.h"

#include "runtime/Addresses.h"
#include "runtime/Http.h"
#include "streaming/MediaTime.h"
#include "streaming/codec/Decoder.h"
#include "streaming/codec/Ffmpeg.h"
#include "streaming/codec/VideoFrame.h"

#include <QRegularExpression>

#include <array>
#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace mirvala {
namespace {

constexpr AVRational MILLISECONDS{1, 1000};
constexpr qint64 MAX_TIME_MS = qint64(1) << 40;

constexpr std::pair<const char*, const char*> OPTIONS[] = {
    {"protocol_whitelist", "http,https,httpproxy,tcp,tls"},
    {"format_whitelist", "mov,flv,mp3"},
    {"tls_verify", "1"},
    {"rw_timeout", "20000000"},
    // Servers drop a connection that stands still during a long pause.
    {"reconnect", "1"},
    {"reconnect_delay_max", "2"},
};

/// Whether FFmpeg, by its own reading of http_proxy and no_proxy, asks this host directly. It reads them again for
/// every server that a redirect leads to, which a proxy given to it as an option would not change.
bool ffmpegGoesDirect(const QString& host)
{
    if (!qgetenv("http_proxy").startsWith("http://"))
        return true;
    for (QString name :
         QString::fromLocal8Bit(qgetenv("no_proxy")).split(QRegularExpression("[ ,]"), Qt::SkipEmptyParts)) {
        if (name == "*")
            return true;
        if (name.startsWith('*'))
            name.remove(0, 1);
        if (name.startsWith('.'))
            name.remove(0, 1);
        if (!name.isEmpty() && host.endsWith(name) &&
            (host.size() == name.size() || host[host.size() - name.size() - 1] == '.'))
            return true;
    }
    return false;
}

struct Orientation {
    int turnDegrees = 0;
    bool mirrored = false;
};

/// A phone films in its sensor's landscape and notes in the file how the picture is to be turned. A matrix that also
/// mirrors is read as a mirror left to right followed by a turn: a mirror top to bottom is that and half a turn.
Orientation orientation(const AVStream& stream)
{
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!data || size < 9 * sizeof(int32_t))
        return {};
    std::array<int32_t, 9> matrix;
    std::memcpy(matrix.data(), data, sizeof(matrix));
    // Points are rows multiplied by the matrix, so a mirror before it is its first row negated.
    const bool mirrored = double(matrix[0]) * matrix[4] - double(matrix[1]) * matrix[3] < 0;
    if (mirrored) {
        matrix[0] = -matrix[0];
        matrix[1] = -matrix[1];
    }
    const double counterclockwise = av_display_rotation_get(matrix.data());
    if (std::isnan(counterclockwise))
        return {};
    const int quarterTurns = int(std::lround(-counterclockwise / 90));
    return {(quarterTurns % 4 + 4) % 4 * 90, mirrored};
}

qint64 toMs(qint64 time, AVRational unit)
{
    return std::clamp<qint64>(av_rescale_q(time, unit, MILLISECONDS), -MAX_TIME_MS, MAX_TIME_MS);
}

} // namespace

Demuxer::Demuxer(const QUrl& address, std::atomic_bool& interrupted) : m_address(address), m_interrupted(interrupted)
{
    ffmpeg::silenceLog();
}

Demuxer::~Demuxer()
{
    avformat_close_input(&m_context);
}

bool Demuxer::open()
{
    avformat_close_input(&m_context);
    if (!mayOpen(m_address))
        return fail(MediaFileError::NotFound, AVERROR_PROTOCOL_NOT_FOUND);

    m_context = avformat_alloc_context();
    m_context->interrupt_callback = {[](void* flag) { return int(static_cast<std::atomic_bool*>(flag)->load()); },
                                     &m_interrupted};
    AVDictionary* options = nullptr;
    for (const auto& [name, value] : OPTIONS)
        av_dict_set(&options, name, value, 0);
    // FFmpeg reads only some of the ways in which a system names its proxy, and knows no loopback: a file goes
    // where the class's web requests go. A proxy that FFmpeg cannot speak is left to FFmpeg's own choice, and so is a
    // server that it asks directly anyway, so that a redirect from it to the outside world still takes the proxy.
    if (const QNetworkProxy proxy = http::proxyFor(m_address); proxy.type() == QNetworkProxy::NoProxy) {
        if (!ffmpegGoesDirect(m_address.host(QUrl::FullyEncoded)))
            av_dict_set(&options, "http_proxy", "", 0);
    } else if (proxy.type() == QNetworkProxy::HttpProxy) {
        QUrl through;
        through.setScheme("http");
        through.setHost(proxy.hostName());
        through.setPort(proxy.port());
        through.setUserName(proxy.user());
        through.setPassword(proxy.password());
        av_dict_set(&options, "http_proxy", through.toEncoded().constData(), 0);
    }
    int result = avformat_open_input(&m_context, m_address.toEncoded().constData(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        const bool fetched = result == AVERROR_INVALIDDATA || result == AVERROR_EOF || result == AVERROR(EINVAL);
        return fail(fetched ? MediaFileError::Damaged : MediaFileError::NotFound, result);
    }

    if (result = avformat_find_stream_info(m_context, nullptr); result < 0)
        return fail(MediaFileError::Damaged, result);
    m_audio = findTrack(AVMEDIA_TYPE_AUDIO);
    m_video = findTrack(AVMEDIA_TYPE_VIDEO);
    // Such a picture would stay black while the sound played on, as though nothing were wrong.
    if (m_video.format && qint64(m_video.format->width) * m_video.format->height > Decoder::MAX_PIXELS)
        return fail(MediaFileError::Damaged, AVERROR_PATCHWELCOME);
    return m_audio.format || m_video.format || fail(MediaFileError::Damaged, AVERROR_STREAM_NOT_FOUND);
}

MediaFileInfo Demuxer::info() const
{
    QSize picture = m_video.format
                        ? squarePixelSize(QSize(m_video.format->width, m_video.format->height), m_video.pixelAspect)
                        : QSize(0, 0);
    if (m_video.turnDegrees % 180 != 0)
        picture.transpose();
    return {
        .duration = m_context->duration > 0 ? toSeconds(toMs(m_context->duration, AV_TIME_BASE_Q)) : 0,
        .pictureSize = picture,
        .hasSound = m_audio.format != nullptr,
    };
}

std::optional<MediaPacket> Demuxer::read()
{
    while (!m_error) {
        const ffmpeg::Owned<AVPacket> packet(av_packet_alloc());
        if (const int result = av_read_frame(m_context, packet.get()); result < 0) {
            if (m_context->pb->error < 0 && m_context->pb->error != AVERROR_EOF)
                fail(MediaFileError::Broken, m_context->pb->error);
            else if (result != AVERROR_EOF)
                fail(MediaFileError::Damaged, result);
            break;
        }

        const bool isVideo = packet->stream_index == m_video.index;
        if (!isVideo && packet->stream_index != m_audio.index)
            continue;
        Track& track = isVideo ? m_video : m_audio;
        if (packet->dts != AV_NOPTS_VALUE)
            track.lastTimeMs = toMs(packet->dts, m_context->streams[track.index]->time_base) - startMs();
        return MediaPacket{isVideo ? MediaPacket::Kind::Video : MediaPacket::Kind::Audio,
                           track.lastTimeMs,
                           (packet->flags & AV_PKT_FLAG_KEY) != 0,
                           QByteArray(reinterpret_cast<const char*>(packet->data), packet->size),
                           track.format,
                           {},
                           track.turnDegrees,
                           track.mirrored,
                           track.pixelAspect};
    }
    return std::nullopt;
}

void Demuxer::seek(qint64 positionMs)
{
    const bool canJump = !m_error && (m_context->pb->seekable & AVIO_SEEKABLE_NORMAL);
    if (canJump && av_seek_frame(m_context, -1, (positionMs + startMs()) * 1000, AVSEEK_FLAG_BACKWARD) >= 0)
        return;

    // A server without byte ranges: read from the start, and let the playout pass over what lies before the target.
    m_error.reset();
    open();
}

Demuxer::Track Demuxer::findTrack(int mediaType) const
{
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(m_context, AVMediaType(mediaType), -1, -1, &decoder, 0);
    if (index < 0 || (m_context->streams[index]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return {};

    ffmpeg::Owned<AVCodecParameters> format(avcodec_parameters_alloc());
    avcodec_parameters_copy(format.get(), m_context->streams[index]->codecpar);
    if (mediaType != AVMEDIA_TYPE_VIDEO)
        return {index, std::move(format)};
    AVStream& stream = *m_context->streams[index];
    const AVRational aspect = av_guess_sample_aspect_ratio(m_context, &stream, nullptr);
    const Orientation turn = orientation(stream);
    return {index,
            std::move(format),
            0,
            turn.turnDegrees,
            turn.mirrored,
            aspect.num > 0 && aspect.den > 0 ? av_q2d(aspect) : 1};
}

qint64 Demuxer::startMs() const
{
    return m_context->start_time == AV_NOPTS_VALUE ? 0 : toMs(m_context->start_time, AV_TIME_BASE_Q);
}

bool Demuxer::fail(MediaFileError::Kind kind, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    m_error = MediaFileError{kind, QString::fromUtf8(text)};
    return false;
}

} // namespace mirvala
