// Wears one row of the skin tables and follows the state of its control.
#pragma once

#include "toolkit/skins/SharpItem.h"
#include "toolkit/skins/SkinPainter.h"

namespace mirvala {

/// A name that no table has yet gets a plain default look. The skin owns its item's opacity.
class Skin : public SharpItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(bool hovered MEMBER m_hovered NOTIFY changed)
    Q_PROPERTY(bool pressed MEMBER m_pressed NOTIFY changed)
    Q_PROPERTY(bool selected MEMBER m_selected NOTIFY changed)
    Q_PROPERTY(bool showsPrompt MEMBER m_showsPrompt NOTIFY changed)
    Q_PROPERTY(bool isContainer MEMBER m_isContainer NOTIFY changed)
    Q_PROPERTY(QString label MEMBER m_label NOTIFY changed)
    /// The label of the default look when the control has none.
    Q_PROPERTY(QString description MEMBER m_description NOTIFY changed)
    Q_PROPERTY(int fontSize MEMBER m_fontSize NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    /// Tints a skin whose row takes its chrome colour from the control.
    Q_PROPERTY(QColor chromeColor MEMBER m_chromeColor NOTIFY changed)
    /// How a drop-down frames its open list: fill, border, borderVisible, borderAlpha, shadow, radius, maxHeight.
    Q_PROPERTY(QVariantMap popUp READ popUp NOTIFY refreshed)
    Q_PROPERTY(QString skinState READ skinState NOTIFY refreshed)
    /// The label as it is drawn.
    Q_PROPERTY(QString text READ text NOTIFY refreshed)
    /// The rectangles, in the skin's units, of the layers that the control places (`"place": k` takes the k-th).
    Q_PROPERTY(QVariantList places MEMBER m_places NOTIFY changed)
    /// Where the pictures are drawn now, bottom up, each as [x, y, width, height].
    Q_PROPERTY(QVariantList pictureAreas READ pictureAreas NOTIFY areasChanged)

public:
    explicit Skin(QQuickItem* parent = nullptr);

    QString skinState() const { return m_state; }
    QString text() const { return m_painter ? m_painter->shownText() : QString(); }
    const QVariantMap& popUp() const { return m_popUp; }
    QVariantList pictureAreas() const;
    void paint(QPainter* painter) override;
    bool drawOn(QPainter& painter, const QPointF& at) override;

signals:
    void changed();
    void refreshed();
    void areasChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void refresh();
    static QVariantMap popUpOf(const QJsonObject& skin);
    QString stateAmong(const QStringList& states) const;

    QString m_name;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_selected = false;
    bool m_showsPrompt = false;
    bool m_isContainer = false;
    QString m_label;
    QString m_description;
    int m_fontSize = 14;
    QColor m_color;
    QColor m_chromeColor;
    QVariantList m_places;

    QString m_state;
    QVariantMap m_popUp;
    std::optional<SkinPainter> m_painter;
};

} // namespace mirvala
