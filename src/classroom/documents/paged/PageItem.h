// One page in view: its picture, the marks of a search or a selection, and the drawing area above them.
#pragma once

#include "drawing/area/RCDrawingArea.h"

namespace mirvala {

class PagedFile;
class RenderedItem;

class PageItem : public QQuickItem, private IRCDrawingCallback {
public:
    using OnDrawn = std::function<void(const QString& annotations)>;

    /// `toBeRead` comes just before the drawing is read after the user has changed it, and may replace it.
    PageItem(const std::shared_ptr<PagedFile>& file, int page, QSizeF pageSize, std::function<void()> toBeRead,
             OnDrawn onDrawn, QQuickItem* parent);
    ~PageItem() override;

    /// The pixels of the canvas that holds the annotations of a page of this size, the same on every screen.
    static QSize canvasSizeFor(QSizeF pageSize);

    RenderedItem& picture() const { return *m_picture; }
    RCDrawingArea& ink() const { return *m_ink; }
    /// Boxes in the page's points.
    void setMarks(const QList<QRectF>& boxes);
    /// Reads at once a change that waits for its turn, as when the page stops taking input: nothing comes before.
    void readInkNow();

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;

private:
    class Marks;

    void onChanged() override;
    void readInk();
    void report();

    std::function<void()> m_toBeRead;
    OnDrawn m_onDrawn;
    Timer m_reading{0ms, Timer::Once, [this] { readInk(); }};
    Marks* m_marks;
    RenderedItem* m_picture;
    RCDrawingArea* m_ink;
};

} // namespace mirvala
