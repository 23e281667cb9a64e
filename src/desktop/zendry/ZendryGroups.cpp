#include "desktop/zendry/ZendryGroups.h"

#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/groups/VideoBox.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"

namespace mirvala {
namespace {

void slotSize(VideoBox& box, const QQuickItem* item)
{
    box.changeSizeOf(item, [](ItemSize& size) {
        size.setSize(RCVideoGroupWebZendry::_videoWidth, RCVideoGroupWebZendry::_videoHeight);
    });
}

} // namespace

RCVideoGroupWebZendry::RCVideoGroupWebZendry()
{
    m_log = Log("RCVideoGroupWebZendry");
    m_presenterVideoWidth = _videoWidth;
    m_presenterVideoHeight = _videoHeight;
    mediaSettings().camWidth = _videoWidth;
    mediaSettings().camHeight = _videoHeight;
}

void RCVideoGroupWebZendry::normalLayout()
{
    m_log.debug("normalLayout");
    m_layoutVideo = LAYOUT_NORMAL;
    groupBox().setBoxLayout(BoxLayout::column(4).centred());
    placeBoxes(true);
    for (VideoBox* slot : {&otherVideo(), &myVideo()}) {
        slotSize(groupBox(), slot);
        // Cells of one slot lie on each other: a class meant for two can still get a third camera.
        slot->setBoxLayout(BoxLayout{});
        for (RCVideoWndCell* cell : cellsIn(*slot))
            slotSize(*slot, cell);
    }
}

// A new cell goes beneath the one already in its slot, which stays in sight until it leaves.
void RCVideoGroupWebZendry::addVideoCell(RCVideoWndCell& cell, const ChannelOwner& owner)
{
    if (!takesPlace(cell, owner))
        return;

    const Config& c = config();
    const RCMediaSettings& settings = mediaSettings();
    cell.publisher().setSourceSize(settings.camWidth, settings.camHeight);
    VideoBox* slot = nullptr;
    if (c.clientType == Config::CT_RECORDPLAYER || c.isInvisible())
        slot = myVideo().count() > 0 ? &otherVideo() : &myVideo();
    else
        slot = owner.nodeID == c.nodeID ? &myVideo() : &otherVideo();
    slot->insert(&cell, 0);
    if (slot->count() > 1)
        cell.stackBefore(slot->items().at(1));
    slotSize(*slot, &cell);
    cell.autoFit();
}

void RCSharingGroupWebZendry::init()
{
    m_destroysRemovedViews = false;
    RCSharingGroupZivOr::init();
    setTitleBarShown(false);
    setTitleBarTakesRoom(false);
    setBackgroundSkin("zendry/SharingGroupBgSkin");
}

} // namespace mirvala
