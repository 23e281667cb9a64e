#include "toolkit/popups/PopUpLayer.h"

#include "toolkit/Stage.h"

namespace mirvala {

QQuickItem* PopUpLayer::layer()
{
    return Stage::current() ? Stage::current()->popupLayer() : nullptr;
}

void PopUpLayer::closeQtPopupsIn(QQuickItem* within)
{
    // A popup is the child of the item it is declared in; what it shows lies in the overlay, and is no child of it.
    for (QObject* child : within->children()) {
        if (child->inherits("QQuickPopup") && !child->inherits("QQuickDialog") && child->property("opened").toBool())
            QMetaObject::invokeMethod(child, "close");
    }
    for (QQuickItem* item : within->childItems())
        closeQtPopupsIn(item);
}

void PopUpLayer::listOpened()
{
    ++s_openLists;
    emit openListsChanged();
}

void PopUpLayer::listClosed()
{
    s_openLists = std::max(0, s_openLists - 1);
    emit openListsChanged();
}

} // namespace mirvala
