// A long document must show as soon as a short one, and must not pile up its pages in memory.
#include "classroom/documents/Background.h"
#include "classroom/documents/paged/PagrelEvent.h"
#include "classroom/documents/paged/RCPagrelViewer.h"
#include "support/Bench.h"
#include "support/LocalServers.h"
#include "support/ui/Ui.h"

#include <QBuffer>
#include <QEventLoop>
#include <QPainter>
#include <QPdfWriter>

namespace mirvala::bench {
namespace {

// Publishes a 5-page and a 500-page PDF on a local server and shows them through Reader, which
// turns the viewer's page events into blocking calls. Alternating rounds time the first page with
// a fresh Reader each; then one Reader walks the long file to its end while resident memory is
// sampled after each page.
constexpr int LONG_DOCUMENT = 500;

/// A4 pages full of text.
QByteArray textbook(int pages)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(QFont("Liberation Serif", 11));
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        const QString sentence = QString("On page %1 the angles of a triangle still add up to 180 degrees. ").arg(page);
        painter.drawText(QRect(40, 40, 495, 740), Qt::TextWordWrap, sentence.repeated(70));
    }
    // Ending the painter completes the PDF; bytes taken from the buffer before that would lack its
    // closing tables.
    painter.end();
    return file.data();
}

/// A phone's viewer, fetching from the stand-in.
class Reader : public QObject {
public:
    explicit Reader(test::Ui& ui) : m_ui(ui), m_viewer(ui.show<RCPagrelViewer>(nullptr))
    {
        m_viewer.setSize({720, 640});
        m_viewer.listen(PagrelEvent::PAGE_LOADED, this, [this](int page) { m_rendered << page; });
    }

    // What the worker still has to do for this document must not be charged to the next.
    ~Reader() override
    {
        bool isIdle = false;
        runInBackground(
            this, [] {}, [&isIdle](const QString&) { isIdle = true; });
        // The callback writes to a local of this destructor, so the loop must not be left before
        // the callback has run.
        while (!isIdle)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        delete &m_viewer;
    }

    void open(const QString& address)
    {
        m_viewer.loadSwf(address);
        awaitOnScreen(1);
    }

    void turnTo(int page)
    {
        m_viewer.iGotoPage(page);
        awaitOnScreen(page);
    }

private:
    // A page reported before the wait begins is already in the set and is not missed. The set is
    // never emptied, so a second visit to a page would not wait for it to load.
    void awaitOnScreen(int page)
    {
        while (!m_rendered.contains(page))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        m_ui.stage().grabWindow();
        // processEvents leaves deletions deferred at its own loop level in the queue, where they
        // would pile up from page to page and count as the viewer's memory.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    test::Ui& m_ui;
    RCPagrelViewer& m_viewer;
    QSet<int> m_rendered;
};

} // namespace

void run()
{
    test::LocalServers servers;
    test::Ui ui;
    const QString shortFile = servers.documents().uploads().publish("short.pdf", textbook(5));
    const QString longFile = servers.documents().uploads().publish("long.pdf", textbook(LONG_DOCUMENT));

    // In turns, so that the machine's moods hit both alike.
    const auto firstPage = [&](const QString& address) {
        // Made before the clock starts and destroyed after it stops, so neither building the
        // viewer nor draining the worker is timed.
        Reader reader(ui);
        return millisecondsOf([&] { reader.open(address); });
    };
    std::vector<double> shortTimes, longTimes;
    for (int round = 0; round < 15; ++round) {
        shortTimes.push_back(firstPage(shortFile));
        longTimes.push_back(firstPage(longFile));
    }
    expectRatio({"the first page of 500", median(longTimes)}, {"that of 5", median(shortTimes)}, 1.5, "ms");

    Reader reader(ui);
    reader.open(longFile);
    const double before = residentMegabytes();
    double peak = before;
    for (int page = 2; page <= LONG_DOCUMENT; ++page) {
        reader.turnTo(page);
        peak = std::max(peak, residentMegabytes());
    }
    // The 499 turns share these 100 MB, about 0.2 MB a page.
    expectAtMost({"memory added by paging through 500", peak - before}, {"in use at the first page", before}, 100,
                 "MB");
}

} // namespace mirvala::bench
