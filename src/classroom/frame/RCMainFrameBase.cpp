#include "classroom/frame/RCMainFrameBase.h"

#include "classroom/documents/RCDocSharing.h"
#include "classroom/media/RCMediaSharing.h"
#include "classroom/media/music/RCBackgroundMusic.h"
#include "foundation/Config.h"
#include "meeting/record/RCRecordXmlUpload.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

struct Placement {
    Topic<> page;
    RCSharingGroupBase* (RCMainFrameBase::*group)() const;
    const char* titleKey;
};

constexpr Placement PLACEMENTS[] = {
    {RCMainFrameEvent::NEW_DOCSHARING_PAGE, &RCMainFrameBase::docShare, QT_TRID_NOOP("WaitingUpload")},
    {RCMainFrameEvent::NEW_WHITEBOARD_PAGE, &RCMainFrameBase::whiteboard, QT_TRID_NOOP("Whiteboard")},
    {RCMainFrameEvent::NEW_BROWSER_PAGE, &RCMainFrameBase::webpage, QT_TRID_NOOP("WebSharing")},
    {RCMainFrameEvent::NEW_MEDIASHARING_PAGE, &RCMainFrameBase::mediaShare, QT_TRID_NOOP("WaitingUpload")},
    {RCMainFrameEvent::NEW_SCREENSHARING_PAGE, &RCMainFrameBase::screenShare, QT_TRID_NOOP("ScreenSharing")},
    {RCMainFrameEvent::NEW_INFO_PAGE, &RCMainFrameBase::infopage, QT_TRID_NOOP("INFOPAGE")},
};

} // namespace

RCBackgroundMusic& RCMainFrameBase::backgroundMusicList()
{
    if (!m_backgroundMusicList)
        m_backgroundMusicList = makeView<RCBackgroundMusic>(this);
    return *m_backgroundMusicList;
}

RCMediaSharing* RCMainFrameBase::createMedia()
{
    return makeView<RCMediaSharing>(this, backgroundMusicList());
}

void RCMainFrameBase::online()
{
    config().offline = false;
}

void RCMainFrameBase::offline(const LinkFailure&)
{
    config().offline = true;
}

void RCMainFrameBase::logoutClickEventHandler()
{
    send(RCMainFrameEvent::PRE_LOG_OUT);
    send(RCMainFrameEvent::LOG_OUT, {});
}

void RCMainFrameBase::quitMeeting()
{
    m_log.release();
}

void RCMainFrameBase::addWorkspaceItem(Topic<> page, RCSharingBase* view)
{
    for (const Placement& placement : PLACEMENTS) {
        RCSharingGroupBase* group = (this->*placement.group)();
        if (placement.page.name != page.name || !group)
            continue;

        QString title = localized(placement.titleKey);
        if (group == whiteboard())
            title += QString::number(m_whiteboardNum++);
        group->addItem(view, title);
    }
}

void RCMainFrameBase::removeWorkspaceItemAt(int tabID)
{
    for (RCSharingGroupBase* group : tabGroups()) {
        if (group->removeItemAt(tabID))
            return;
    }
}

RCDocSharing* RCMainFrameBase::createDocshare()
{
    return makeView<RCDocSharing>(this);
}

void RCMainFrameBase::deleteDocument(int tabID)
{
    send(RCSharingGroupEvent::CALLOUT_LIST_ITEM_CLOSE, {tabID, SharingComType::document});
}

void RCMainFrameBase::uploadRecordXMLFile()
{
    RCRecordXmlUpload::getInstance().uploadRecordXMLFile();
}

QList<RCSharingGroupBase*> RCMainFrameBase::tabGroups() const
{
    QList<RCSharingGroupBase*> groups;
    for (const Placement& placement : PLACEMENTS) {
        if (RCSharingGroupBase* group = (this->*placement.group)())
            groups << group;
    }
    return groups;
}

} // namespace mirvala
