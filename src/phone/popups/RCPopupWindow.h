// The toast: a short message that closes itself after two seconds.
#pragma once

#include "runtime/Clock.h"
#include "toolkit/popups/Popup.h"

namespace mirvala {

/// RCMobileEvent::CLOSE_LOADING_PAGE, sent on the toast, closes it at any time.
class RCPopupWindow : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString content MEMBER m_content CONSTANT)

public:
    /// Opens a new toast in the middle of the screen. It is deleted when it closes. With `loadIf` it stays until told.
    static RCPopupWindow* show(QObject* owner, const QString& content, bool loadIf = false);

protected:
    RCPopupWindow(const QString& content, bool loadIf);
    QString layoutFile() const override { return "Phone/RCPopupWindowLayout.qml"; }

private:
    QString m_content;
    Timer m_timer{2s, Timer::Once, [this] { close(); }};
};

} // namespace mirvala
