// Hears every click inside it, on whatever lies there or on nothing, and takes none away from what lies there.
#pragma once

#include <QQuickItem>

namespace mirvala {

/// `ClickWatcher { onClicked: ...; Slot { ... } }`. A press and its release in about one place count as a click
/// wherever they land: a board keeps its strokes and a page its taps, and the watcher hears the taps too. A press that
/// nothing below takes is taken here, so that its release is heard as well.
class ClickWatcher : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ClickWatcher(QQuickItem* parent = nullptr);

signals:
    void clicked();

protected:
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pressed(const QMouseEvent& event);
    void released(const QMouseEvent& event);

    bool m_pressed = false;
    QPointF m_pressedAt;
};

} // namespace mirvala
