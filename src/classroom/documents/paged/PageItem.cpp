#include "classroom/documents/paged/PageItem.h"

#include "classroom/documents/RenderedItem.h"
#include "classroom/documents/formats/PagedFile.h"
#include "toolkit/Theme.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

namespace mirvala {

/// Rectangles of one colour, which need no texture however far the page is zoomed.
class PageItem::Marks : public QQuickItem {
public:
    Marks(QSizeF pageSize, QColor color, QQuickItem* parent) : QQuickItem(parent), m_pageSize(pageSize), m_color(color)
    {
        setFlag(ItemHasContents);
        connect(this, &QQuickItem::widthChanged, this, &QQuickItem::update);
    }

    void setBoxes(const QList<QRectF>& boxes)
    {
        m_boxes = boxes;
        update();
    }

private:
    QSGNode* updatePaintNode(QSGNode* previous, UpdatePaintNodeData*) override
    {
        delete previous;
        auto* node = new QSGNode;
        const auto toItem = QTransform::fromScale(width() / m_pageSize.width(), height() / m_pageSize.height());
        for (const QRectF& box : std::as_const(m_boxes)) {
            QSGRectangleNode* rectangle = window()->createRectangleNode();
            rectangle->setRect(toItem.mapRect(box));
            rectangle->setColor(m_color);
            node->appendChildNode(rectangle);
        }
        return node;
    }

    QSizeF m_pageSize;
    QColor m_color;
    QList<QRectF> m_boxes;
};

PageItem::PageItem(const std::shared_ptr<PagedFile>& file, int page, QSizeF pageSize, std::function<void()> toBeRead,
                   OnDrawn onDrawn, QQuickItem* parent)
    : QQuickItem(parent), m_toBeRead(std::move(toBeRead)), m_onDrawn(std::move(onDrawn))
{
    setObjectName(QString("page%1").arg(page));

    auto* paper = new Marks(pageSize, Qt::white, this);
    paper->setBoxes({QRectF({}, pageSize)});

    m_picture = new RenderedItem(this);
    m_picture->setSource([file, page](QSize pixels) { return file->render(page, pixels); });

    QColor markColor = Theme::accent();
    markColor.setAlphaF(0.35f);
    m_marks = new Marks(pageSize, markColor, this);

    m_ink = new RCDrawingArea(this);
    m_ink->setSize(canvasSizeFor(pageSize));
    m_ink->Main(this);
}

PageItem::~PageItem()
{
    m_ink->destroy();
}

// Drawings travel in percent, by a factor of three decimals. A side whose factor has no more than those loses nothing.
QSize PageItem::canvasSizeFor(QSizeF pageSize)
{
    const auto exactSide = [](double side) { return qRound(100'000.0 / qRound(100'000 / side)); };
    return {exactSide(pageSize.width()), exactSide(pageSize.height())};
}

void PageItem::setMarks(const QList<QRectF>& boxes)
{
    m_marks->setBoxes(boxes);
}

void PageItem::geometryChange(const QRectF& geometry, const QRectF& previous)
{
    QQuickItem::geometryChange(geometry, previous);
    for (QQuickItem* layer : childItems())
        layer->setSize(size());
}

// The drawing is read a turn after the canvas reports, outside its handling of the pointer: what is shown first may
// clear the canvas. A drawing shown then leaves the user's strokes above it and reports again once it has loaded.
void PageItem::onChanged()
{
    m_reading.start();
}

void PageItem::readInk()
{
    const QPointer self(this);
    m_toBeRead();
    if (self)
        report();
}

void PageItem::readInkNow()
{
    if (!m_reading.isRunning())
        return;
    m_reading.stop();
    report();
}

void PageItem::report()
{
    if (const OptionalText annotations = m_ink->checkChange())
        m_onDrawn(*annotations);
}

} // namespace mirvala
