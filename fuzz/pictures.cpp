// A picture that a teacher shares or a document server serves, as a page or as an animation: any bytes give frames
// of the size asked or a DecodeError, within the memory that the checks before decoding allow. A portal's logo or a
// class's picture is read whole, or not at all when it would take more memory than a picture may.
#include "classroom/documents/formats/PagedFile.h"
#include "classroom/documents/formats/PictureFile.h"
#include "support/Input.h"
#include "toolkit/PictureData.h"

#include <QImageReader>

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

void readWhole(const QByteArray& bytes)
{
    const QImage picture = decodePicture(bytes);
    if (picture.sizeInBytes() > qsizetype(QImageReader::allocationLimit()) << 20)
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
    readWhole(bytes);
    return 0;
}
