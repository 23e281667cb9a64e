// Reading and writing the FLV container, for recordings and for streams that are fed by hand.
#pragma once

#include "streaming/rtmp/RtmpMessage.h"

namespace mirvala {

/// Of type Audio, Video or Data. `codec/FlvMedia.h` looks into the payloads.
using FlvTag = RtmpMessage;

/// The file header and the first "previous tag size".
QByteArray flvFileHeader();

/// The tag's header, its payload and its trailing size.
QByteArray flvTagBytes(const FlvTag& tag);

/// Takes a file in pieces that are cut anywhere.
class FlvReader {
public:
    enum Start { WithFileHeader, TagsOnly };

    explicit FlvReader(Start start = WithFileHeader) : m_expectsHeader(start == WithFileHeader) {}

    /// The tags that these bytes complete; encrypted and unknown ones are left out.
    /// Throws DecodeError if the file is no FLV file.
    std::vector<FlvTag> read(const QByteArray& bytes);

private:
    QByteArray m_pending;
    bool m_expectsHeader;
};

} // namespace mirvala
