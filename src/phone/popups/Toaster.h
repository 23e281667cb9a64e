// Shows an owner's toasts one at a time.
#pragma once

#include "phone/popups/RCPopupWindow.h"

namespace mirvala {

class Toaster {
public:
    explicit Toaster(QObject* owner) : m_owner(owner) {}

    /// Closes the previous toast if it is still there.
    void show(const QString& text)
    {
        if (m_last)
            m_last->close();
        m_last = RCPopupWindow::show(m_owner, text);
    }

private:
    QObject* m_owner;
    QPointer<RCPopupWindow> m_last;
};

} // namespace mirvala
