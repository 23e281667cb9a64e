/*
 * Packs encoded sound and pictures into FLV bodies, and unpacks received bodies into packets for a
 * decoder. The packing functions keep no state: they put a header before the payload, and the
 * H.264 ones also swap start codes for lengths. Unpacker looks the codec up by the header's bits,
 * remembers a format for each track and attaches that same object to packets until the codec or
 * configuration changes, or for sound any header bit. A configuration yields no packet but sets
 * the format for the media after it, so bodies must be passed in stream order.
 */
#include "streaming/codec/FlvMedia.h"

#include "runtime/Bytes.h"
#include "streaming/codec/Ffmpeg.h"

#include <QList>

#include <algorithm>
#include <cstring>

namespace mirvala::flv {
namespace {

constexpr int KEY_FRAME = 1;
constexpr int INTER_FRAME = 2;
constexpr int COMMAND_FRAME = 5;
constexpr int H263 = 2;
constexpr int H264 = 7;
constexpr int AAC = 10;
constexpr int SPEEX = 11;
constexpr char CONFIGURATION = 0;
constexpr char CODED_DATA = 1;

// headerSize counts the bytes before the payload: one for codec and flags, a second for AAC's
// packet type, and for H.264 a packet type plus a three-byte time offset, five in all.
struct Codec {
    int flvId;
    AVCodecID id;
    int headerSize;
    int fixedMonoRate = 0; ///< For codecs that ignore the header's rate and channel bits.
};

constexpr Codec VIDEO_CODECS[] = {
    {H263, AV_CODEC_ID_FLV1, 1},
    {4, AV_CODEC_ID_VP6F, 2},
    {H264, AV_CODEC_ID_H264, 5},
};

constexpr Codec AUDIO_CODECS[] = {
    {1, AV_CODEC_ID_ADPCM_SWF, 1},        {2, AV_CODEC_ID_MP3, 1},        {4, AV_CODEC_ID_NELLYMOSER, 1, 16000},
    {5, AV_CODEC_ID_NELLYMOSER, 1, 8000}, {6, AV_CODEC_ID_NELLYMOSER, 1}, {7, AV_CODEC_ID_PCM_ALAW, 1, 8000},
    {8, AV_CODEC_ID_PCM_MULAW, 1, 8000},  {AAC, AV_CODEC_ID_AAC, 2},      {SPEEX, AV_CODEC_ID_SPEEX, 1, 16000},
};

// An empty body arrives here as -1 from highBits or lowBits. No table holds that id, so it gives
// null just as an unknown codec does.
template <size_t N>
const Codec* findCodec(const Codec (&codecs)[N], int flvId)
{
    const Codec* found = std::ranges::find(codecs, flvId, &Codec::flvId);
    return found == std::end(codecs) ? nullptr : found;
}

// The unsigned cast must come before the shift, since char may be signed: 0xaf gives 10, but would
// give -6 as a negative number.
int highBits(const QByteArray& body)
{
    return body.isEmpty() ? -1 : quint8(body[0]) >> 4;
}

int lowBits(const QByteArray& body)
{
    return body.isEmpty() ? -1 : body[0] & 0x0f;
}

ffmpeg::Owned<AVCodecParameters> makeFormat(AVMediaType type, AVCodecID id, const QByteArray& configuration)
{
    ffmpeg::Owned<AVCodecParameters> format(avcodec_parameters_alloc());
    format->codec_type = type;
    format->codec_id = id;
    if (!configuration.isEmpty()) {
        // FFmpeg requires extradata to come from its own allocator, with zeroed padding behind it
        // that its bit readers may run into. The size set below leaves the padding out.
        format->extradata = static_cast<uint8_t*>(av_mallocz(configuration.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        format->extradata_size = int(configuration.size());
        std::memcpy(format->extradata, configuration.constData(), size_t(configuration.size()));
    }
    return format;
}

// Bytes before the first start code are dropped. 00 00 00 01 67 42 00 00 00 01 68 gives 67 42 and
// 68: the first unit is cut as 67 42 00, then loses its zero.
QList<QByteArray> splitAtStartCodes(const QByteArray& bytes)
{
    const QByteArray startCode("\0\0\1", 3);
    QList<QByteArray> units;
    for (qsizetype start = bytes.indexOf(startCode); start >= 0;) {
        start += startCode.size();
        const qsizetype next = bytes.indexOf(startCode, start);
        QByteArray unit = bytes.mid(start, next < 0 ? -1 : next - start);
        while (unit.endsWith('\0')) // The first byte of a four-byte start code.
            unit.chop(1);
        // Callers read unit[0] unchecked, so an empty unit must not get into the list.
        if (!unit.isEmpty())
            units.append(unit);
        start = next;
    }
    return units;
}

// An H.264 key frame gives 1 << 4 | 7 = 0x17, any other H.264 frame 0x27.
QByteArray videoHeader(int codec, bool keyFrame)
{
    return QByteArray(1, char((keyFrame ? KEY_FRAME : INTER_FRAME) << 4 | codec));
}

// The three zero bytes are the offset from decoding to presentation time, so pictures are shown in
// the order they are decoded.
QByteArray h264Header(char packetType, bool keyFrame)
{
    return videoHeader(H264, keyFrame).append(packetType).append(3, '\0');
}

} // namespace

// Also true for what h264ConfigurationBody writes, as that is marked as a key frame;
// isVideoConfiguration tells the two apart.
bool isKeyFrame(const QByteArray& videoBody)
{
    return highBits(videoBody) == KEY_FRAME;
}

bool isVideoConfiguration(const QByteArray& videoBody)
{
    return videoBody.size() > 1 && lowBits(videoBody) == H264 && highBits(videoBody) != COMMAND_FRAME &&
           videoBody[1] == CONFIGURATION;
}

bool isAudioConfiguration(const QByteArray& audioBody)
{
    return audioBody.size() > 1 && highBits(audioBody) == AAC && audioBody[1] == CONFIGURATION;
}

QByteArray speexBody(const QByteArray& frame)
{
    constexpr int SIXTEEN_BIT_MONO = 0x02;
    return char(SPEEX << 4 | SIXTEEN_BIT_MONO) + frame;
}

QByteArray h263Body(const QByteArray& frame, bool keyFrame)
{
    return videoHeader(H263, keyFrame) + frame;
}

QByteArray h264ConfigurationBody(const QByteArray& parameterSets)
{
    QByteArray sequenceSet;
    QByteArray pictureSet;
    for (const QByteArray& unit : splitAtStartCodes(parameterSets)) {
        const int type = unit[0] & 0x1f;
        if (type == 7)
            sequenceSet = unit;
        else if (type == 8)
            pictureSet = unit;
    }

    // Version 1, profile and level, four-byte lengths, one sequence set; then one picture set.
    ByteWriter body;
    // The three bytes after the unit's type byte are profile, compatibility flags and level. The
    // low two bits of 0xff hold the length size less one, so they must match the 32-bit lengths
    // h264Body writes.
    body.bytes(h264Header(CONFIGURATION, true)).u8(1).bytes(sequenceSet.mid(1, 3)).u8(0xff);
    // The low five bits of 0xe1 count the sequence sets: one.
    body.u8(0xe1).u16(quint16(sequenceSet.size())).bytes(sequenceSet);
    body.u8(1).u16(quint16(pictureSet.size())).bytes(pictureSet);
    return body.data();
}

// A frame 00 00 01 65 88 becomes the five-byte header, the length 2 and 65 88. A frame without
// start codes leaves the header alone, which Unpacker::video turns away.
QByteArray h264Body(const QByteArray& frame, bool keyFrame)
{
    ByteWriter body;
    body.bytes(h264Header(CODED_DATA, keyFrame));
    for (const QByteArray& unit : splitAtStartCodes(frame))
        body.u32(quint32(unit.size())).bytes(unit);
    return body.data();
}

std::optional<MediaPacket> Unpacker::audio(const QByteArray& body, qint64 timeMs)
{
    const Codec* codec = findCodec(AUDIO_CODECS, highBits(body));
    if (!codec || body.size() <= codec->headerSize)
        return std::nullopt;

    const bool configures = isAudioConfiguration(body);
    const int header = quint8(body[0]);
    const QByteArray payload = body.mid(codec->headerSize);
    // A repeated configuration keeps the old format object, so the decoder is not replaced. The
    // initial header of -1 matches no byte, so the first body always makes a format.
    if (header != m_audio.header || (configures && payload != m_audio.configuration)) {
        const QByteArray configuration = configures ? payload : QByteArray();
        auto format = makeFormat(AVMEDIA_TYPE_AUDIO, codec->id, configuration);
        // Bits 2 and 3 pick the rate by halving: 3 gives 44100, 2 gives 22050, 0 gives 5512. Bit 0
        // set means stereo.
        format->sample_rate = codec->fixedMonoRate ? codec->fixedMonoRate : 44100 >> (3 - (header >> 2 & 3));
        av_channel_layout_default(&format->ch_layout, codec->fixedMonoRate ? 1 : 1 + (header & 1));
        m_audio = {header, configuration, std::move(format)};
    }
    if (configures)
        return std::nullopt;
    return MediaPacket{MediaPacket::Kind::Audio, timeMs, true, payload, m_audio.format};
}

std::optional<MediaPacket> Unpacker::video(const QByteArray& body, qint64 timeMs)
{
    const Codec* codec = findCodec(VIDEO_CODECS, lowBits(body));
    if (!codec || body.size() <= codec->headerSize || highBits(body) == COMMAND_FRAME)
        return std::nullopt;

    const bool configures = isVideoConfiguration(body);
    const QByteArray payload = body.mid(codec->headerSize);
    // Only the codec id is compared, not the whole byte as for sound: the high bits differ between
    // key and other frames and would make a new format at each change.
    if (codec->flvId != m_video.header || (configures && payload != m_video.configuration)) {
        const QByteArray configuration = configures ? payload : QByteArray();
        m_video = {codec->flvId, configuration, makeFormat(AVMEDIA_TYPE_VIDEO, codec->id, configuration)};
    }
    // This comes after the format is updated, so a configuration takes effect though it gives no
    // packet. The size check above ensures that body[1] exists.
    if (codec->flvId == H264 && body[1] != CODED_DATA)
        return std::nullopt;
    return MediaPacket{MediaPacket::Kind::Video, timeMs, isKeyFrame(body), payload, m_video.format};
}

} // namespace mirvala::flv
