/*
 * Decodes Tight rectangles in steps: a control byte resets zlib streams and then selects a solid
 * fill, a JPEG picture or pixel data. Filters are pixel formats themselves, so plain, palette and
 * gradient data all end in uncompressTightData, which takes short data as it is and inflates the
 * rest. The inflaters keep their history from one rectangle to the next, so chunks have to be
 * inflated in the order they arrive. The steps hold a pointer to the decoder, which must outlive
 * them. A key frame saves that history and restores it in another decoder.
 */
#include "rfb/encodings/EncodingTight.h"

#include "rfb/Geometry.h"
#include "rfb/pixels/PixelFormats.h"
#include "runtime/Zlib.h"

#include <QBuffer>
#include <QImageReader>

namespace mirvala {
namespace {

constexpr int MIN_ZLIB_COMPRESSED = 12;
constexpr int RECORD_HEADER_SIZE = 8;

// The upper four bits of the control byte.
constexpr int SUB_ENC_FILTER = 4;
constexpr int SUB_ENC_FILL = 8;
constexpr int SUB_ENC_JPEG = 9;
constexpr int MAX_SUBENCODING = 9;

enum FilterId { FILTER_COPY = 0, FILTER_PALETTE = 1, FILTER_GRADIENT = 2 };

/// Reads a compact length and hands that many bytes to `use`. Waiting for the longest form of the length is safe,
/// because the data behind it is never shorter than two bytes.
ReaderStep readCounted(const char* lengthStep, const char* dataStep, std::function<void(QByteArrayView)> use)
{
    return readerStep(lengthStep, 3, [dataStep, use = std::move(use)](ByteReader& header) {
        const qint64 length = EncodingTight::readCompactLen(header);
        return readerStep(dataStep, length, [length, use](ByteReader& input) { use(input.view(length)); });
    });
}

/// Null when the bytes are no JPEG picture of a size that may be drawn.
QImage decodeJpeg(QByteArrayView bytes)
{
    if (!bytes.startsWith("\xFF\xD8"))
        return {};

    QBuffer buffer;
    buffer.setData(bytes.data(), int(bytes.size()));
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    // The size is asked before the picture is read, so one beyond the limits is turned down
    // without decoding its pixels.
    return isWithinPictureLimits(reader.size()) ? reader.read() : QImage();
}

} // namespace

ReaderStep EncodingTight::getReader(const RectangleTask& task)
{
    // Tight leaves out the fourth byte of 32-bit pixels.
    static const RFBPixelFormat24bpp threeBytes;
    // The replacement format is static because the task holds only a reference to it, and the
    // steps run after this call has returned.
    return readHeader(task.pixelFormat.bitsPerPixel == 32 ? RectangleTask{task.listener, task.rectangle, threeBytes}
                                                          : task);
}

ReaderStep EncodingTight::readHeader(const RectangleTask& task)
{
    // The low four bits each reset one stream, and the high four choose the decoding. For 0x51,
    // bit 0 resets stream 0, and the upper 5 means an explicit filter (4) with data on stream 1.
    // Resets come first, so they also take effect when the rectangle is a fill or a JPEG.
    return readerStep("readTightHeader", 1, [this, task](ByteReader& header) {
        const int control = header.u8();
        for (int stream = 0; stream < STREAM_COUNT; ++stream) {
            if (control & 1 << stream)
                inflaters[stream].reset();
        }

        const int subencoding = control >> 4;
        if (subencoding > MAX_SUBENCODING)
            throw DecodeError("Incorrect Tight subencoding : " + std::to_string(subencoding));
        if (subencoding == SUB_ENC_JPEG)
            return readJpeg(task);
        if (subencoding == SUB_ENC_FILL) {
            return readerStep("readTightFill", task.pixelFormat.getPixelDataSize(), [task](ByteReader& input) {
                task.listener.onUpdateFillRectangle(task.rectangle, task.pixelFormat.readPixel(input));
            });
        }

        // Fill and JPEG have been dealt with above, so the value is at most 7 here and its low two
        // bits are the stream number.
        const int stream = subencoding & 3;
        return subencoding & SUB_ENC_FILTER ? readExplicitFilter(task, stream) : uncompressTightData(task, stream);
    });
}

ReaderStep EncodingTight::readExplicitFilter(const RectangleTask& task, int stream)
{
    return readerStep("readTightExplicitFilter", 1, [this, task, stream](ByteReader& input) {
        const int id = input.u8();
        switch (id) {
        case FILTER_COPY:
            return uncompressTightData(task, stream);
        case FILTER_PALETTE:
            return readPalette(task, stream);
        case FILTER_GRADIENT:
            return uncompressTightData(task, stream, std::make_shared<RFBPixelFormatGradient>(task.pixelFormat));
        }
        throw DecodeError("Incorrect Tight filter id : " + std::to_string(id));
    });
}

ReaderStep EncodingTight::readPalette(const RectangleTask& task, int stream)
{
    return readerStep("readTightPalette", 1, [this, task, stream](ByteReader& header) {
        // The byte holds the count less one, so a palette has 1 to 256 colours.
        const int count = header.u8() + 1;
        const qint64 size = count * task.pixelFormat.getPixelDataSize();

        return readerStep("readTightPaletteColors", size, [this, task, stream, count](ByteReader& input) {
            QList<QRgb> colours(count);
            for (QRgb& colour : colours)
                colour = task.pixelFormat.readPixel(input);

            // Exactly two colours switch the data to one bit per pixel with padded rows; a palette
            // of one colour still uses a byte per pixel. A 10 by 10 rectangle thus takes 20 bytes
            // with two colours and 100 with three.
            if (count == 2)
                return uncompressTightData(task, stream, std::make_shared<RFBPixelFormat1bpp>(colours[0], colours[1]));
            return uncompressTightData(task, stream, std::make_shared<RFBPixelFormat8bpp>(colours));
        });
    });
}

ReaderStep EncodingTight::uncompressTightData(const RectangleTask& task, int stream, const Filter& filter)
{
    const RFBPixelFormat& format = filter ? *filter : task.pixelFormat;
    // This is the size of the data in the filter's format, before it becomes a picture, and both
    // sides must compute it alike, as it decides whether a length and zlib data follow.
    const qint64 size = format.getPixelsDataSize(task.rectangle.size());

    // The copy of `filter` keeps `format` alive.
    const auto draw = [task, filter, &format](ByteReader& pixels) {
        task.listener.onUpdateRectangle(task.rectangle.topLeft(), format.readPixels(task.rectangle.size(), pixels));
    };
    // Short data comes without a length and does not touch the stream. At three bytes per pixel, 3
    // pixels (9 bytes) are read directly, while 4 pixels (12 bytes) are inflated.
    if (size < MIN_ZLIB_COMPRESSED)
        return readerStep("readTightData", size, draw);

    return readCounted("readTightZlibLen", "readTightZlibData", [this, stream, size, draw](QByteArrayView chunk) {
        // Empty before the stream's first use and after a reset; the new inflater then expects a
        // zlib header. One restored from a key frame is already present and goes on without a
        // header.
        if (!inflaters[stream])
            inflaters[stream].emplace();
        ByteReader pixels(inflaters[stream]->uncompress(chunk, size));
        draw(pixels);
    });
}

ReaderStep EncodingTight::readJpeg(const RectangleTask& task)
{
    // Decoded on the spot, so that it can never be drawn over pixels that came after it.
    return readCounted("readTightJpeg", "readTightJpegData", [this, task](QByteArrayView bytes) {
        const QImage picture = decodeJpeg(bytes);
        // A bad picture costs only this rectangle, which keeps its old pixels: its bytes are
        // already consumed, so the next rectangle can be read as usual.
        if (picture.isNull())
            log.warn("undecodable JPEG at " + describe(task.rectangle));
        else
            task.listener.onUpdateRectangle(task.rectangle.topLeft(), picture);
    });
}

// The first two bytes give seven bits each, lowest first, and the third gives eight, so the
// largest length is 4194303. For 0xE8 0x07 the result is 0x68 + (7 << 7) = 1000.
qint64 EncodingTight::readCompactLen(ByteReader& input)
{
    qint64 length = input.u8();
    if (length & 0x80)
        length = (length & 0x7F) | input.u8() << 7;
    // The second byte's top bit has been shifted to bit 14, so this one test tells whether a third
    // byte follows. A one-byte length is below 0x80 and cannot meet it.
    if (length & 0x4000)
        length = (length & 0x3FFF) | input.u8() << 14;
    return length;
}

QByteArray EncodingTight::keyFrame() const
{
    ByteWriter records;
    for (int stream = 0; stream < STREAM_COUNT; ++stream) {
        // A stream without output gets no record; the receiver's inflater then still waits for the
        // zlib header that the stream will begin with.
        const QByteArray window = inflaters[stream] ? inflaters[stream]->history() : QByteArray();
        if (!window.isEmpty())
            records.i32(stream).i32(qint32(window.size())).bytes(window);
    }

    const QByteArray key = zlib::compress(records.data());
    log.info(QString("get keyFrame key.length = %1").arg(key.size()));
    return key;
}

void EncodingTight::setKeyFrame(const QByteArray& key)
{
    log.info(QString("set keyFrame key.length = %1").arg(key.size()));
    // Four full records take 4 * (8 + 32768) = 131104 bytes.
    ByteReader records(zlib::uncompress(key, STREAM_COUNT * (RECORD_HEADER_SIZE + Inflater::WINDOW_SIZE)));

    // Views into the records, gathered before any inflater changes, so that an error halfway
    // leaves the decoder as it was. If a stream has two records, the later one counts.
    std::array<QByteArrayView, STREAM_COUNT> windows;
    while (records.remaining() > RECORD_HEADER_SIZE) {
        const qint32 stream = records.i32();
        if (stream < 0 || stream >= STREAM_COUNT)
            throw DecodeError("Incorrect Tight stream : " + std::to_string(stream));
        windows[stream] = records.view(records.i32());
    }

    for (int stream = 0; stream < STREAM_COUNT; ++stream) {
        if (!windows[stream].isEmpty())
            inflaters[stream].emplace(windows[stream]);
    }
}

} // namespace mirvala
