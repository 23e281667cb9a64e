#include "classroom/documents/paged/PageExport.h"

#include "classroom/documents/paged/Pagrel.h"
#include "classroom/documents/paged/PagrelEvent.h"
#include "foundation/DateUtil.h"
#include "foundation/Log.h"
#include "foundation/Util.h"
#include "runtime/SavedFile.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"
#include "toolkit/popups/Alert.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

namespace mirvala::PageExport {
namespace {

constexpr double PRINT_SCALE = 200.0 / 72;

const Log logger("RCPagrelViewer");

/// Every sheet has the size of the first page. A page that cannot be rendered gives no file at all.
QByteArray makePdf(const Pagrel& kit, const QList<int>& pages, double sheetScale, double pictureScale)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const QPageSize sheet(kit.pageSize(pages.first()) * sheetScale, QPageSize::Point, {}, QPageSize::ExactMatch);
    writer.setPageLayout({sheet, QPageLayout::Portrait, {}});

    QPainter painter(&writer);
    try {
        for (qsizetype index = 0; index < pages.size(); ++index) {
            if (index > 0)
                writer.newPage();
            const QImage picture = kit.capture(pages[index], pictureScale);
            painter.drawImage(QRect({}, picture.size().scaled(painter.viewport().size(), Qt::KeepAspectRatio)),
                              picture);
        }
    } catch (const DecodeError&) {
        return {};
    }
    painter.end();
    return buffer.data();
}

/// The longest name of a file that the usual disks hold, in the bytes that they write it in.
constexpr qsizetype LONGEST_FILE_NAME = 255;

/// The title comes from a peer, and must not choose the folder. A long one, such as a hundred Chinese characters, is
/// cut before its `ending`, so that the name proposed can be saved under.
QString proposedName(QString title, const QString& ending)
{
    title.replace('/', '_').replace('\\', '_');
    const qsizetype room = LONGEST_FILE_NAME - ending.toUtf8().size();
    while ((title + ending).toUtf8().size() > LONGEST_FILE_NAME && !title.isEmpty()) {
        const qsizetype excess = title.toUtf8().size() - room;
        // At least one unit, and never through a character: a flag, a family or an accented letter goes whole.
        const qsizetype cut = std::max<qsizetype>(1, excess / 4);
        title = Util::leadingUnits(title, title.size() - cut);
    }
    return title + ending;
}

void offer(Pagrel& kit, const QString& name, const QString& filter, const QByteArray& content)
{
    platform().chooseFile(&kit, {localized("Save"), {filter}, name}, [&kit, content](const QString& path) {
        if (path.isEmpty())
            return logger.info("onSaveCanceled");
        logger.info("onSaveSelect");
        if (!content.isEmpty() && !saveWhole(path, content))
            return logger.info("onSaveComplete, time:" + DateUtil::getTime());
        logger.info("onSaveIoError");
        Alert::show(&kit, localized("docSaveFailed"));
    });
}

} // namespace

void savePicture(Pagrel& kit, const QString& title)
{
    if (kit.numPages() == 0)
        return;
    QBuffer picture;
    try {
        kit.capture(kit.currPage(), 1).save(&picture, "PNG");
    } catch (const DecodeError& error) {
        logger.info(error.what());
    }
    offer(kit, proposedName(title, QString("_%1.png").arg(kit.currPage())), "PNG (*.png)", picture.data());
}

void savePdf(Pagrel& kit, const QString& title)
{
    if (kit.numPages() > 0)
        offer(kit, proposedName(title, ".pdf"), "PDF (*.pdf)",
              makePdf(kit, *parseRange({}, kit.numPages()), kit.Scale(), kit.Scale()));
}

std::optional<QList<int>> parseRange(const QString& range, int pageCount)
{
    static const QRegularExpression span(R"(^\s*(\d+)\s*(?:-\s*(\d+)\s*)?$)");
    QList<int> pages;
    for (const QString& part : (range.trimmed().isEmpty() ? QString("1-%1").arg(pageCount) : range).split(',')) {
        const QRegularExpressionMatch match = span.match(part);
        const int first = match.captured(1).toInt();
        const int last = match.hasCaptured(2) ? match.captured(2).toInt() : first;
        if (first < 1 || last < first || last > pageCount)
            return {};
        for (int page = first; page <= last; ++page)
            pages << page;
    }
    return pages;
}

void print(Pagrel& kit, const QList<int>& pages)
{
    auto* spooler = new QProcess(&kit);
    const auto finish = [&kit, spooler](bool isTaken) {
        spooler->deleteLater();
        if (isTaken)
            kit.send(PagrelEvent::DOCUMENT_PRINTED);
        else
            Alert::show(&kit, localized("docPrintFailed"));
    };
    QObject::connect(spooler, &QProcess::finished, &kit, [finish](int exitCode) { finish(exitCode == 0); });
    QObject::connect(spooler, &QProcess::errorOccurred, &kit, [finish](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(false);
    });

    const QByteArray pdf = makePdf(kit, pages, 1, PRINT_SCALE);
    if (pdf.isEmpty())
        return finish(false);
    QObject::connect(spooler, &QProcess::started, spooler, [spooler, pdf] {
        spooler->write(pdf);
        spooler->closeWriteChannel();
    });
    spooler->start("lp", {"-o", "fit-to-page"});
}

} // namespace mirvala::PageExport
