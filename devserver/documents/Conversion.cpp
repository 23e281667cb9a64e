/*
 * Converts one upload, going by its content first and by its extension only if the content is not
 * recognised. Movies, packages and GIFs pass unchanged, PDFs and other pictures go to takePages(),
 * and office files first become a PDF in a soffice process. Each path ends in finish(), which
 * stops that process and calls back. The package and the working folder are not emptied in
 * between, so an object serves a single start().
 */
#include "devserver/documents/Conversion.h"

#include "classroom/documents/formats/MovieFile.h"
#include "classroom/documents/formats/PagedFile.h"
#include "classroom/documents/formats/PictureFile.h"
#include "runtime/Clock.h"

#include <csignal>
#include <unistd.h>

namespace mirvala {
namespace {

constexpr QSize LARGEST_SLIDE{1600, 1200};
constexpr Millis OFFICE_TIME_LIMIT = 5min;

const QStringList OFFICE_FILES{"doc", "docx", "rtf", "odt", "xls", "xlsx", "ods", "ppt", "pptx", "odp"};
const QStringList PAGED_FILES{"pdf", "jpg", "jpeg", "png", "gif"};

} // namespace

Conversion::~Conversion()
{
    stopOffice();
}

void Conversion::start(const QString& name, const QByteArray& content, bool asPresentation, Done done)
{
    m_done = std::move(done);
    m_asPresentation = asPresentation;
    const QString extension = name.section('.', -1).toLower();

    // The order matters: a GIF would also pass the picture test below it. The extension comes
    // last, so a broken file named .pdf is reported as ConverterFailed and not as NotSupported.
    if (PresentationPackage::versionOf(content) || MovieFile::isMovie(content))
        finish({Converted, "swf", content});
    else if (PictureFile::formatOf(content) == "gif")
        finish({Converted, "gif", content, 1});
    else if (PagedFile::isPdf(content) || !PictureFile::formatOf(content).isEmpty())
        takePages(content);
    else if (OFFICE_FILES.contains(extension))
        runOffice(extension, content);
    else
        finish({PAGED_FILES.contains(extension) ? ConverterFailed : NotSupported});
}

void Conversion::runOffice(const QString& extension, const QByteArray& content)
{
    // A fixed name, so that the result is upload.pdf whatever the user's file was called.
    QFile source(m_workshop.filePath("upload." + extension));
    if (!source.open(QIODevice::WriteOnly) || source.write(content) != content.size())
        return cancel();
    source.close();

    connect(&m_office, &QProcess::errorOccurred, this, &Conversion::cancel);
    // Success is judged by whether the PDF is there, not by the exit code.
    connect(&m_office, &QProcess::finished, this, [this] {
        QFile result(m_workshop.filePath("upload.pdf"));
        result.open(QIODevice::ReadOnly) ? takePages(result.readAll()) : cancel();
    });
    // If this fires after the end, finish() finds no callback left.
    callLater(this, OFFICE_TIME_LIMIT, [this] { cancel(); });

    m_share = 0.1;
    // Runs in the child and makes it the leader of a group named by its pid, which stopOffice()
    // needs to reach its helpers.
    m_office.setChildProcessModifier([] { setpgid(0, 0); });
    // With a shared profile, soffice would hand the work to an instance that is already running.
    const QString profile = QUrl::fromLocalFile(m_workshop.filePath("profile")).toString(QUrl::FullyEncoded);
    m_office.start("soffice", {"-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf", "--outdir",
                               m_workshop.path(), source.fileName()});
}

void Conversion::takePages(const QByteArray& content)
{
    try {
        const std::shared_ptr<PagedFile> pages = PagedFile::open(content);
        if (pages->isPicture())
            pages->render(1, {1, 1}); // which finds out whether it is whole
        if (!m_asPresentation)
            return finish({Converted, "pdf2swf", content, pages->pageCount()});
        // The first page sets the size for all: 960 x 540 grows to 1600 x 900, and 600 x 800 to
        // 900 x 1200.
        m_package.slideSize = pages->pageSize(1).scaled(LARGEST_SLIDE, Qt::KeepAspectRatio).toSize();
        addSlide(pages);
    } catch (const EncryptedFile&) {
        finish({Encrypted});
    } catch (const DecodeError&) {
        cancel();
    }
}

// One at a time, so that the server keeps answering. LibreOffice exports no animations, so each has one step.
void Conversion::addSlide(const std::shared_ptr<PagedFile>& pages)
{
    const int page = int(m_package.slides.size()) + 1;
    if (page > pages->pageCount())
        return finish({Converted, "pptflash", m_package.write(), pages->pageCount()});

    QBuffer picture;
    // Later slides are drawn from the event loop, outside the try in takePages().
    try {
        pages->render(page, m_package.slideSize).save(&picture, "PNG");
    } catch (const DecodeError&) {
        return cancel();
    }
    m_package.slides.append(
        {.title = pages->text(page).section('\n', 0, 0).trimmed().left(200), .steps = {picture.data()}});
    // With four pages, the first slide gives 0.625 and the last one 1.
    m_share = 0.5 + 0.5 * page / pages->pageCount();
    // No callback means that the conversion was ended meanwhile, and the chain stops.
    if (m_done)
        callLater(this, 0ms, [this, pages] { addSlide(pages); });
}

void Conversion::finish(const Result& result)
{
    stopOffice();
    m_share = 1;
    // Emptied before the call, so that nothing that happens during or after it can call back
    // again.
    if (const Done done = std::exchange(m_done, nullptr))
        done(result);
}

// The whole group, for the program is only a starter of others.
void Conversion::stopOffice()
{
    // Otherwise the kill would be signalled as a failure and lead back into cancel().
    m_office.disconnect(this);
    // The pid is 0 when nothing runs, and kill() with 0 would hit the server's own group.
    if (const qint64 pid = m_office.processId(); pid > 0) {
        ::kill(-pid_t(pid), SIGKILL);
        m_office.kill();
        m_office.waitForFinished();
    }
}

} // namespace mirvala
