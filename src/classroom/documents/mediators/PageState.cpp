/*
 * Both functions name the same five fields in the same order, which is the wire layout, so they
 * must change together.
 */
#include "classroom/documents/mediators/PageState.h"

#include "runtime/Bytes.h"

namespace mirvala {

PageState PageState::read(const QByteArray& status)
{
    PageState state;
    ByteReader reader(status);
    // A status that ends after page leaves zoom 1 and scaleMode -1.
    try {
        state.page = reader.i32();
        state.horizontal = reader.f64();
        state.vertical = reader.f64();
        state.zoom = reader.f64();
        state.scaleMode = reader.i32();
    } catch (const EndOfData&) {
    }
    return state;
}

QByteArray PageState::write() const
{
    return ByteWriter().i32(page).f64(horizontal).f64(vertical).f64(zoom).i32(scaleMode).data();
}

} // namespace mirvala
