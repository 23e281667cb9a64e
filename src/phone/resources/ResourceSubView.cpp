#include "phone/resources/ResourceSubView.h"

#include "phone/popups/RCPopupWindow.h"
#include "phone/resources/VideoView.h"
#include "phone/screens/MainFrameView.h"

namespace mirvala {

void ResourceSubView::creationComplete()
{
    const Resource& catalogueRow = *screenData<Resource>();
    m_title = catalogueRow.title;
    emit titleChanged();
    m_list->getPlayList(catalogueRow);
    listen(RCListItemEvent::ITEM_CLICKED, this, &ResourceSubView::onItemClickedHandler);
    goBackOnSwipe();
    if (const auto* failure = entryFailure())
        RCPopupWindow::show(this, describe(*failure));
}

void ResourceSubView::onItemClickedHandler(const Resource& row)
{
    m_log.info("onItemClickedHandler");
    if (row.type == Resource::liveRecordResource)
        navigator().push<MainFrameView>(
            ClassEntry{.userName = "亲", .type = row.type, .stream = row.stream, .title = row.title});
    else if (row.type == Resource::videoRecordResource)
        navigator().push<VideoView>(row);
}

} // namespace mirvala
