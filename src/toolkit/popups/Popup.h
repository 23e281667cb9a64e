// A view that opens in the stage's popup layer, above all screens.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

/// It stays its owner's: closing only takes it off the screen, and it goes when the owner goes.
class Popup : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)

public:
    static constexpr Topic<> CLOSED{"popup.closed"};

    enum Modality {
        Modeless,
        Modal, ///< nothing beneath it takes input
    };

    Popup();

    /// Opening an open popup does nothing.
    void open(Modality modality = Modeless);
    Q_INVOKABLE void close();
    bool isOpen() const { return m_isOpen; }

    /// Keeps the popup centred on the screen, or on an item, until it is moved by other means.
    void center(QQuickItem* over = nullptr);
    /// Sizes it in fractions of the screen and centres it.
    void cover(qreal widthShare = 1, qreal heightShare = 1);
    /// Puts the keyboard into the named field among the items of the open popup, where its cursor was: for popups that
    /// are written in at once, so that the keys never stay with a field beneath.
    void takeKeysInto(const QString& field);
    /// Puts the keyboard on the first control of the open popup, or on the popup itself when it has none: for a
    /// dialog that the user opened, whose close button Escape then presses, and whose controls Tab then reaches first.
    void takeKeys();
    /// Stands the open popup beneath the modal popups open now, and beneath what holds the screen for them: for a
    /// notice that may come at any time, which must not cover a question that the user is answering.
    void lieBeneathModals();
    /// For popups that serve one showing.
    void deleteOnClose() { m_deletesOnClose = true; }
    bool deletesOnClose() const { return m_deletesOnClose; }

signals:
    void isOpenChanged();

protected:
    /// Whether the keys on the item are the popup's own, which it hands back when it closes: on itself or its items.
    virtual bool holds(const QQuickItem* item) const { return item == this || isAncestorOf(item); }
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    /// A press anywhere in the popup takes the keyboard focus into it, away from a text field beneath, whose cursor
    /// would otherwise blink on and take the keys meant for the popup.
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
    /// Tab and Shift+Tab go round the controls of the modal popup on top, and of a modeless one that has the keys and
    /// covers the whole screen.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeCentredOn(QPointF centre);
    void keepInside();
    /// A modal popup on top takes the keyboard back from whatever beneath it takes it.
    void keepKeys();
    bool takesTab() const;
    bool coversTheScreen() const;
    /// In a popup opened over this one.
    bool liesAbove(const QQuickItem* item) const;
    void focusNextControl(bool forward);

    bool m_isOpen = false;
    bool m_isModal = false;
    bool m_deletesOnClose = false;
    std::optional<QPointF> m_centre;
    QPointer<QQuickItem> m_centredOn;
    QMetaObject::Connection m_centredOnWidth, m_centredOnHeight, m_centredOnPlace;
    QMetaObject::Connection m_layerWidth, m_layerHeight, m_keysWatch;
    std::unique_ptr<QQuickItem> m_barrier;
    QPointer<QQuickItem> m_focusBefore;
    QList<QPointer<QQuickItem>> m_focusEarlier; ///< of a modeless one: where the keys were before, the last latest
};

} // namespace mirvala
