// The title bar of a desktop sharing group: the shown view's own tools, and a title toggle that names the shown tab.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

/// A toggle whose label names a tab; its group places it and opens its list of tabs while it is selected.
class RCTitleToggle : public QObject, public Dispatcher {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Bars make their toggles")
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool selected READ selected NOTIFY changed)
    Q_PROPERTY(bool hasHandCursor MEMBER m_hasHandCursor CONSTANT)

public:
    /// After the selection has flipped.
    static constexpr Topic<bool> TOGGLED{"toggled"};

    explicit RCTitleToggle(bool hasHandCursor = false, QObject* parent = nullptr)
        : QObject(parent), m_hasHandCursor(hasHandCursor)
    {
    }

    const QString& label() const { return m_label; }
    void setLabel(const QString& label);
    bool selected() const { return m_selected; }
    /// From code: raises nothing.
    void setSelected(bool selected);
    Q_INVOKABLE void click();

signals:
    void changed();

private:
    QString m_label;
    bool m_selected = false;
    bool m_hasHandCursor;
};

/// It decides its background, the hand cursor over the toggle made with it, and the shortening of titles; what goes
/// into it and which toggle is the title toggle are the group's.
class RCToolBarBase : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* tools READ tools NOTIFY toolsChanged)
    Q_PROPERTY(bool transparent MEMBER m_transparent CONSTANT)

public:
    static constexpr int MAX_TITLE_LEN = 10;

    RCToolBarBase();

    /// Shortened to MAX_TITLE_LEN characters, on the current title toggle.
    void setDocTitle(const QString& text);
    RCTitleToggle* titleButton() const { return m_titleButton; }
    void setTitleButton(RCTitleToggle* toggle);

    /// The shown view's own tool bar, in place of the one before; null empties the bar.
    QQuickItem* tools() const { return m_tools; }
    void setTools(QQuickItem* tools);

signals:
    void toolsChanged();

protected:
    QString layoutFile() const override { return "Dialogs/RCToolBarBaseLayout.qml"; }

private:
    bool m_transparent;
    QPointer<RCTitleToggle> m_titleButton;
    QPointer<QQuickItem> m_tools;
};

} // namespace mirvala
