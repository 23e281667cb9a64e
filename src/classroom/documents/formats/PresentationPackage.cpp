/*
 * Turns a presentation into bytes and back, in one fixed order: signature, version byte, slide
 * size, then the counted slides, each with its counted, length-prefixed pictures. Nothing in the
 * bytes names a field, so read() and write() must change together. read() lets versionOf() judge
 * the start before it parses the rest.
 */
#include "classroom/documents/formats/PresentationPackage.h"

#include "classroom/documents/formats/PictureFile.h"
#include "runtime/Bytes.h"

namespace mirvala {
namespace {

const QByteArray SIGNATURE = "MVPR";

PresentationPackage::Slide readSlide(ByteReader& reader)
{
    // Braces evaluate from left to right, so the title is read before the flag.
    PresentationPackage::Slide slide{.title = reader.utf(), .hidden = reader.boolean()};
    for (int count = reader.u16(); count > 0; --count) {
        slide.steps << reader.bytes(reader.u32());
        if (PictureFile::formatOf(slide.steps.last()).isEmpty())
            throw DecodeError("a step is no picture");
    }
    if (slide.steps.isEmpty())
        throw DecodeError("a slide has no step");
    return slide;
}

} // namespace

std::optional<int> PresentationPackage::versionOf(const QByteArray& bytes)
{
    if (!bytes.startsWith(SIGNATURE) || bytes.size() == SIGNATURE.size())
        return {};
    // Unsigned, so a byte of 0x80 gives 128 and not a negative version.
    return quint8(bytes[SIGNATURE.size()]);
}

PresentationPackage PresentationPackage::read(const QByteArray& bytes)
{
    // No version becomes 0, which the check below turns away.
    PresentationPackage package{.version = versionOf(bytes).value_or(0)};
    if (package.version != 5 && package.version != 6)
        throw DecodeError("not a presentation of version 5 or 6");

    ByteReader reader(bytes);
    reader.skip(SIGNATURE.size() + 1);
    package.slideSize = {reader.u16(), reader.u16()};
    for (int count = reader.u16(); count > 0; --count)
        package.slides << readSlide(reader);
    if (package.slideSize.isEmpty() || package.slides.isEmpty())
        throw DecodeError("the presentation is empty");
    return package;
}

QByteArray PresentationPackage::write() const
{
    ByteWriter writer;
    writer.bytes(SIGNATURE).u8(version).u16(slideSize.width()).u16(slideSize.height()).u16(slides.size());
    for (const Slide& slide : slides) {
        writer.utf(slide.title).boolean(slide.hidden).u16(slide.steps.size());
        for (const QByteArray& picture : slide.steps)
            writer.u32(picture.size()).bytes(picture);
    }
    return writer.data();
}

} // namespace mirvala
