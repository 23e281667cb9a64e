/*
 * Packs a group's options, name and multicast address into one hexadecimal text.
 */
#include "connectors/media/NetGroup.h"

namespace mirvala {

QString GroupSpecifier::toText() const
{
    return "G:" + QString::fromLatin1(ByteWriter().u8(options).utf(name).utf(multicastAddress).data().toHex());
}

} // namespace mirvala
