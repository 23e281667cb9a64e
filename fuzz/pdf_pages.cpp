// A PDF that a teacher shares or a document server serves: any bytes give pages or a DecodeError. Each page has a
// size between the smallest and the largest page, renders on white to the size asked, and gives its text, and the
// passages picked from that text or dragged over the page have boxes that can be drawn.
//
// Qt PDF keeps a little of each damaged file whose text it reads, outside what this target can free: a run of more than
// some ten minutes reaches libFuzzer's default memory limit, and takes -rss_limit_mb=4096.
#include "classroom/documents/formats/PagedFile.h"
#include "support/Input.h"

#include <cmath>

using namespace mirvala;

namespace {

const QSize SMALL{40, 30};
constexpr int PAGES_READ = 3;

/// Text may lie beyond the page's edge, as a PDF may place it, but its boxes are somewhere.
void requireMeasured(const PagedFile::Passage& passage)
{
    for (const QRectF& box : passage.boxes) {
        for (const double value : {box.x(), box.y(), box.width(), box.height()}) {
            if (!std::isfinite(value))
                std::abort();
        }
    }
}

void readPages(const QByteArray& bytes)
{
    const std::shared_ptr<PagedFile> file = PagedFile::open(bytes);
    if (file->isPicture())
        return; // A picture that holds the PDF mark is read as the picture.
    if (file->pageCount() < 1)
        std::abort();
    for (int page = 1; page <= std::min(file->pageCount(), PAGES_READ); ++page) {
        const QSizeF size = file->pageSize(page);
        if (!(size.width() >= 16 && size.height() >= 16 && size.width() <= 2000 && size.height() <= 2000))
            std::abort();
        try {
            if (file->render(page, SMALL).size() != SMALL)
                std::abort();
        } catch (const DecodeError&) {
        }
        const QString text = file->text(page);
        requireMeasured(file->passage(page, 0, int(std::min<qsizetype>(text.size(), 50))));
        requireMeasured(file->passageBetween(page, {0, 0}, {size.width(), size.height()}));
    }
    if (file->pageSizes(1, PAGES_READ).size() != file->pageCount())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::needEventLoop();
    fuzzing::quietLog();
    const QByteArray bytes = fuzzing::bytesOf(data, size);
    if (!PagedFile::isPdf(bytes))
        return 0;
    try {
        readPages(bytes);
    } catch (const DecodeError&) {
    }
    return 0;
}
