// Sees the clicks on everything inside it and takes none of them: a board below keeps its strokes.
#pragma once

#include <QQuickItem>

namespace mirvala {

/// A pointer handler over the content would take the press from the items beneath it, and one on the content's
/// parent never hears of a press that an item inside has accepted; filtering the children's events does both.
class ClickWatch : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ClickWatch(QQuickItem* parent = nullptr);

signals:
    /// A press and a release of the left button close together, on an item inside or on the watch itself.
    void clicked();

protected:
    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override { see(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override { see(*event); }

private:
    void see(const QMouseEvent& event);

    std::optional<QPointF> m_press;
};

} // namespace mirvala
