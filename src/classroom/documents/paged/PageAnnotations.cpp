/*
 * Keeps each page's drawing as text in m_drawings, whether or not the page is on show, and gives
 * it to the page's ink when the area shows it. A user's strokes replace that text and are
 * announced with ANNOTATION_DRAWN, whereas setAnnotationData stores and shows a drawing without
 * announcing it. Laser positions are percentages of a page, and each page further down adds 100 to
 * y.
 */
#include "classroom/documents/paged/PageAnnotations.h"

#include "classroom/documents/paged/PageArea.h"
#include "classroom/documents/paged/PageItem.h"
#include "classroom/documents/paged/PagrelEvent.h"
#include "drawing/area/LaserDot.h"
#include "drawing/toolbar/RCPalette.h"

#include <QPainter>
#include <QScopedValueRollback>

#include <cmath>

namespace mirvala {
namespace {

constexpr double PERCENT = 100;

} // namespace

PageAnnotations::PageAnnotations(PageArea& area, RCPalette* palette) : m_area(area), m_palette(palette)
{
    area.listen(PageArea::PAGE_SHOWN, this, &PageAnnotations::equip);
    area.listen(PageArea::PAGE_ANNOTATED, this, [this](const std::pair<int, QString>& change) {
        m_drawings[change.first] = change.second;
        send(PagrelEvent::ANNOTATION_DRAWN, change.first);
    });
}

// A page may come into view long after a tool, a lock or a drawing was set, so the state kept here
// is applied to it now.
void PageAnnotations::equip(int page)
{
    RCDrawingArea& ink = m_area.shownPage(page)->ink();
    ink.setToolBar(m_palette);
    ink.onActivateMobileTool(m_mobileTool);
    ink.disable(m_isDisabled);
    if (m_drawings.contains(page))
        ink.applyChange(m_drawings[page]);
    ink.listen(RCToolBarEvent::LASER_PEN, this, [this, page](const QString& message) { sendLaser(page, message); });

    // The class follows the pen to a page that is only partly in view.
    ink.canvas()->listen(SkretchCanvas::DRAWING, this, [this, page] { makeCurrent(page); });
}

void PageAnnotations::makeCurrent(int page)
{
    // True only while the move runs, after which the earlier value returns.
    const QScopedValueRollback choosing(m_choosesPage, true);
    m_area.move([page](PageViewport& viewport) { viewport.choosePage(page); });
}

void PageAnnotations::setAnnotationData(int page, const QString& drawing)
{
    m_drawings[page] = drawing;
    if (PageItem* item = m_area.shownPage(page))
        item->ink().applyChange(drawing);
}

void PageAnnotations::clearAnnotationData(int page)
{
    // An empty string would not do: PgViewerMediator::sendAnnotation skips it, and the class would
    // keep the old strokes.
    setAnnotationData(page, ShapemlConverter::to({}, 1, 1));
}

void PageAnnotations::clearAll()
{
    const int page = m_area.viewport().currentPage();
    if (page == 0)
        return;
    // Stored before it is announced, since listeners fetch the text by page number.
    clearAnnotationData(page);
    send(PagrelEvent::ANNOTATION_DRAWN, page);
}

void PageAnnotations::disableAnnotation(bool off)
{
    m_isDisabled = off;
    for (const auto& [page, item] : m_area.shownPages()) {
        item->ink().disable(off);
        // The text being typed goes to the class while the page may still write.
        if (off)
            item->readInkNow();
    }
}

void PageAnnotations::onActivateMobileTool(const QString& name)
{
    // Other names act once on the pages now shown and are not repeated on pages shown later.
    if (name.isEmpty() || name == RCDrawingArea::PEN_COMMAND)
        m_mobileTool = name;
    for (const auto& [page, item] : m_area.shownPages())
        item->ink().onActivateMobileTool(name);
}

// Who follows on another page of his own, as a pupil may, must not see the dot on his page.
void PageAnnotations::sendLaser(int page, const QString& message)
{
    if (const auto position = parseLaserMessage(message)) {
        const int current = m_area.viewport().currentPage();
        // With page 3 current, a pen at y 20 on page 4 is sent as y 120 from page 3.
        send(RCToolBarEvent::LASER_PEN, laserMessage(*position + QPointF(0, (page - current) * PERCENT), current));
    }
}

void PageAnnotations::setLaserPenPosition(QPointF position, std::optional<int> fromPage, std::optional<int> holder)
{
    if (fromPage)
        position.ry() += (double(*fromPage) - m_area.viewport().currentPage()) * PERCENT;
    const double pagesOn = std::floor(position.y() / PERCENT);
    if (PageItem* item = m_area.shownPage(toInt32(m_area.viewport().currentPage() + pagesOn)))
        item->ink().setLaserPenPosition(position - QPointF(0, pagesOn * PERCENT), holder);
    else if (fromPage)
        LaserDot::hideShown();
}

void PageAnnotations::paint(int page, QImage& picture) const
{
    // Without a readable drawing the picture stays as it is.
    const auto drawing = XmlElement::parse(getAnnotationData(page));
    if (!drawing)
        return;
    const QSizeF canvas = PageItem::canvasSizeFor(m_area.viewport().layout.naturalSize(page));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A canvas 800 wide on a picture 1600 wide is scaled by 2, so the strokes keep their place at
    // any resolution.
    painter.scale(picture.width() / canvas.width(), picture.height() / canvas.height());
    for (const auto& object : ShapemlConverter::from(*drawing, canvas.width() / PERCENT, canvas.height() / PERCENT))
        object->paint(painter);
}

} // namespace mirvala
