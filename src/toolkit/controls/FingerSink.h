// Takes the fingers that a mouse area lets through to whatever lies beneath it.
#pragma once

#include <QQuickItem>

namespace mirvala {

/// A mouse area sees a touch as the mouse, which is one finger: every other finger of the touch would go on to the
/// controls and gestures beneath. Laid over the area, beneath its own controls, this takes them. A lone finger still
/// goes to the area, as the mouse. A finger already down beneath when a panel comes up, or grows over it, is taken
/// from what holds it; a bar that lies beside the content, or comes up by itself, leaves it to its stroke.
class FingerSink : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool takesFingersBeneath MEMBER m_takesFingersBeneath NOTIFY takesFingersBeneathChanged)

public:
    explicit FingerSink(QQuickItem* parent = nullptr);

signals:
    void takesFingersBeneathChanged();

protected:
    void touchEvent(QTouchEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    bool m_takesFingersBeneath = true;
    void releaseFingersBeneath();
};

} // namespace mirvala
