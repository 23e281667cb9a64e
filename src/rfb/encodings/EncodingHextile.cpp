/*
 * Walks a rectangle tile by tile, left to right and then down, as a chain of reader steps. A
 * tile's header byte decides which steps follow, and the last of them moves on and returns the
 * next tile's header step. One shared Tiles object carries the position and both colours through
 * the chain. The listener is called while the chain runs, so a tile's colours, background fill and
 * subrectangles must keep that order.
 */
#include "rfb/encodings/Encodings.h"

namespace mirvala {
namespace {

constexpr int TILE_SIDE = 16;

enum Subencoding {
    MASK_SUBENCTYPE_RAW = 1,
    MASK_SUBENCTYPE_BACKGROUND = 2,
    MASK_SUBENCTYPE_FOREGROUND = 4,
    MASK_SUBENCTYPE_HASSUBRECT = 8,
    MASK_SUBENCTYPE_SUBCOLORED = 16,
};

/// Where the decoding of one rectangle stands. The colours carry over from tile to tile.
struct Tiles : RectangleTask {
    QPoint position = rectangle.topLeft();
    QRgb background = 0;
    QRgb foreground = 0;

    // The intersection trims tiles at the right and bottom edges: in a rectangle 20 wide, the
    // second tile is 4 wide.
    QRect current() const { return QRect(position, QSize(TILE_SIDE, TILE_SIDE)) & rectangle; }

    /// False after the last tile.
    bool advance()
    {
        // With a left edge of 0 and a width of 20, x goes 0, 16, 32; 32 is past the right edge 19,
        // so x returns to 0 and y grows by 16.
        position.rx() += TILE_SIDE;
        if (position.x() > rectangle.right())
            position = {rectangle.left(), position.y() + TILE_SIDE};
        return position.y() <= rectangle.bottom();
    }
};

using SharedTiles = std::shared_ptr<Tiles>;

ReaderStep readSubrectangles(const SharedTiles& tiles, bool coloured)
{
    return readerStep("readSubRectNumber", 1, [tiles, coloured](ByteReader& header) {
        const int count = header.u8();
        if (count == 0)
            throw DecodeError("Subrect number can't be 0");

        const qint64 each = 2 + (coloured ? tiles->pixelFormat.getPixelDataSize() : 0);
        return readerStep("readSubRectData", count * each, [tiles, coloured, count](ByteReader& input) {
            for (int i = 0; i < count; ++i) {
                const QRgb colour = coloured ? tiles->pixelFormat.readPixel(input) : tiles->foreground;
                const int place = input.u8();
                const int size = input.u8();
                // Place and size pack two numbers into a byte, sizes less one: place 0x21 and size
                // 0x30 give x 2, y 1, width 4, height 1.
                const QRect part(place >> 4, place & 15, (size >> 4) + 1, (size & 15) + 1);
                tiles->listener.onUpdateFillRectangle(part.translated(tiles->position), colour);
            }
        });
    });
}

ReaderSteps readTile(const SharedTiles& tiles, int subencoding)
{
    // Raw wins over all other bits, and leaves the carried colours as they were.
    if (subencoding & MASK_SUBENCTYPE_RAW) {
        ReaderStep raw = EncodingRaw::getReader({tiles->listener, tiles->current(), tiles->pixelFormat});
        raw.name = "readRawTile";
        return {raw};
    }

    ReaderSteps steps;
    const auto readColour = [&](const char* name, QRgb Tiles::*colour) {
        steps.push_back(readerStep(name, tiles->pixelFormat.getPixelDataSize(), [tiles, colour](ByteReader& input) {
            (*tiles).*colour = tiles->pixelFormat.readPixel(input);
        }));
    };
    if (subencoding & MASK_SUBENCTYPE_BACKGROUND)
        readColour("readBackgroundColor", &Tiles::background);
    if (subencoding & MASK_SUBENCTYPE_FOREGROUND)
        readColour("readForegroundColor", &Tiles::foreground);

    // Needs no input, but must be a step of its own: the colours are not read yet while this list
    // is being built.
    steps.push_back(readerStep("drawRectBackground", 0, [tiles](ByteReader&) {
        tiles->listener.onUpdateFillRectangle(tiles->current(), tiles->background);
    }));
    if (subencoding & MASK_SUBENCTYPE_HASSUBRECT)
        steps.push_back(readSubrectangles(tiles, subencoding & MASK_SUBENCTYPE_SUBCOLORED));
    return steps;
}

ReaderStep readTileHeader(const SharedTiles& tiles)
{
    return readerStep("readTileHeader", 1, [tiles](ByteReader& input) {
        ReaderSteps steps = readTile(tiles, input.u8());
        // Runs last because the steps before it look up the position when they run.
        steps.push_back(readerStep("nextSubRect", 0, [tiles](ByteReader&) {
            return tiles->advance() ? ReaderSteps{readTileHeader(tiles)} : ReaderSteps{};
        }));
        return steps;
    });
}

} // namespace

ReaderStep EncodingHextile::getReader(const RectangleTask& task)
{
    // Without tiles there is no header byte to wait for.
    if (task.rectangle.isEmpty())
        return readerStep("readTileHeader", 0, [](ByteReader&) {});
    return readTileHeader(std::make_shared<Tiles>(Tiles{task}));
}

} // namespace mirvala
