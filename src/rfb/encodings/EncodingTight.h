// The Tight decoder, and the key frame that hands the state of its four zlib streams to a late joiner.
#pragma once

#include "foundation/Log.h"
#include "rfb/encodings/Encodings.h"
#include "rfb/encodings/Inflater.h"

#include <array>
#include <optional>

namespace mirvala {

class EncodingTight {
public:
    ReaderStep getReader(const RectangleTask& task);

    /// Compressed records of a stream's number, a length and that much of the stream's latest output.
    QByteArray keyFrame() const;
    /// Streams without a record stay as they are. Throws DecodeError, having changed nothing, on a damaged key.
    void setKeyFrame(const QByteArray& key);

    /// One to three bytes.
    static qint64 readCompactLen(ByteReader& input);

private:
    static constexpr int STREAM_COUNT = 4;

    /// A filter is the format that the rectangle's data is read in.
    using Filter = std::shared_ptr<const RFBPixelFormat>;

    ReaderStep readHeader(const RectangleTask& task);
    ReaderStep readExplicitFilter(const RectangleTask& task, int stream);
    ReaderStep readPalette(const RectangleTask& task, int stream);
    ReaderStep uncompressTightData(const RectangleTask& task, int stream, const Filter& filter = {});
    ReaderStep readJpeg(const RectangleTask& task);

    Log log{"EncodingSS"};
    std::array<std::optional<Inflater>, STREAM_COUNT> inflaters;
};

} // namespace mirvala
