#include "toolkit/popups/PopUpLayer.h"

#include "toolkit/Stage.h"

namespace mirvala {

QQuickItem* PopUpLayer::layer()
{
    return Stage::current() ? Stage::current()->popupLayer() : nullptr;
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
