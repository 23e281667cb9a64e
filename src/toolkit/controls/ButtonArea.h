// Turns presses of a mouse, a finger or the space key into a button's clicks, for the toolkit's buttons.
#pragma once

#include <QFont>
#include <QQuickItem>

#include <optional>

namespace mirvala {

/// What SkinnedButton is made of: Qt's button templates behave the same, but importing them registers all their
/// types before the first screen can show (see docs/benchmarks.md). A press is down while the pointer stays on the
/// area, and its release there is a click; a release elsewhere, a lost grab, hiding or disabling cancel it. Each
/// press and release is a click, so two quick taps are two, unless `mergesQuickClicks` is set. The space key clicks
/// when the area has the focus, which `focusPolicy` gives by tab, by click or not at all.
class ButtonArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(Qt::FocusPolicy focusPolicy READ focusPolicy WRITE setFocusPolicy NOTIFY focusPolicyChanged)
    Q_PROPERTY(bool mergesQuickClicks READ mergesQuickClicks WRITE setMergesQuickClicks NOTIFY mergesQuickClicksChanged)
    Q_PROPERTY(bool down READ isDown NOTIFY downChanged)
    Q_PROPERTY(bool fingerDown READ isFingerDown NOTIFY downChanged)
    Q_PROPERTY(bool hovered READ isHovered NOTIFY hoveredChanged)
    Q_PROPERTY(bool visualFocus READ hasVisualFocus NOTIFY visualFocusChanged)

public:
    explicit ButtonArea(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    Qt::FocusPolicy focusPolicy() const { return m_focusPolicy; }
    void setFocusPolicy(Qt::FocusPolicy policy);
    /// For a toggle whose two actions take turns in one place (publish and stop, record and stop): a double or
    /// triple click is one click, as a mouse press that follows the press before it within the system's
    /// double-click interval clicks nothing, unless that press clicked nothing either (let go off the area, or lost).
    /// The second press of what the window system takes for a double click clicks nothing either when the first one
    /// clicked a merging button, also one that its click replaced by this one in the same spot; after a first press
    /// on anything else (a menu item, the button that opened this one) it is a first click.
    bool mergesQuickClicks() const { return m_mergesQuickClicks; }
    void setMergesQuickClicks(bool merges);
    bool isDown() const { return m_down; }
    /// A finger holds the area. A screen hovers what lies under a resting finger as its frames are drawn, which is no
    /// pointer coming to the button.
    bool isFingerDown() const { return m_touchPoint != -1; }
    bool isHovered() const { return m_hovered; }
    /// Focus that came by the keyboard, which a button shows; focus that came by a click it does not.
    bool hasVisualFocus() const { return m_visualFocus; }

signals:
    void clicked();
    /// After the click of a finger, which then rests on the button: a finger has no hover, so what the pointer's
    /// coming to the button does can follow its tap.
    void tapped();
    void textChanged();
    void fontChanged();
    void focusPolicyChanged();
    void mergesQuickClicksChanged();
    void downChanged();
    void hoveredChanged();
    void visualFocusChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The press before it was the second click.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override { cancel(); }
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override { cancel(); }
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Hovering a button still hovers what holds it, whose handlers may be what shows the button.
    void hoverEnterEvent(QHoverEvent* event) override { hover(*event, contains(event->position())); }
    void hoverMoveEvent(QHoverEvent* event) override { hover(*event, contains(event->position())); }
    void hoverLeaveEvent(QHoverEvent* event) override { hover(*event, false); }
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    enum class Presser { None, Pointer, Key };

    void press(Presser presser);
    void release(bool isInside);
    void cancel();
    void setDown(bool down);
    void hover(QHoverEvent& event, bool hovered);
    void setHovered(bool hovered);
    void setVisualFocus(bool visualFocus);

    QString m_text;
    QFont m_font;
    Qt::FocusPolicy m_focusPolicy = Qt::TabFocus;
    Presser m_presser = Presser::None;
    int m_touchPoint = -1;
    bool m_mergesQuickClicks = false;
    // When the last mouse press came, by the window system's clock, and whether the press held now follows it too
    // quickly to click.
    std::optional<quint64> m_lastMousePress;
    bool m_quickRepeat = false;
    bool m_down = false;
    bool m_hovered = false;
    bool m_visualFocus = false;
    bool m_focusByKeys = false;
};

} // namespace mirvala
