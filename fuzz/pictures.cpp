// A picture that a teacher shares or a document server serves, as a page or as an animation: any bytes give frames
// of the size asked or a DecodeError, within the memory that the checks before decoding allow.
#include "classroom/documents/formats/PagedFile.h"
#include "classroom/documents/formats/PictureFile.h"
#include "support/Input.h"

using namespace mirvala;

namespace {

const QSize SMALL{40, 30};

void readFrames(const QByteArray& bytes)
{
    PictureFile picture(bytes);
    const QSize upright = picture.size();
    if (upright.isEmpty())
        std::abort();
    for (int frame = 0; frame < 4 && picture.hasMoreFrames(); ++frame) {
        if (picture.read(SMALL).size() != SMALL)
            std::abort();
        picture.frameDelay();
    }
}

void readPage(const QByteArray& bytes)
{
    if (PagedFile::isPdf(bytes))
        return;
    const std::shared_ptr<PagedFile> page = PagedFile::open(bytes);
    if (page->pageCount() != 1 || page->pageSize(1).isEmpty())
        std::abort();
    if (page->render(1, SMALL).size() != SMALL)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    const QByteArray bytes = fuzzing::bytesOf(data, size);
    try {
        readFrames(bytes);
    } catch (const DecodeError&) {
    }
    try {
        readPage(bytes);
    } catch (const DecodeError&) {
    }
    return 0;
}
