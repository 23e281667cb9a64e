#include "phone/popups/RCPopupWindow.h"

#include "phone/RCMobileEvent.h"

namespace mirvala {

RCPopupWindow* RCPopupWindow::show(QObject* owner, const QString& content, bool loadIf)
{
    auto* toast = makeView<RCPopupWindow>(owner, content, loadIf);
    toast->cover(0.7, 0.1);
    toast->deleteOnClose();
    toast->open();
    return toast;
}

RCPopupWindow::RCPopupWindow(const QString& content, bool loadIf) : m_content(content)
{
    setOpacity(0.85);
    listen(RCMobileEvent::CLOSE_LOADING_PAGE, this, &Popup::close);
    if (!loadIf)
        m_timer.start();
}

} // namespace mirvala
