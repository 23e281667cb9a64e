/*
 * Turns the tags of a decompressed SWF file into frames that know their bitmaps, and paints one of
 * them on request. TimelineReader walks the tags once: definitions fill tables by id, placements
 * edit a display list, and SHOW_FRAME resolves that list against the tables. A definition must
 * therefore come before the frame that shows it. Bitmaps stay compressed in the frames, and
 * render() decodes them anew each time.
 */
#include "classroom/documents/formats/BitmapMovie.h"

#include "classroom/documents/formats/MovieFile.h"

#include <QPainter>

namespace mirvala {
namespace {

// The file measures in twips: a movie 11000 wide has 550 pixels.
constexpr double TWIPS_PER_PIXEL = 20;
constexpr double MAX_SIDE = 8192;
constexpr qsizetype MAX_FRAMES = 16'000;
constexpr qsizetype MAX_LAYERS = 16;

enum TagCode {
    END = 0,
    SHOW_FRAME = 1,
    DEFINE_SHAPE = 2,
    PLACE_OBJECT = 4,
    REMOVE_OBJECT = 5,
    DEFINE_BITS = 6,
    JPEG_TABLES = 8,
    SET_BACKGROUND_COLOR = 9,
    DO_ACTION = 12,
    DEFINE_BITS_LOSSLESS = 20,
    DEFINE_BITS_JPEG_2 = 21,
    DEFINE_SHAPE_2 = 22,
    PLACE_OBJECT_2 = 26,
    REMOVE_OBJECT_2 = 28,
    DEFINE_SHAPE_3 = 32,
    DEFINE_BITS_JPEG_3 = 35,
    DEFINE_BITS_LOSSLESS_2 = 36,
    FRAME_LABEL = 43,
    PLACE_OBJECT_3 = 70,
    DEFINE_SHAPE_4 = 83,
    DEFINE_SCENES = 86,
};

/// Reads the packed fields of one record, which begins and ends on a byte.
class BitFields {
public:
    explicit BitFields(ByteReader& reader) : m_reader(reader) {}

    // Bits come from the high end of each byte, and what is left of a byte serves the next call.
    // From 0x78, which is 01111000, take(5) gives 15 and keeps three bits.
    quint32 take(int count)
    {
        quint32 value = 0;
        for (; count > 0; --count) {
            if (m_left == 0) {
                m_byte = m_reader.u8();
                m_left = 8;
            }
            value = value << 1 | (m_byte >> --m_left & 1);
        }
        return value;
    }

    // Moves the field's sign bit up to bit 31 and shifts back, which spreads the sign: the four
    // bits 1110 give -2. A count of 0 is answered apart, because a shift by 32 is undefined.
    double takeSigned(int count) { return count == 0 ? 0 : qint32(take(count) << (32 - count)) >> (32 - count); }

    QPointF takePair()
    {
        const int count = int(take(5));
        // The braces fix the order of the two reads, x before y. The arguments of an ordinary call
        // could be read in either order.
        return {takeSigned(count), takeSigned(count)};
    }

private:
    ByteReader& m_reader;
    quint8 m_byte = 0;
    int m_left = 0;
};

QRectF readRectangle(ByteReader& reader)
{
    BitFields bits(reader);
    const int count = int(bits.take(5));
    const double edges[] = {bits.takeSigned(count), bits.takeSigned(count), bits.takeSigned(count),
                            bits.takeSigned(count)};
    // The edges are stored as left, right, top, bottom, so each corner takes one of the first two
    // and one of the last two.
    return {QPointF(edges[0], edges[2]), QPointF(edges[1], edges[3])};
}

// Scale and skew are optional, each announced by a bit, and are fixed-point numbers with 16 bits
// of fraction: 32768 is 0.5. The shift is not optional and stays in twips.
QTransform readMatrix(ByteReader& reader)
{
    constexpr double ONE = 65536;
    BitFields bits(reader);
    const QPointF scale = bits.take(1) ? bits.takePair() / ONE : QPointF(1, 1);
    const QPointF skew = bits.take(1) ? bits.takePair() / ONE : QPointF();
    const QPointF shift = bits.takePair();
    return {scale.x(), skew.x(), skew.y(), scale.y(), shift.x(), shift.y()};
}

QString readText(ByteReader& reader)
{
    QByteArray text;
    while (const char character = char(reader.u8()))
        text += character;
    return QString::fromUtf8(text);
}

/// Seven bits to a byte. No number that matters here needs more than three.
int readPackedNumber(ByteReader& reader)
{
    int number = 0;
    // The lowest seven bits come first, and a set high bit means that another byte follows: 0x85
    // 0x01 is 5 + 128 = 133. If the third byte still has that bit, the number is refused.
    for (int shift = 0; shift < 21; shift += 7) {
        const int byte = reader.u8();
        number |= (byte & 0x7F) << shift;
        if (byte < 0x80)
            return number;
    }
    throw DecodeError("a frame number is too large");
}

/// Follows the tags with a display list, and takes a snapshot of it at the end of each frame.
class TimelineReader {
public:
    BitmapMovie read(const QByteArray& bytes)
    {
        if (!MovieFile::isMovie(bytes))
            throw DecodeError("not a movie");
        ByteReader reader(bytes, Endian::Little);
        // Passes the signature, the version and the file length.
        reader.skip(8);
        m_movie.size = readRectangle(reader).size() / TWIPS_PER_PIXEL;
        // Fixed point with 8 bits of fraction: 3072 is 12 frames a second.
        m_movie.frameRate = reader.u16() / 256.0;
        reader.skip(2); // the frames are counted as they come
        if (m_movie.size.isEmpty() || m_movie.size.width() > MAX_SIDE || m_movie.size.height() > MAX_SIDE)
            throw DecodeError("the movie's size is out of range");

        // A file may also simply stop after a whole tag; the END tag is not required.
        while (!reader.atEnd()) {
            const MovieFile::Tag tag = MovieFile::readTagHeader(reader);
            if (tag.code == END)
                break;
            // Each tag gets a reader over its own bytes alone. One that is read only in part, or
            // not at all, cannot put the next tag out of step.
            ByteReader body(reader.bytes(tag.length), Endian::Little);
            readTag(tag.code, body);
        }
        if (m_movie.frames.isEmpty())
            throw DecodeError("the movie has no frame");
        return m_movie;
    }

private:
    struct Shape {
        QRectF bounds;
        int bitmap = 0;
        // From the bitmap's pixels to the shape's twips.
        QTransform fill;
    };

    struct Placement {
        // No id is negative, so a placement that never got a character fails in showFrame().
        int character = -1;
        QTransform matrix;
    };

    // Other tags are passed over. What they define fails the movie only if it is placed.
    void readTag(int code, ByteReader& body)
    {
        switch (code) {
        case SHOW_FRAME:
            return showFrame();
        case SET_BACKGROUND_COLOR:
            // A new reader is made because the body's is little-endian, which would swap red and
            // blue.
            m_movie.background = 0xFF000000 | ByteReader(body.rest()).u24();
            return;
        case JPEG_TABLES:
            m_jpegTables = body.rest();
            return;
        case DEFINE_BITS:
        case DEFINE_BITS_JPEG_2:
        case DEFINE_BITS_JPEG_3:
        case DEFINE_BITS_LOSSLESS:
        case DEFINE_BITS_LOSSLESS_2:
            return defineBitmap(code, body);
        case DEFINE_SHAPE:
        case DEFINE_SHAPE_2:
        case DEFINE_SHAPE_3:
        case DEFINE_SHAPE_4:
            return defineShape(code, body);
        case PLACE_OBJECT: {
            // Here the character comes before the depth; in place() the depth comes first.
            const int character = body.u16();
            Placement& placement = m_displayList[body.u16()];
            placement = {character, readMatrix(body)};
            return;
        }
        case PLACE_OBJECT_2:
        case PLACE_OBJECT_3:
            return place(code, body);
        case REMOVE_OBJECT:
            // The older tag names the character too, but the depth alone decides what goes.
            body.skip(2);
            [[fallthrough]];
        case REMOVE_OBJECT_2:
            m_displayList.remove(body.u16());
            return;
        case DO_ACTION:
            // The one script that is recognised: a lone "stop".
            m_stops |= body.rest() == QByteArray("\x07\0", 2);
            return;
        case FRAME_LABEL:
            // A frame is closed by its SHOW_FRAME, so the label belongs to the one still being
            // built, one past those finished.
            m_movie.labels[readText(body)] = int(m_movie.frames.size()) + 1;
            return;
        case DEFINE_SCENES:
            for (int count = readPackedNumber(body); count > 0; --count) {
                // The file counts frames from 0 here, while the movie's numbers start at 1.
                const int firstFrame = readPackedNumber(body) + 1;
                m_movie.scenes[firstFrame] = readText(body);
            }
            return;
        }
    }

    // Every kind begins with the id, and a repeated id replaces the bitmap for later frames only,
    // since finished frames hold their own. For DEFINE_BITS_JPEG_3 a length parts the picture from
    // the opacity behind it. Only DEFINE_BITS needs the shared tables, which must have been read
    // by then.
    void defineBitmap(int code, ByteReader& body)
    {
        MovieBitmap& bitmap = m_bitmaps[body.u16()];
        if (code == DEFINE_BITS_LOSSLESS)
            bitmap = {MovieBitmap::Lossless, body.rest()};
        else if (code == DEFINE_BITS_LOSSLESS_2)
            bitmap = {MovieBitmap::LosslessWithAlpha, body.rest()};
        else if (code == DEFINE_BITS_JPEG_3)
            bitmap = {.data = body.bytes(body.u32()), .alpha = body.rest()};
        else
            bitmap = {.data = body.rest(), .tables = code == DEFINE_BITS ? m_jpegTables : QByteArray()};
    }

    /// Keeps a shape only if it is one bitmap without an outline, and takes it for a rectangle.
    void defineShape(int code, ByteReader& body)
    {
        constexpr int BITMAP_FILLS = 0x40;
        constexpr int NO_BITMAP = 0xFFFF;

        const int id = body.u16();
        // Done first, so that an early return below leaves the id unknown and not bound to an
        // older shape.
        m_shapes.remove(id);
        const QRectF bounds = readRectangle(body);
        if (code == DEFINE_SHAPE_4) {
            // This version has a second rectangle and a byte of flags before its fills.
            readRectangle(body);
            body.skip(1);
        }

        QList<Shape> fills;
        for (int count = body.u8(); count > 0; --count) {
            // The bitmap fills are 0x40 to 0x43, and clearing the two low bits accepts all four.
            // Any other fill ends the reading, as its fields are laid out differently.
            if ((body.u8() & ~3) != BITMAP_FILLS)
                return;
            // The matrix is read even for a fill without a bitmap, so that the next fill starts at
            // the right byte.
            if (const Shape fill{bounds, body.u16(), readMatrix(body)}; fill.bitmap != NO_BITMAP)
                fills << fill;
        }
        const int lineStyles = body.u8();
        if (fills.size() == 1 && lineStyles == 0)
            m_shapes[id] = fills.first();
    }

    void place(int code, ByteReader& body)
    {
        enum { MOVES = 0x01, HAS_CHARACTER = 0x02, HAS_MATRIX = 0x04, IS_MASK = 0x40, HAS_CLASS_NAME = 0x800 };

        // The newer tag has a second byte of flags, which lands above the first, so the low bits
        // mean the same for both.
        const int flags = code == PLACE_OBJECT_3 ? body.u16() : body.u8();
        if (flags & (IS_MASK | HAS_CLASS_NAME))
            throw DecodeError("the movie uses masks or code");
        Placement& placement = m_displayList[body.u16()];
        // Without MOVES the depth starts afresh. With it, whatever the tag leaves out is kept:
        // flags 0x05 give the character already there a new matrix.
        if (!(flags & MOVES))
            placement = {};
        if (flags & HAS_CHARACTER)
            placement.character = body.u16();
        if (flags & HAS_MATRIX)
            placement.matrix = readMatrix(body);
    }

    void showFrame()
    {
        if (m_displayList.isEmpty())
            throw DecodeError("a frame is blank");
        if (m_displayList.size() > MAX_LAYERS || m_movie.frames.size() == MAX_FRAMES)
            throw DecodeError("the movie is too large");

        // Taking the flag also clears it, so a stop holds for the frame being closed and not for
        // those after it.
        BitmapMovie::Frame frame{.stops = std::exchange(m_stops, false)};
        // The map is sorted by depth, which gives the layers from the bottom up.
        for (const Placement& placement : std::as_const(m_displayList)) {
            const auto shape = m_shapes.constFind(placement.character);
            if (shape == m_shapes.cend() || !m_bitmaps.contains(shape->bitmap))
                throw DecodeError("a frame is no plain bitmap");
            // In a Qt product the left factor applies first: bitmap to shape, shape to stage, then
            // twips to pixels. A fill scaled by 20 under a plain matrix thus shows the bitmap at
            // its own size.
            const QTransform toMovie =
                placement.matrix * QTransform::fromScale(1 / TWIPS_PER_PIXEL, 1 / TWIPS_PER_PIXEL);
            frame.layers.append({m_bitmaps[shape->bitmap], shape->fill * toMovie, shape->bounds, toMovie});
        }
        m_movie.frames << frame;
    }

    BitmapMovie m_movie;
    QByteArray m_jpegTables;
    QHash<int, MovieBitmap> m_bitmaps;
    QHash<int, Shape> m_shapes;
    QMap<int, Placement> m_displayList; ///< by depth
    bool m_stops = false;
};

} // namespace

BitmapMovie BitmapMovie::read(const QByteArray& bytes)
{
    return TimelineReader().read(bytes);
}

// The frame counts from 1 and must exist, as at() does not throw for a wrong index.
QImage BitmapMovie::render(int frame, QSize pixels) const
{
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(background);
    const QTransform toPicture = QTransform::fromScale(pixels.width() / size.width(), pixels.height() / size.height());

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Layer& layer : frames.at(frame - 1).layers) {
        const QImage bitmap = layer.bitmap.decode();
        // The clip is worked out in the picture's pixels, so it is set without a transform, which
        // the previous layer may have left behind. A turned shape is clipped to its upright
        // bounding box.
        const QRectF seen = (layer.shapeToMovie * toPicture).mapRect(layer.shape) & QRectF(picture.rect());
        painter.resetTransform();
        painter.setClipRect(seen);
        painter.setTransform(layer.bitmapToMovie * toPicture);
        painter.drawImage(0, 0, bitmap);
    }
    // Painting ends before the picture is returned; the painter's destructor would run only
    // afterwards.
    painter.end();
    return picture;
}

} // namespace mirvala
