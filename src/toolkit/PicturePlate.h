// A ground that paints the skins, pictures and labels of the items over it into one picture of its own.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQuickItem>

namespace mirvala {

/// Lay it under a group of items and name that group: `PicturePlate { anchors.fill: parent; color: ground;
/// line: edge; covered: content; kept: [meter] }`.
///
/// The software renderer works out the dirty region of every node of an item that moves, and paints each of them
/// again: a row of a list that moves by one place, as every row below a raised hand does, costs as much as its pieces
/// are many. Over a plate the row is one picture. Other renderers draw text their own way: there the plate is only
/// the ground and its line. The items keep their layout, their input and their properties, and
/// leave their drawing to the plate, which paints what their own nodes would, at their places and in their order:
/// the same pixels. Whatever the plate cannot paint the same way (a text cut short or wrapped, a scaled, turned or
/// clipped item, an item of another kind, anything off whole pixels) keeps drawing itself, over the plate; so do the
/// `kept` items, which change too often to paint the whole plate again for them.
class PicturePlate : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The ground, opaque.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    /// The line along the plate's foot; none when invalid.
    Q_PROPERTY(QColor line READ line WRITE setLine NOTIFY changed)
    Q_PROPERTY(QQuickItem* covered READ covered WRITE setCovered NOTIFY changed)
    Q_PROPERTY(QList<QQuickItem*> kept READ kept WRITE setKept NOTIFY changed)

public:
    explicit PicturePlate(QQuickItem* parent = nullptr);
    ~PicturePlate() override;

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor line() const { return m_line; }
    void setLine(const QColor& line);
    QQuickItem* covered() const { return m_covered; }
    void setCovered(QQuickItem* covered);
    QList<QQuickItem*> kept() const;
    void setKept(const QList<QQuickItem*>& kept);

    /// The items whose drawing the plate now does.
    QList<QQuickItem*> drawnItems() const;

    struct TextSettings;
    /// Where the plate shows its plain ground, and what has been painted over it so far.
    struct Ground {
        QColor color;
        QRect plain;
        mutable QList<QRect> covered;
    };

signals:
    void changed();

protected:
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private slots:
    void refresh();
    void rewatch();

private:
    struct Painting;
    void paintItem(Painting& painting, QQuickItem& item, qreal opacity) const;
    void watch(QQuickItem& item);
    void release();

    QColor m_color;
    QColor m_line;
    QPointer<QQuickItem> m_covered;
    QList<QPointer<QQuickItem>> m_kept;
    QList<QMetaObject::Connection> m_watches;
    QHash<const QQuickItem*, TextSettings> m_texts;
    /// The items whose own nodes the plate has turned off.
    QList<QPointer<QQuickItem>> m_drawn;
    bool m_hiddenChange = false;
    QImage m_picture;
    bool m_pictureChanged = false;
};

} // namespace mirvala
