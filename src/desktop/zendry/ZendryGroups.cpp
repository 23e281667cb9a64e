#include "desktop/zendry/ZendryGroups.h"

#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/groups/VideoBox.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"

#include <QPointer>

#include <algorithm>

namespace mirvala {
namespace {

void slotSize(VideoBox& box, const QQuickItem* item)
{
    box.changeSizeOf(item, [](ItemSize& size) {
        size.setSize(RCVideoGroupWebZendry::_videoWidth, RCVideoGroupWebZendry::_videoHeight);
    });
}

} // namespace

bool isObservedTeacher(int nodeID)
{
    const Config& c = config();
    return nodeID == c.hostID || (c.hostID <= 0 && nodeID == c.presenterID);
}

RCVideoGroupWebZendry::RCVideoGroupWebZendry()
{
    m_log = Log("RCVideoGroupWebZendry");
    m_presenterVideoWidth = _videoWidth;
    m_presenterVideoHeight = _videoHeight;
    mediaSettings().camWidth = _videoWidth;
    mediaSettings().camHeight = _videoHeight;
}

void RCVideoGroupWebZendry::init()
{
    RCVideoGroupZivOr::init();
    for (VideoBox* slot : {&otherVideo(), &myVideo()})
        connect(slot, &QQuickItem::childrenChanged, &m_slotWatch, [this] { emit slotsChanged(); });
}

bool RCVideoGroupWebZendry::showsPicture(const VideoBox& slot) const
{
    const QList<QQuickItem*> shown = slot.items();
    return std::ranges::any_of(
        shown, [&slot](const QQuickItem* item) { return item->parentItem() == &slot && item->isVisible(); });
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

// An observer has no picture of his own: his lower slot is the teacher's, under the teacher's name, and the
// upper one the pupil's.
VideoBox* RCVideoGroupWebZendry::observersSlotFor(int nodeID) const
{
    const Config& c = config();
    if (c.clientType == Config::CT_RECORDPLAYER || !c.isInvisible())
        return nullptr;
    return isObservedTeacher(nodeID) ? &myVideo() : &otherVideo();
}

// When the host or presenter role passes to another member, an observer's pictures change slots as the names do.
void RCVideoGroupWebZendry::keepObserversSlots()
{
    for (VideoBox* from : {&myVideo(), &otherVideo()}) {
        for (RCVideoWndCell* each : cellsIn(*from)) {
            VideoBox* wanted = observersSlotFor(each->nodeId);
            if (!wanted || wanted == from || each->fullScreen())
                continue;
            from->remove(each);
            putInto(*wanted, *each);
        }
    }
}

// A picture that filled the screen while the role passed comes back to the slot it left: it changes over then, once
// the full screen has done putting it back.
RCVideoWndCell* RCVideoGroupWebZendry::makeCell(const CellClips& clips, const QString& confID, int channelID)
{
    RCVideoWndCell* made = RCVideoGroupZivOr::makeCell(clips, confID, channelID);
    connect(made, &QQuickItem::visibleChanged, &m_slotWatch, [this] { emit slotsChanged(); });
    connect(
        made, &QQuickItem::parentChanged, &m_slotWatch,
        [this, made = QPointer(made)] {
            if (made && (made->parentItem() == &myVideo() || made->parentItem() == &otherVideo()))
                keepObserversSlots();
        },
        Qt::QueuedConnection);
    return made;
}

// A new cell goes beneath the one already in its slot, which stays in sight until it leaves. One that fills the
// screen stands elsewhere meanwhile, and the new one shows in the slot.
void RCVideoGroupWebZendry::putInto(VideoBox& slot, RCVideoWndCell& cell)
{
    slot.insert(&cell, 0);
    if (slot.count() > 1 && slot.items().at(1)->parentItem() == &slot)
        cell.stackBefore(slot.items().at(1));
    slotSize(slot, &cell);
    cell.autoFit();
}

void RCVideoGroupWebZendry::addVideoCell(RCVideoWndCell& cell, const ChannelOwner& owner)
{
    const bool places = takesPlace(cell, owner);
    keepObserversSlots();
    if (!places)
        return;

    const Config& c = config();
    const RCMediaSettings& settings = mediaSettings();
    cell.publisher().setSourceSize(settings.camWidth, settings.camHeight);
    VideoBox* slot = observersSlotFor(owner.nodeID);
    if (!slot && c.clientType == Config::CT_RECORDPLAYER)
        slot = myVideo().count() > 0 ? &otherVideo() : &myVideo();
    else if (!slot)
        slot = owner.nodeID == c.nodeID ? &myVideo() : &otherVideo();
    putInto(*slot, cell);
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
