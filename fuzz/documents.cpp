// Movies and presentation packages: any bytes give pictures or a DecodeError, and a package reads back as written.
#include "classroom/documents/formats/BitmapMovie.h"
#include "classroom/documents/formats/MovieFile.h"
#include "classroom/documents/formats/PresentationPackage.h"

using namespace mirvala;

namespace {

void readPackage(const QByteArray& bytes)
{
    const PresentationPackage package = PresentationPackage::read(bytes);
    if (PresentationPackage::read(package.write()) != package)
        std::abort();
}

void readMovie(const QByteArray& bytes)
{
    const BitmapMovie movie = BitmapMovie::read(MovieFile::rewrite(bytes));
    movie.render(1, {32, 32});
    movie.render(int(movie.frames.size()), {32, 32});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        PresentationPackage::versionOf(bytes) ? readPackage(bytes) : readMovie(bytes);
    } catch (const DecodeError&) {
    }
    return 0;
}
