// Decides which of the phone's video cells lie in the big window and which in the small overlay.
#pragma once

#include <QQuickItem>

namespace mirvala {

class RCVideoWndCellMobile;

/// The big window is a ring of cells of which only the top one shows. The overlay is a row, mostly of one cell: the
/// user's own, as long as there is another to see.
class VideoWindows : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQuickItem* big READ bigWindow CONSTANT)
    /// Its implicit size is that of its cells.
    Q_PROPERTY(QQuickItem* overlay READ overlay CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool canCycle READ canCycle NOTIFY changed)

public:
    using Cell = RCVideoWndCellMobile;

    explicit VideoWindows(QObject* owner);

    QQuickItem* bigWindow() const { return m_bigWindow; }
    QQuickItem* overlay() const { return m_overlay; }
    QList<Cell*> cells() const { return m_big + m_small; }
    bool isEmpty() const { return m_big.isEmpty() && m_small.isEmpty(); }

    void add(Cell& cell);
    void remove(Cell& cell);
    void clear();

    bool canCycle() const;
    void showNext();
    void showPrevious();
    /// Exchanges the overlay's last cell with the big window's top one.
    Q_INVOKABLE void swap();

    /// Sizes and places the cells anew.
    void arrange();

signals:
    void changed();

private:
    void lineUpOverlay();

    QQuickItem* m_bigWindow;
    QQuickItem* m_overlay;
    QList<Cell*> m_big; ///< the last is on top
    QList<Cell*> m_small;
};

} // namespace mirvala
