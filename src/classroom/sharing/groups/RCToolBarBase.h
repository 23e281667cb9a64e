// The title bar of a desktop sharing group: it holds the shown view's tool bar and names the shown tab.
#pragma once

#include "drawing/toolbar/PaletteControl.h"
#include "toolkit/View.h"

namespace mirvala {

/// The title is written into the title toggle, at first the bar's own, which the bar never shows. A tool bar that
/// brings a toggle of its own hands it over with the bubbling RCToolBarEvent::SWITCH, which its group hears here.
class RCToolBarBase : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* content READ content NOTIFY changed)
    Q_PROPERTY(QString skin READ skin NOTIFY changed)
    Q_PROPERTY(QColor fill READ fill NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)

public:
    static constexpr int TITLE_LENGTH = 10;
    /// The click of the user on the bar itself, and a double click, which goes no further.
    static constexpr Topic<> CLICK{"toolbar.click"};

    RCToolBarBase();

    /// The tool bar shown in the bar, or null.
    QQuickItem* content() const { return m_content; }
    void setContent(QQuickItem* content);
    void removeAllElements() { setContent(nullptr); }

    /// Cut to TITLE_LENGTH characters.
    void setDocTitle(const QString& title);
    const QString& docTitle() const { return m_docTitle; }
    PaletteButton* titleButton() const { return m_titleButton ? m_titleButton.get() : &m_ownTitleButton; }
    /// The new toggle takes the title over.
    void setTitleButton(PaletteButton* button);
    PaletteButton& ownTitleButton() { return m_ownTitleButton; }

    const QString& skin() const { return m_skin; }
    void setSkin(const QString& skin);
    QColor fill() const { return m_fill; }
    QColor border() const { return m_border; }
    /// A plain look in place of a skin.
    void setPlainLook(QColor fill, QColor border);

    Q_INVOKABLE void click() { send(CLICK); }

signals:
    void changed();

protected:
    QString layoutFile() const override { return "SharingGroups/RCToolBarBaseLayout.qml"; }

private:
    QPointer<QQuickItem> m_content;
    QString m_docTitle;
    mutable PaletteButton m_ownTitleButton;
    QPointer<PaletteButton> m_titleButton;
    QString m_skin;
    QColor m_fill = Qt::transparent;
    QColor m_border = Qt::transparent;
};

} // namespace mirvala
