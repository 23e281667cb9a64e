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

bool PopUpLayer::closeListsIn(const QQuickItem* within)
{
    bool closed = false;
    for (const QPointer<QQuickItem>& field : QList(s_openFields)) {
        if (field && within->isAncestorOf(field)) {
            field->setProperty("open", false);
            closed = true;
        }
    }
    return closed;
}

void PopUpLayer::listOpened(QQuickItem* field)
{
    s_openFields.removeAll(nullptr);
    s_openFields.append(field);
    ++s_openLists;
    emit openListsChanged();
}

void PopUpLayer::listClosed(QQuickItem* field)
{
    s_openFields.removeAll(nullptr);
    s_openFields.removeAll(field);
    s_openLists = std::max(0, s_openLists - 1);
    emit openListsChanged();
}

} // namespace mirvala
