// The frame of desktop-style dialogs: a title bar with a close button above the content.
#pragma once

#include "toolkit/popups/Popup.h"

#include <QColor>

namespace mirvala {

/// A subclass's layout is a PopupFrame with the content inside, measured in desktop pixels. The edition and its
/// colours are read once, at construction. On phones and pads the dialog wears the app's accent instead, beside
/// whose title bar and buttons the edition's blue would clash.
class RCPopupBase : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString title MEMBER m_title NOTIFY titleChanged)
    Q_PROPERTY(QColor titleBackground MEMBER m_titleBackground CONSTANT)
    Q_PROPERTY(QColor titleColor MEMBER m_titleColor CONSTANT)
    Q_PROPERTY(bool hasShadow MEMBER m_hasShadow CONSTANT)
    Q_PROPERTY(bool draggable MEMBER m_draggable CONSTANT)
    Q_PROPERTY(bool isMobile MEMBER m_isMobile CONSTANT)

public:
    RCPopupBase();

    void setTitle(const QString& title);
    Q_INVOKABLE virtual void closeButtonClickHandler() { close(); }

signals:
    void titleChanged();

protected:
    void addedToStage() override;
    /// On the desktop Escape closes a drop-down list open in the dialog, or else does what the close button does,
    /// where the dialog shows one.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_title;
    bool m_isMobile;
    QColor m_titleBackground;
    QColor m_titleColor;
    bool m_hasShadow;
    bool m_draggable;
};

} // namespace mirvala
