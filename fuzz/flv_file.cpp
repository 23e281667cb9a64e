// A video file that a web server hands over as it downloads, or a recording's tags: the reader gives the same tags
// however the bytes are cut, the tags it gives write back to a file that reads the same, and their payloads reach the
// media packets and stream messages inside them. The first byte says whether a file header comes first and where the
// download is cut.
#include "streaming/FlvFile.h"
#include "streaming/NetStatus.h"
#include "streaming/codec/FlvMedia.h"
#include "support/Input.h"

#include <algorithm>
#include <vector>

using namespace mirvala;

namespace {

using Tags = std::optional<std::vector<FlvTag>>;

bool same(const Tags& a, const Tags& b)
{
    const auto sameTag = [](const FlvTag& x, const FlvTag& y) {
        return x.type == y.type && x.timestamp == y.timestamp && x.payload == y.payload;
    };
    return a.has_value() == b.has_value() && (!a || std::ranges::equal(*a, *b, sameTag));
}

/// The tags of the whole file, or none if the reader refuses it.
Tags readAll(FlvReader::Start start, const std::vector<QByteArray>& pieces)
{
    FlvReader reader(start);
    std::vector<FlvTag> tags;
    try {
        for (const QByteArray& piece : pieces) {
            for (FlvTag& tag : reader.read(piece))
                tags.push_back(std::move(tag));
        }
    } catch (const DecodeError&) {
        return std::nullopt;
    }
    return tags;
}

void unpack(const std::vector<FlvTag>& tags)
{
    flv::Unpacker unpacker;
    for (const FlvTag& tag : tags) {
        try {
            if (tag.type == FlvTag::Audio)
                unpacker.audio(tag.payload, tag.timestamp);
            else if (tag.type == FlvTag::Video)
                unpacker.video(tag.payload, tag.timestamp);
            else
                DataMessage::decode(tag.payload);
        } catch (const DecodeError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    if (size == 0)
        return 0;
    const auto start = data[0] & 1 ? FlvReader::TagsOnly : FlvReader::WithFileHeader;
    const QByteArray bytes = fuzzing::bytesOf(data + 1, size - 1);
    const qsizetype cut = std::min<qsizetype>(data[0] >> 1, bytes.size());

    const auto whole = readAll(start, {bytes});
    const auto pieces = readAll(start, {bytes.first(cut), bytes.sliced(cut, (bytes.size() - cut) / 2),
                                        bytes.sliced(cut + (bytes.size() - cut) / 2)});
    if (!same(whole, pieces))
        std::abort();
    if (!whole)
        return 0;

    QByteArray written = start == FlvReader::WithFileHeader ? flvFileHeader() : QByteArray();
    for (const FlvTag& tag : *whole)
        written += flvTagBytes(tag);
    if (!same(readAll(start, {written}), whole))
        std::abort();
    unpack(*whole);
    return 0;
}
