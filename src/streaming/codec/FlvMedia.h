// The layout of FLV's sound and picture bodies, which RTMP messages carry unchanged.
#pragma once

#include "streaming/codec/MediaPacket.h"

#include <optional>

namespace mirvala::flv {

bool isKeyFrame(const QByteArray& videoBody);

/// Whether the body holds a decoder's configuration (H.264, AAC) rather than media.
bool isVideoConfiguration(const QByteArray& videoBody);
bool isAudioConfiguration(const QByteArray& audioBody);

QByteArray speexBody(const QByteArray& frame);
QByteArray h263Body(const QByteArray& frame, bool keyFrame);

/// Both take H.264 with start codes, as an encoder writes it.
QByteArray h264ConfigurationBody(const QByteArray& parameterSets);
QByteArray h264Body(const QByteArray& frame, bool keyFrame);

/// Turns the bodies of one stream into packets. Configurations and unknown codecs give none.
class Unpacker {
public:
    std::optional<MediaPacket> audio(const QByteArray& body, qint64 timeMs);
    std::optional<MediaPacket> video(const QByteArray& body, qint64 timeMs);

private:
    struct Track {
        int header = -1;
        QByteArray configuration;
        CodecFormat format;
    };

    Track m_audio;
    Track m_video;
};

} // namespace mirvala::flv
