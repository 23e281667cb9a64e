// The paged viewer by itself: zoom, modes, search, selection, printing and export.
#include "SampleFiles.h"
#include "classroom/documents/paged/PageExport.h"
#include "classroom/documents/paged/PagrelEvent.h"
#include "classroom/documents/paged/RCPagrelViewer.h"
#include "drawing/area/RCDrawingArea.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/Heap.h"
#include "support/ui/Ui.h"
#include "toolkit/Platform.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace mirvala::test {
namespace {

class PagedViewer : public testing::Test {
protected:
    PagedViewer() { viewer.setSize({800, 300}); }

    void open(int pages)
    {
        kit.loadFromBytes(pdfFile(pages));
        ASSERT_EVENTUALLY(kit.numPages() == pages);
    }

    Ui ui{"desktop"};
    RCPagrelViewer& viewer = ui.show<RCPagrelViewer>(nullptr);
    Pagrel& kit = viewer.viewer();
};

TEST_F(PagedViewer, WhatItIsToldWhileLoadingHoldsAfterwards)
{
    Clock::setFrozen(true);
    viewer.setStartAtPage(4);
    kit.loadFromBytes(pdfFile(5));
    viewer.iScale(4);
    viewer.iSyncScollPosition(0.25, 0.5);
    ASSERT_EVENTUALLY(kit.numPages() == 5);
    Clock::advance(1s);

    EXPECT_EQ(ui.bounds("page4"), QRectF(-400, -1200, 1600, 2400));
    EXPECT_EQ(std::pair(viewer.getCurrPage(), viewer.StartAtPage()), std::pair(4, -1));
}

TEST_F(PagedViewer, AFarPageOfAnotherSizeGetsItsOwnShapeAndKeepsThePlace)
{
    viewer.listen(IRCDocView::DOCUMENT_LOADED, &viewer, [this] {
        viewer.iGotoPage(9);
        viewer.iSyncScollPosition(0, 0.25);
    });
    kit.loadFromBytes(pdfFile(12, 9));
    EXPECT_EVENTUALLY(ui.has("page9") && ui.bounds("page9") == QRectF(100, -100, 600, 400));
}

TEST_F(PagedViewer, ZoomKeepsItsLimitsAndAFitOutlastsAResize)
{
    open(2);
    const std::pair<double, const char*> steps[] = {{5, "5"}, {5.5, "5"}, {0, "5"}, {qQNaN(), "5"}, {0.01, "0.1"}};
    for (const auto& [asked, result] : steps) {
        viewer.iScale(asked);
        EXPECT_EQ(viewer.iScaleValue(), result);
    }

    viewer.iFitPage();
    EXPECT_EQ(viewer.iScaleValue(), "0.5");
    viewer.iFitWidth();
    viewer.setWidth(1000);
    EXPECT_EQ(viewer.iScaleValue(), "2.5");

    config().customer = Config::customerLive;
    viewer.setWidth(900);
    viewer.iScale(3);
    EXPECT_EQ(viewer.iScaleValue(), "0.5");
}

// A pupil fits each page that the sharer comes to; the sharer's own view must do the same, or their zooms part on a
// page of another size while both fit toggles are lit.
TEST_F(PagedViewer, AFitHoldsForEveryPageThatBecomesCurrent)
{
    kit.loadFromBytes(pdfFile(3, 2));
    ASSERT_EVENTUALLY(kit.numPages() == 3);
    viewer.iFitWidth();
    EXPECT_DOUBLE_EQ(kit.Scale(), 2);
    viewer.iGotoPage(2);
    EXPECT_DOUBLE_EQ(kit.Scale(), 800.0 / 600) << "turned to the wide page";
    EXPECT_EQ(ui.bounds("page2").width(), 800);
    ui.wheel("pages", -8);
    ASSERT_EQ(viewer.getCurrPage(), 3);
    EXPECT_DOUBLE_EQ(kit.Scale(), 2) << "scrolled to an upright page";

    viewer.iFitPage();
    viewer.iGotoPage(2);
    EXPECT_DOUBLE_EQ(kit.Scale(), 0.75);
    EXPECT_EQ(ui.bounds("page2").height(), 300);

    viewer.iScale(1.5);
    viewer.iGotoPage(1);
    EXPECT_DOUBLE_EQ(kit.Scale(), 1.5) << "a zoom of one's own stays";

    // The pen makes the page below the current one, but the page does not change its size under the pen.
    viewer.iGotoPage(2);
    viewer.iFitWidth();
    viewer.setHeight(700);
    viewer.iAnnotationDisable(false);
    kit.annotations().onActivateMobileTool(RCDrawingArea::PEN_COMMAND);
    ui.drag("page3", {{0.3, 0.05}, {0.6, 0.1}});
    EXPECT_EQ(viewer.getCurrPage(), 3);
    EXPECT_DOUBLE_EQ(kit.Scale(), 800.0 / 600);
    EXPECT_FALSE(kit.annotations().getAnnotationData(3).isEmpty());
}

// A scanned worksheet can be one page of two hundred inches a side; neither it nor the ink on it may take more memory
// than a few screens would, at any zoom.
TEST_F(PagedViewer, AHugePageAndTheInkOnItStayWithinAFewScreensOfMemory)
{
    const qint64 before = heapInUse();
    kit.loadFromBytes(pdfPage({14400, 14400}));
    ASSERT_EVENTUALLY(kit.numPages() == 1);
    viewer.iAnnotationDisable(false);
    kit.annotations().onActivateMobileTool(RCDrawingArea::PEN_COMMAND);

    for (const double zoom : {1.0, 5.0}) {
        viewer.iScale(zoom);
        viewer.iSyncScollPosition(0.5, 0.5);
        const QImage blank = ui.grab("pages");
        EXPECT_LT(heapInUse() - before, 250'000'000) << "the bare page at " << zoom;

        ui.drag("pages", {{0.2, 0.3}, {0.6, 0.7}});
        const QImage drawn = ui.grab("pages");
        EXPECT_LT(heapInUse() - before, 250'000'000) << "the page drawn on at " << zoom;
        EXPECT_NE(drawn, blank) << "the stroke shows at " << zoom;
        kit.annotations().clearAll();
    }
}

/// A photo of 8000 by 6000 pixels, as phones take them: four coloured quarters and a thin black cross.
QByteArray phonePhoto(const char* format, QRgb topLeft)
{
    QImage picture(8000, 6000, QImage::Format_RGB32);
    picture.fill(qRgb(0, 160, 0));
    QPainter painter(&picture);
    painter.fillRect(0, 0, 4000, 3000, topLeft);
    painter.fillRect(4000, 3000, 4000, 3000, qRgb(0, 0, 200));
    painter.fillRect(3980, 0, 40, 6000, Qt::black);
    painter.fillRect(0, 2980, 8000, 40, Qt::black);
    painter.end();
    QBuffer file;
    picture.save(&file, format);
    return file.data();
}

bool isNear(QRgb seen, QRgb expected)
{
    return std::abs(qRed(seen) - qRed(expected)) + std::abs(qGreen(seen) - qGreen(expected)) +
               std::abs(qBlue(seen) - qBlue(expected)) <
           40;
}

TEST_F(PagedViewer, APhonesPhotoIsShownWholeAndSharpWithinAFewScreensOfMemory)
{
    viewer.setSize({800, 600});
    for (const auto& [format, topLeft] : {std::pair("JPEG", qRgb(200, 0, 0)), std::pair("PNG", qRgb(200, 200, 0))}) {
        QByteArray photo = phonePhoto(format, topLeft);
        const qint64 before = heapInUse();
        kit.loadFromBytes(photo);
        photo.clear();
        ASSERT_EVENTUALLY(ui.has("page1") && isNear(ui.grab("page1").pixel(10, 10), topLeft)) << format;
        viewer.iScale(1);
        EXPECT_EQ(ui.bounds("page1").size(), QSizeF(840, 630)) << format;

        viewer.iScale(5);
        viewer.iSyncScollPosition(0.5, 0.5); // the middle of the page at the top left
        const QImage middle = ui.grab("pages");
        EXPECT_TRUE(isNear(middle.pixel(2, 2), qRgb(0, 0, 0))) << format << ": the cross in the middle of the photo";
        EXPECT_TRUE(isNear(middle.pixel(30, 30), qRgb(0, 0, 200))) << format << ": beside it";
        EXPECT_LT(heapInUse() - before, 250'000'000) << format;

        viewer.iAnnotationDisable(false);
        kit.annotations().onActivateMobileTool(RCDrawingArea::PEN_COMMAND);
        ui.drag("pages", {{0.6, 0.6}, {0.9, 0.9}});
        EXPECT_NE(ui.grab("pages"), middle) << format << ": the ink shows";
        EXPECT_FALSE(kit.annotations().getAnnotationData(1).isEmpty()) << format;
        kit.annotations().clearAll();
        viewer.iAnnotationDisable(true);
    }
}

TEST_F(PagedViewer, APeersPositionCannotScrollThePageOutOfSight)
{
    open(3);
    viewer.iGotoPage(2);
    for (const double position : {1e300, -1e300, qQNaN(), qInf()}) {
        viewer.iSyncScollPosition(position, position);
        EXPECT_EQ(viewer.getCurrPage(), 2);
        EXPECT_GE((ui.bounds("page2") & ui.bounds("pages")).height(), 100);
    }
}

// A pupil who joins with a window wider than the sharer's zoomed page, or whose window changes its width later, must
// come to the side of the page that the sharer shows, not to its middle.
TEST_F(PagedViewer, TheSharersSideOfAWidePageOutlastsAResize)
{
    kit.loadFromBytes(pdfFile(3, 2));
    ASSERT_EVENTUALLY(!kit.BusyLoading());
    viewer.iGotoPage(2);
    viewer.iScale(2);
    ASSERT_EVENTUALLY(ui.bounds("page2").width() == 1200);

    for (const double side : {0.0, 1.0 / 3, 0.5}) {
        viewer.setWidth(1400);
        viewer.iSyncScollPosition(side, 0);
        for (const double width : {800.0, 600.0, 1400.0, 800.0}) {
            viewer.setWidth(width);
            if (width > 1200)
                continue;
            const double shown = std::min(side, 1 - width / 1200);
            EXPECT_NEAR(kit.scrollPosition().x(), shown, 1e-9) << side << " " << width;
            EXPECT_NEAR(ui.bounds("page2").x(), -1200 * shown, 1e-6) << side << " " << width;
        }
    }

    // A drag of the user's own keeps its middle through a resize.
    viewer.iPan({-100, 0});
    const double dragged = ui.bounds("page2").center().x() - 400;
    viewer.setWidth(1400);
    viewer.setWidth(800);
    EXPECT_DOUBLE_EQ(ui.bounds("page2").center().x() - 400, dragged);
}

// A pupil who joins late is told the sharer's side while the document loads; the pages measured after the first ones
// must not take that side away before the pupil's window changes its width.
TEST_F(PagedViewer, TheSharersSideToldAtJoiningOutlastsTheMeasuringOfPages)
{
    viewer.setWidth(1800);
    kit.loadFromBytes(pdfFile(6, 6));
    viewer.iScale(3);
    viewer.iSyncScollPosition(0.25, 0);
    ASSERT_EVENTUALLY(kit.pageSize(6) == QSizeF(600, 400));
    ASSERT_EQ(ui.bounds("page1").width(), 1200);

    viewer.setWidth(800);
    EXPECT_NEAR(kit.scrollPosition().x(), 0.25, 1e-9);
    EXPECT_NEAR(ui.bounds("page1").x(), -300, 1e-6);
}

TEST_F(PagedViewer, ScrollsByDraggingAndShowsTwoPagesOrATurnedOne)
{
    open(5);
    ui.drag("pages", {{0.5, 0.9}, {0.5, 0.1}});
    ui.wheel("pages", -6);
    EXPECT_EQ(viewer.iCurrPage(), "2");

    kit.switchMode();
    viewer.iNextPage();
    EXPECT_EQ(viewer.iCurrPage(), "3-4");
    EXPECT_EQ(ui.bounds("page4").topLeft(), ui.bounds("page3").topRight() + QPointF(PageLayout::GAP, 0));

    kit.switchMode(Pagrel::SINGLE_PAGE);
    kit.rotate();
    EXPECT_EQ(ui.bounds("page3"), QRectF(100, 0, 600, 400));
    EXPECT_EQ(kit.capture(3, 1).size(), QSize(600, 400));
}

// A phone fits what it opens, and fits it again when it turns, until its user pinches a zoom of their own: the turn
// must then keep that zoom and the place being read.
TEST(PagedViewerOnPhone, APinchedZoomOutlastsTheTurnsAndANewDocumentIsFittedAgain)
{
    Ui ui{"phone"};
    RCPagrelViewer& viewer = ui.show<RCPagrelViewer>(nullptr);
    Pagrel& kit = viewer.viewer();
    const QSizeF upright(720, 1000);
    const QSizeF turned(1280, 720);
    viewer.setSize(upright);
    kit.loadFromBytes(pdfFile(3));
    ASSERT_EVENTUALLY(kit.numPages() == 3);
    EXPECT_DOUBLE_EQ(kit.Scale(), 720.0 / 400) << "an upright page fills the width";
    viewer.setSize(turned);
    EXPECT_DOUBLE_EQ(kit.Scale(), 1280.0 / 400) << "and fills it again when turned";
    viewer.setSize(upright);

    viewer.iGotoPage(2);
    viewer.iScale(2.5);
    const QPointF reading = kit.scrollPosition();
    for (const QSizeF size : {turned, upright, turned}) {
        viewer.setSize(size);
        EXPECT_DOUBLE_EQ(kit.Scale(), 2.5) << size.width();
        EXPECT_EQ(viewer.getCurrPage(), 2) << size.width();
        EXPECT_DOUBLE_EQ(kit.scrollPosition().y(), reading.y()) << size.width();
    }

    kit.loadFromBytes(pdfFile(2));
    ASSERT_EVENTUALLY(kit.numPages() == 2);
    EXPECT_DOUBLE_EQ(kit.Scale(), 1280.0 / 400);
}

// A phone that fits by itself fits each page that the sharer comes to: a wide page after an upright one is shown
// whole, an upright one after it fills the width again, and a zoom of the user's own stays on every page.
TEST(PagedViewerOnPhone, ItsOwnFitFollowsEachPageOfAnotherShape)
{
    Ui ui{"phone"};
    RCPagrelViewer& viewer = ui.show<RCPagrelViewer>(nullptr);
    Pagrel& kit = viewer.viewer();
    viewer.setSize({720, 1000});
    kit.loadFromBytes(pdfFile(3, 2));
    ASSERT_EVENTUALLY(kit.numPages() == 3);
    ASSERT_DOUBLE_EQ(kit.Scale(), 720.0 / 400);

    viewer.iGotoPage(2);
    EXPECT_DOUBLE_EQ(kit.Scale(), 720.0 / 600) << "the wide page whole";
    EXPECT_EQ(ui.bounds("page2").width(), 720);
    viewer.iGotoPage(3);
    EXPECT_DOUBLE_EQ(kit.Scale(), 720.0 / 400) << "the upright page across the width";

    viewer.iScale(2.5);
    viewer.iGotoPage(2);
    EXPECT_DOUBLE_EQ(kit.Scale(), 2.5);
}

// A turn that shows the whole width of a zoomed page, or its whole height, must not move the spot that the user had
// dragged to once the phone is upright again.
TEST(PagedViewerOnPhone, TheSpotDraggedToOnAZoomedPageOutlastsATurnThatShowsMoreOfIt)
{
    Ui ui{"phone"};
    RCPagrelViewer& viewer = ui.show<RCPagrelViewer>(nullptr);
    Pagrel& kit = viewer.viewer();
    const QSizeF upright(720, 1000);
    viewer.setSize(upright);
    kit.loadFromBytes(pdfFile(1));
    ASSERT_EVENTUALLY(kit.numPages() == 1);
    viewer.iScale(2);
    viewer.iPan({-300, -300}); // towards the bottom right corner
    const QPointF spot = kit.scrollPosition();
    ASSERT_GT(spot.x(), 0);
    ASSERT_GT(spot.y(), 0);

    for (const QSizeF turned : {QSizeF(1280, 720), QSizeF(1280, 1400)}) {
        viewer.setSize(turned);
        viewer.setSize(upright);
        EXPECT_DOUBLE_EQ(kit.Scale(), 2) << turned.height();
        EXPECT_DOUBLE_EQ(kit.scrollPosition().x(), spot.x()) << turned.height();
        EXPECT_DOUBLE_EQ(kit.scrollPosition().y(), spot.y()) << turned.height();
    }

    // A drag while turned is the new spot.
    viewer.setSize(QSizeF(1280, 720));
    viewer.iPan({0, 200});
    const QPointF turnedSpot = kit.scrollPosition();
    viewer.setSize(upright);
    EXPECT_DOUBLE_EQ(kit.scrollPosition().y(), turnedSpot.y());
}

TEST_F(PagedViewer, SearchesFromMatchToMatchAndSaysOnceThatItIsDone)
{
    open(3);
    viewer.iGotoPage(2);
    kit.search().searchText("LESSON");
    EXPECT_EVENTUALLY(kit.CurrentlySelectedText() == "lesson");
    EXPECT_EQ(viewer.getCurrPage(), 2);
    EXPECT_FALSE(ui.has("bttnCancel"));

    for (int attempt = 0; attempt < 10; ++attempt)
        kit.search().nextSearchMatch("LESSON");
    ui.advanceClock(1s);
    EXPECT_EQ(std::pair(viewer.getCurrPage(), ui.count("Alert")), std::pair(3, 1));
    kit.search().prevSearchMatch();
    EXPECT_EQ(viewer.getCurrPage(), 2);
}

TEST_F(PagedViewer, CopiesSelectedTextUnlessReadOnly)
{
    // The clipboard is the machine's: what an earlier test copied would pass for a copy made here.
    QGuiApplication::clipboard()->clear();
    open(1);
    viewer.setCurrentCursor("TextSelectorCursor");
    ui.drag("page1", {{0.11, 0.085}, {0.4, 0.085}});
    for (const bool readOnly : {true, false}) {
        viewer.ReadOnly = readOnly;
        ui.press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().startsWith("Page 1"), !readOnly);
    }
}

TEST_F(PagedViewer, PrintsAValidRangeASecondAfterTheClick)
{
    const QString spooler = writeScratchFile("lp", "#!/bin/sh\ncat > \"$0.pdf\"\n");
    QFile::setPermissions(spooler, QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(scratchPath("")) + ':' + qgetenv("PATH"));
    const Recorder printed(viewer, PagrelEvent::DOCUMENT_PRINTED);
    open(5);

    viewer.iPrintPaper();
    ui.type("PrintRange", "4-6");
    ui.tap("bttnPrint");
    EXPECT_TRUE(ui.shows("no such pages"));
    ui.type("PrintRange", "1-2, 5");
    ui.tap("bttnPrint");
    ui.advanceClock(1s);
    ASSERT_EVENTUALLY(printed.size() == 1);
    EXPECT_EQ(PagedFile::open(readFile(spooler + ".pdf"))->pageCount(), 3);
}

// A school's computer often has no printer set up, or no print system at all: the teacher is told that nothing
// printed, and the page is not reported as printed.
TEST_F(PagedViewer, SaysSoWhenAPrintGoesNowhere)
{
    const QByteArray path = qgetenv("PATH");
    const struct {
        const char* spooler;
        const char* script;
    } cases[] = {
        {"none", nullptr},
        {"no printer set up", "#!/bin/sh\ncat >/dev/null\necho 'no default destination' >&2\nexit 1\n"},
        {"dies before reading", "#!/bin/sh\nkill -9 $$\n"},
    };
    const Recorder printed(viewer, PagrelEvent::DOCUMENT_PRINTED);
    open(2);
    viewer.PrintDialogEnabled = false;
    for (const auto& each : cases) {
        const QString folder = scratchPath(each.spooler);
        QDir().mkpath(folder);
        if (each.script) {
            const QString spooler = writeScratchFile(QString(each.spooler) + "/lp", each.script);
            QFile::setPermissions(spooler, QFile::ReadOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(folder));
        viewer.iPrintPaper();
        EXPECT_EVENTUALLY(ui.shows(localized("docPrintFailed"))) << each.spooler;
        ui.tap("Alert/ok");
    }
    qputenv("PATH", path);
    EXPECT_EQ(printed.size(), 0);
}

TEST_F(PagedViewer, ExportsUnderTheDocumentsName)
{
    QStringList proposals;
    platform().chooseFile = [&](QObject*, const FileRequest& request, const auto& done) {
        proposals << request.saveAs;
        done(scratchPath(request.saveAs));
    };
    viewer.iSavePaper();
    open(3);
    viewer.title = "../Lesson";
    viewer.iGotoPage(3);
    viewer.iScale(2);
    viewer.iSavePaper();
    viewer.iSaveAllPaper();

    ASSERT_EQ(proposals, QStringList({".._Lesson_3.png", ".._Lesson.pdf"}));
    EXPECT_EQ(QImage(scratchPath(proposals[0])).size(), QSize(400, 600));
    EXPECT_EQ(PagedFile::open(readFile(scratchPath(proposals[1])))->pageSizes(), QList<QSizeF>(3, {800, 1200}));

    // Saved again onto a full disk: the user is told, and the files saved before stay whole.
    const QByteArray png = readFile(scratchPath(proposals[0]));
    const QByteArray pdf = readFile(scratchPath(proposals[1]));
    for (const auto save : {&RCPagrelViewer::iSavePaper, &RCPagrelViewer::iSaveAllPaper}) {
        const FullDisk full;
        (viewer.*save)();
        EXPECT_EVENTUALLY(ui.shows(localized("docSaveFailed")));
        ui.tap("Alert/ok");
    }
    EXPECT_EQ(readFile(scratchPath(proposals[0])), png);
    EXPECT_EQ(readFile(scratchPath(proposals[1])), pdf);
}

// A school names its documents at length: the name proposed is one that the disk can save under, cut before its page
// and extension, and never through a character.
TEST_F(PagedViewer, ExportsADocumentOfALongNameUnderOneThatCanBeSaved)
{
    QStringList proposals;
    platform().chooseFile = [&](QObject*, const FileRequest& request, const auto& done) {
        proposals << request.saveAs;
        done(scratchPath(request.saveAs));
    };
    open(3);
    viewer.iGotoPage(3);
    // The names proposed for saving the page and the whole of a document of that title.
    const auto proposedFor = [&](const QString& title) {
        proposals.clear();
        viewer.title = title;
        viewer.iSavePaper();
        viewer.iSaveAllPaper();
        return proposals;
    };
    const QString chinese = QString("七年级数学上册第三单元一元一次方程复习课件").repeated(5);
    for (const QString& title : {chinese, QString("😀").repeated(70), QString("a").repeated(300)}) {
        SCOPED_TRACE(title.left(10).toStdString());
        ASSERT_EQ(proposedFor(title).size(), 2);
        for (const QString& name : proposals) {
            EXPECT_LE(name.toUtf8().size(), 255) << name.toStdString();
            EXPECT_GE(name.toUtf8().size(), 250) << name.toStdString();
            EXPECT_TRUE(title.startsWith(name.left(name.size() - (name.endsWith(".pdf") ? 4 : 6))));
            EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name);
            EXPECT_TRUE(QFileInfo(scratchPath(name)).size() > 0) << name.toStdString();
        }
        EXPECT_TRUE(proposals[0].endsWith("_3.png"));
        EXPECT_TRUE(proposals[1].endsWith(".pdf"));
        EXPECT_FALSE(ui.shows(localized("docSaveFailed")));

        // Saved again under the same names, the new files take the place of those there.
        const QStringList saved = std::exchange(proposals, {});
        for (const QString& name : saved)
            writeScratchFile(name, "an earlier save");
        viewer.iSavePaper();
        viewer.iSaveAllPaper();
        ASSERT_EQ(proposals, saved);
        EXPECT_FALSE(ui.shows(localized("docSaveFailed")));
        EXPECT_FALSE(QImage(scratchPath(saved[0])).isNull());
        EXPECT_EQ(PagedFile::open(readFile(scratchPath(saved[1])))->pageCount(), 3);
    }

    // A flag is two letters of a code, a family its members joined: the cut keeps each whole or drops it, as a lone
    // letter would show in a box and a man without his family would be another picture.
    const QString flag = QString::fromUtf8("🇨🇳"), family = QString::fromUtf8("👨‍👩‍👧");
    for (const QString& title : {"ab" + flag.repeated(70), QString("中") + flag.repeated(70), family.repeated(30),
                                 "ab" + family.repeated(30)}) {
        SCOPED_TRACE(testing::Message() << title.size() << " units");
        ASSERT_EQ(proposedFor(title).size(), 2);
        for (const QString& name : proposals) {
            const qsizetype stem = name.size() - (name.endsWith(".pdf") ? 4 : 6);
            EXPECT_LE(name.toUtf8().size(), 255) << name.toStdString();
            EXPECT_GT(name.toUtf8().size(), 255 - family.toUtf8().size()) << name.toStdString();
            ASSERT_TRUE(title.startsWith(name.left(stem)));
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, title);
            characters.setPosition(stem);
            EXPECT_TRUE(characters.isAtBoundary()) << name.toStdString() << " cut at " << stem;
        }
    }
}

} // namespace
} // namespace mirvala::test
