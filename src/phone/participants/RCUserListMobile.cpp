#include "phone/participants/RCUserListMobile.h"

#include "classroom/participants/RCUserListEvent.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr int MAX_ROWS = 30;
constexpr QColor HOST_COLOR{0x58, 0x98, 0xF9};
constexpr QColor PRESENTER_COLOR{0xD1, 0x45, 0x37};
constexpr QColor PARTICIPANT_COLOR{0x66, 0x66, 0x66};

QString mark(const QString& text)
{
    return '(' + text + ')';
}

} // namespace

RCUserListMobile::RCUserListMobile()
    : RCUserListBase(MAX_ROWS), m_rows{{"nodeId", &Row::nodeId},
                                       {"caption", &Row::caption},
                                       {"ink", &Row::color},
                                       {"isTeacher", &Row::isTeacher},
                                       {"endsStaff", &Row::endsStaff},
                                       {"handUp", [](const Row& row) { return bool(row.status & NR_HAND_UP); }},
                                       {"cameraOpen", [](const Row& row) { return bool(row.status & NR_CAMERA_OPEN); }},
                                       {"micOpen", [](const Row& row) { return bool(row.status & NR_MIC_OPEN); }}}
{
}

void RCUserListMobile::init()
{
    updateUserNum(config().userNum);
    listen(RCMobileEvent::ITEM_CLICK, this, &RCUserListMobile::showUserControl);
    listen(USER_JOINED, this, [this] { m_resendOwnGifts = true; });
    m_timerUpdateGift.start();
}

void RCUserListMobile::prepareForQuit()
{
    RCUserListBase::prepareForQuit();
    m_timerUpdateGift.stop();
    setEnabled(false);
}

// The phone shows no gifts, but a teacher on it is given them like any other, and the desktops in the class show
// the host's counts as the host's own client tells them: so it tells them, once for each change, and again for a
// burst of arrivals, as a desktop teacher's list does. Only the class edition's rows give gifts to others than the
// host, and there every client tells its own counts; so a phone given one while not the host tells them from then on.
void RCUserListMobile::publishOwnGifts()
{
    if (!config().enableGift || !users().find(config().nodeID))
        return;
    const int flowers = config().selfFlowerGiftNum, eggs = config().selfEggGiftNum;
    const std::pair seen{flowers, eggs};
    if (std::exchange(m_seenGifts, seen) != seen && !config().isHost())
        m_givenAsNonHost = true;
    if (!config().isHost() && !m_givenAsNonHost)
        return;
    const std::tuple counts{config().nodeID, flowers, eggs};
    const bool changed = m_sentGifts != counts;
    const bool resend = std::exchange(m_resendOwnGifts, false) && (flowers > 0 || eggs > 0);
    if (!changed && !resend)
        return;
    m_sentGifts = counts;
    bubble(RCUserListEvent::UPDATE_GIFT_STATUS, {.node_id = config().nodeID});
}

QString RCUserListMobile::userName() const
{
    return config().userName;
}

void RCUserListMobile::updateUserNum(int count)
{
    m_userNum = localized("mobileUserNum") + QString::number(count) + localized("mobileUserPeople");
    emit changed();
}

void RCUserListMobile::updateUI()
{
    // Where two nodes held a role for a moment, the roster may have forgotten the one that kept it.
    for (const NodeRecord& record : userDisplayList()) {
        if (record->role == NR_MASTER)
            config().hostID = record->nodeId;
        else if (record->role == NR_SLAVE)
            config().presenterID = record->nodeId;
    }

    QList<Row> rows;
    for (const NodeRecord& record : userDisplayList())
        rows.append(rowOf(*record));
    m_rows.assign(rows);
}

RCUserListMobile::Row RCUserListMobile::rowOf(const RCNodeInfoRecordPdu& record)
{
    Row row{record.nodeId, nameAmongWords(record.name), PARTICIPANT_COLOR, record.status};
    if (record.nodeId == config().nodeID)
        row.caption += mark(localized("MySelf"));

    const bool isHost = record.role == NR_MASTER;
    if (isHost || record.role == NR_SLAVE) {
        row.caption += mark(isHost ? localized("UserHost") : localized("UserTeacher"));
        row.color = isHost ? HOST_COLOR : PRESENTER_COLOR;
        row.isTeacher = true;
        row.endsStaff = (isHost || config().hostID <= 0) && config().normalUserNum > 0;
    }
    return row;
}

// The row may be a second old, so the record is looked up again.
void RCUserListMobile::tapRow(int nodeId)
{
    if (const NodeRecord record = users().find(nodeId))
        send(RCMobileEvent::ITEM_CLICK, {record->nodeId, record->role, record->status, record->name});
}

void RCUserListMobile::showUserControl(const MobileParticipant& participant)
{
    if (config().nodeID == config().hostID || config().nodeID == participant.nodeId)
        bubble(RCMobileEvent::SHOW_USER_CONTROL, {participant, audioDeviceOpenedUsers(), videoDeviceOpenedUsers()});
}

void RCUserListMobile::logout()
{
    send(RCMainFrameEvent::PRE_LOG_OUT);
}

} // namespace mirvala
