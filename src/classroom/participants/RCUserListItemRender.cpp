#include "classroom/participants/RCUserListItemRender.h"

#include "classroom/dialogs/windows/SeekHelp.h"

#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "foundation/Settings.h"
#include "protocol/pdu/PduCodec.h"
#include "runtime/Addresses.h"
#include "runtime/Bytes.h"
#include "runtime/Texts.h"

#include <QUrl>

#include <array>

namespace mirvala {
namespace {

using Event = RCUserListEvent;

bool isStaffRole(int role)
{
    return role == NR_MASTER || role == NR_SLAVE || role == NR_ASSISTANT;
}

QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// A node sends its counts when they change, and to those who come later only once it has any: one whose counts have
// not come has been given nothing.
QString count(const std::optional<int>& number)
{
    return QString::number(number.value_or(0));
}

enum class Device { Camera, Mic };

// Every row's tips are chosen again at each refresh of the list, so their keys are made once.
const QString& tipOf(bool own, bool on, Device device)
{
    static const auto keys = [] {
        std::array<QString, 8> made;
        for (int index = 0; index < 8; ++index)
            made[index] =
                QString(index & 1 ? "Close" : "Open") + (index & 2 ? "Self" : "Other") + (index & 4 ? "Mic" : "Camera");
        return made;
    }();
    return keys[int(on) | int(own) << 1 | int(device == Device::Mic) << 2];
}

QString textOf(const QString& key)
{
    return key.isEmpty() ? QString() : localized(key);
}

bool replayIsOpen()
{
    return config().isAvailableShamlive && config().isOpenShamLive;
}

} // namespace

int RCUserListItemRender::micStepOf(double level)
{
    constexpr std::pair<double, int> STEPS[] = {{80, 7}, {65, 6}, {50, 5}, {35, 4}, {20, 3}, {1, 2}};
    for (const auto& [least, step] : STEPS) {
        if (level >= least)
            return step;
    }
    return 1; // below 1, and not a number
}

RCUserListItemRender::Viewer RCUserListItemRender::viewerOf(const RCNodeInfoRecordPdu& record)
{
    return {.isHost = config().isHost(),
            .isStaff = config().isHost() || config().isPresenter() || config().isAssistant(),
            .ownsRow = record.nodeId == config().nodeID,
            .rowOfHost = record.role == NR_MASTER,
            .isObserver = config().isInvisible()};
}

RCNodeInfoUserDataPdu RCUserListItemRender::contactOf(const RCNodeInfoRecordPdu& record)
{
    if (record.userData.isEmpty())
        return {};
    try {
        return decodePdu<RCNodeInfoUserDataPdu>(record.userData);
    } catch (const DecodeError&) {
        return {};
    }
}

bool RCUserListItemRender::micEnabled(const Viewer& viewer) const
{
    return viewer.isHost || (config().classMode == 1 && viewer.ownsRow && !viewer.isObserver);
}

bool RCUserListItemRender::hasGiftLayout() const
{
    return config().enableGift || config().enableReserveTeacher;
}

QString RCUserListItemRender::roleSuffix(int role) const
{
    if (!isStaffRole(role))
        return {};
    const QString key = role == NR_MASTER  ? QStringLiteral("UserHost")
                        : role == NR_SLAVE ? QStringLiteral("UserTeacher")
                                           : QStringLiteral("UserAssistant");
    return " (" + localized(key) + ")";
}

void RCUserListItemRender::tickPresenter(const RCNodeInfoRecordPdu& record, RowMemory& memory) const
{
    if (record.role == NR_SLAVE) {
        memory.presenterTicked = true;
        memory.presenterTipKey = QStringLiteral("DisablePresenter");
    } else if (!isStaffRole(record.role) || !memory.presenterTicked) {
        // The host's and assistants' rows keep a ticked box as it was; an unticked one, also one that has shown nobody
        // yet or that the host has just unticked, offers the role.
        memory.presenterTicked = false;
        memory.presenterTipKey = QStringLiteral("AuthPresenter");
    }
}

// The rights boxes follow the presenter's role as the roster shows it. A presenter has every right, also one made
// before this row knew her (by a host who has since left, or before this host came in): her boxes are ticked and
// locked as if the presenter box had been ticked here, since a single right sent from them would end her presenting.
// She may lose the role elsewhere, to the next presenter, whom any host may make, or to another host: the boxes would
// then claim rights that went with the role, and stay locked against the host, so they come free as after the host's
// own untick, and nothing is sent. So too for an assistant to whom the role was lent and who assists again: her
// presenter box would otherwise claim the role for her. Until the roster has shown the participant presenting, a
// grant from this row is still on its way and the boxes stay as ticked.
void RCUserListItemRender::followPresenterRights(const RCNodeInfoRecordPdu& record, RowMemory& memory) const
{
    if (!offersPresenterBox()) {
        followPresenterWithoutBox(record, memory);
        return;
    }
    if (record.role == NR_SLAVE) {
        memory.rightsLocked = memory.annotateTicked = memory.shareDocTicked = memory.presenterSeen = true;
        memory.authority |= AuthorityValue::AUTH_PRESENTER;
    } else if (memory.rightsLocked && memory.presenterSeen && record.role != NR_MASTER) {
        memory.rightsLocked = memory.annotateTicked = memory.shareDocTicked = memory.presenterSeen = false;
        memory.authority &= ~AuthorityValue::AUTH_PRESENTER;
        if (record.role == NR_ASSISTANT) {
            memory.presenterTicked = false;
            memory.presenterTipKey = QStringLiteral("AuthPresenter");
        }
    }
}

// Where the rows carry no presenter box, the rights boxes are the host's only way to end a presenting: locked, they
// would leave her presenting until somebody else is made presenter or she leaves. So they stay free and keep what the
// host ticked; a presenter made elsewhere shows both rights, and unticking both sends the nought that ends her role.
// Once her role ends the boxes come free as above.
void RCUserListItemRender::followPresenterWithoutBox(const RCNodeInfoRecordPdu& record, RowMemory& memory)
{
    if (record.role == NR_SLAVE) {
        if (!memory.presenterSeen && !memory.annotateTicked && !memory.shareDocTicked) {
            memory.annotateTicked = memory.shareDocTicked = true;
            memory.authority = AuthorityValue::AUTH_ANNOTATE | AuthorityValue::AUTH_SHAREDOC;
        }
        memory.presenterSeen = true;
    } else if (memory.presenterSeen && record.role != NR_MASTER) {
        memory.annotateTicked = memory.shareDocTicked = memory.presenterSeen = false;
        memory.authority &= ~AuthorityValue::AUTH_PRESENTER;
    }
}

void RCUserListItemRender::onDataChange(const RCNodeInfoRecordPdu& record, RowMemory& memory) const
{
    const Viewer viewer = viewerOf(record);
    const bool replay = followsReplay(record);
    memory.cameraOn = record.status & (replay ? NR_SHAMLIVE_OPEN : NR_CAMERA_OPEN);
    memory.micOn = record.status & (replay ? NR_SHAMLIVE_OPEN : NR_MIC_OPEN);
    chooseTips(record, memory);
    tickPresenter(record, memory);
    followPresenterRights(record, memory);
    if (hasGiftLayout())
        memory.twoLines = viewer.rowOfHost;
}

// A disabled toggle keeps the tip that it had.
void RCUserListItemRender::chooseTips(const RCNodeInfoRecordPdu& record, RowMemory& memory) const
{
    const Viewer viewer = viewerOf(record);
    if (cameraEnabled(viewer))
        memory.cameraTipKey = tipOf(viewer.ownsRow, memory.cameraOn, Device::Camera);
    if (micEnabled(viewer))
        memory.micTipKey = tipOf(viewer.ownsRow, memory.micOn, Device::Mic);
}

RowLook RCUserListItemRender::look(const RCNodeInfoRecordPdu& record, const RowMemory& memory) const
{
    const Viewer viewer = viewerOf(record);
    const RCNodeInfoUserDataPdu contact = contactOf(record);
    RowLook look;
    look.nodeId = record.nodeId;
    look.name = nameAmongWords(record.name);
    look.shownName = look.name + roleSuffix(record.role);
    look.nameColor = localized(QStringLiteral("DefaultTextColor"));
    look.avatar = isStaffRole(record.role) ? "hostMember" : "normalMember";
    look.handShown = record.status & NR_HAND_UP;
    look.cameraShown = config().enableVideo;
    look.cameraEnabled = cameraEnabled(viewer);
    look.cameraOn = memory.cameraOn;
    look.cameraTip = textOf(memory.cameraTipKey);
    look.micEnabled = micEnabled(viewer);
    look.micOn = memory.micOn;
    look.micTip = textOf(memory.micTipKey);
    look.chatShown = !viewer.ownsRow;
    look.authorityShown = !viewer.ownsRow || !viewer.rowOfHost;
    look.grabHostShown = viewer.ownsRow && !viewer.rowOfHost;
    look.setHostShown = look.setPresenterShown = viewer.isHost;
    look.presenterTicked = memory.presenterTicked;
    look.presenterTip = textOf(memory.presenterTipKey);
    // Rights are the host's to grant: nobody else sees the boxes.
    look.rightsShown = viewer.isHost;
    look.annotateTicked = memory.annotateTicked;
    look.shareDocTicked = memory.shareDocTicked;
    look.rightsLocked = memory.rightsLocked;
    look.kickOutShown = viewer.isHost && !viewer.ownsRow;
    // The messenger's chat is a page that the settings name; where none is named the entry would open nothing.
    look.callQQShown = !contact.qq.isEmpty() && mayOpen(QUrl(settings().messenger));
    look.callSkypeShown = !contact.skype.isEmpty();
    look.callPhoneShown = !config().phoneUrl.isEmpty();
    look.callOutShown = !viewer.ownsRow && (look.callQQShown || look.callSkypeShown || look.callPhoneShown);
    look.twoLines = memory.twoLines;
    look.giftShown = memory.twoLines && config().enableGift;
    look.reserveShown = memory.twoLines && config().enableReserveTeacher;
    look.reserveEnabled = !viewer.ownsRow;
    look.flowers = count(memory.flowers);
    look.eggs = count(memory.eggs);
    arrange(look, record, memory, viewer);
    look.height = look.twoLines ? 50 : defaultHeight();
    return look;
}

void RCUserListItemRender::arrange(RowLook&, const RCNodeInfoRecordPdu&, const RowMemory&, const Viewer&) const {}

QVariantMap RCUserListItemRender::skins() const
{
    const bool chinese = config().language == Config::LANGUAGE_CN;
    return {
        {"setHost", chinese ? "shared/UserListItemSetHost" : "english/UserListItemSetHostEnglish"},
        {"grabHost", chinese ? "shared/UserListItemGrabHost" : "english/UserListItemGrabHostEnglish"},
        {"chat", chinese ? "shared/UserListItemChat" : "english/UserListItemChatEnglish"},
        {"kickOut", chinese ? "live/UserListItemKickOutButtonSkin" : "english/UserListItemKickOutEnglishButtonSkin"},
        {"setPresenter", chinese ? "live/UserListItemSetPresenter" : "english/UserListItemSetPresenterEnglish"},
        {"authority", "live/AuthorityButtonSkin"},
        {"camera", micSkinSet() + "/UserListItemCamera"},
        {"micSet", micSkinSet()},
        {"labelled", false}};
}

bool RCUserListItemRender::updateGift(RowMemory& memory, int flowers, int eggs) const
{
    bool changed = false;
    for (const auto& [shown, counted] : {std::pair{&memory.flowers, flowers}, {&memory.eggs, eggs}}) {
        if (counted >= 0 && *shown != counted) {
            *shown = counted;
            changed = true;
        }
    }
    return changed;
}

RowRequest RCUserListItemRender::request(Topic<RCUserListEvent> type, const RCNodeInfoRecordPdu& record,
                                         const QString& cmd, bool withName)
{
    return {type, {.node_id = record.nodeId, .name = withName ? record.name : QString(), .cmd = cmd}};
}

std::optional<RowRequest> RCUserListItemRender::cameraClicked(const RCNodeInfoRecordPdu& record,
                                                              RowMemory& memory) const
{
    return deviceClicked(record, memory, true);
}

std::optional<RowRequest> RCUserListItemRender::micClicked(const RCNodeInfoRecordPdu& record, RowMemory& memory) const
{
    return deviceClicked(record, memory, false);
}

std::optional<RowRequest> RCUserListItemRender::deviceClicked(const RCNodeInfoRecordPdu& record, RowMemory& memory,
                                                              bool camera) const
{
    noteDeviceClick(camera);
    if (auto guard = deviceGuard(record))
        return guard;
    bool& on = camera ? memory.cameraOn : memory.micOn;
    const QString device = camera ? "camera" : "mic";
    // The host's own devices are being recorded: the prompt about the recording decides, and the toggle stays on.
    if (on && config().enableRecord && record.nodeId == config().hostID)
        return request(Event::CLOSE_CAMERA_MIC, record, "close." + device);
    on = !on;
    RowRequest change = request(Event::DEVICE_ACTION, record, (on ? "open." : "close.") + device, false);
    change.event.camOpened = memory.cameraOn;
    change.event.micOpened = memory.micOn;
    return change;
}

std::optional<RowRequest> RCUserListItemRender::handClicked(const RCNodeInfoRecordPdu& record) const
{
    const Viewer viewer = viewerOf(record);
    if (!viewer.isHost && !viewer.ownsRow)
        return {};
    return request(Event::HAND_DOWN, record, {}, false);
}

std::optional<RowRequest> RCUserListItemRender::chatClicked(const RCNodeInfoRecordPdu& record) const
{
    if (record.nodeId == config().nodeID)
        return {};
    return request(Event::PRIVATE_CHAT, record, "private.chat.on");
}

std::optional<RowRequest> RCUserListItemRender::setHostClicked(const RCNodeInfoRecordPdu& record) const
{
    return request(Event::SET_HOST, record);
}

std::optional<RowRequest> RCUserListItemRender::grabHostClicked(const RCNodeInfoRecordPdu& record) const
{
    return request(Event::GRAB_HOST, record);
}

RowRequest RCUserListItemRender::presenterChanged(const RCNodeInfoRecordPdu& record, RowMemory& memory,
                                                  bool ticked) const
{
    memory.presenterTicked = memory.annotateTicked = memory.shareDocTicked = memory.rightsLocked = ticked;
    memory.presenterSeen = ticked && record.role == NR_SLAVE;
    memory.authority =
        ticked ? memory.authority | AuthorityValue::AUTH_PRESENTER : memory.authority & ~AuthorityValue::AUTH_PRESENTER;
    RowRequest grant = request(Event::AUTHORIZE, record, "authorize");
    grant.event.name = QString::number(memory.authority);
    return grant;
}

RowRequest RCUserListItemRender::rightChanged(const RCNodeInfoRecordPdu& record, RowMemory& memory, int right,
                                              bool ticked) const
{
    (right == AuthorityValue::AUTH_ANNOTATE ? memory.annotateTicked : memory.shareDocTicked) = ticked;
    memory.authority = ticked ? memory.authority | right : memory.authority & ~right;
    RowRequest grant = request(Event::AUTHORIZE, record, "authorize");
    grant.event.name = QString::number(memory.authority);
    return grant;
}

// Any right makes the participant presenter, so every box ticked since the roster last showed her presenting was a
// grant on its way, and it went down with the link: she holds none of it. Should a grant have reached the server
// after all, the roster that comes with the new link shows her presenting, and the boxes lock again.
void RCUserListItemRender::dropPendingGrant(RowMemory& memory)
{
    if (memory.presenterSeen)
        return;
    memory.presenterTicked = memory.rightsLocked = memory.annotateTicked = memory.shareDocTicked = false;
    memory.authority = 0;
}

RowRequest RCUserListItemRender::kickOutConfirmed(const RCNodeInfoRecordPdu& record) const
{
    return request(Event::KICK_OUT, record, "kick.out");
}

std::optional<RowRequest> RCUserListItemRender::flowerClicked(const RCNodeInfoRecordPdu& record) const
{
    if (!config().isHost() && !config().isPresenter())
        return {};
    return request(Event::SEND_GIFT, record, {}, false);
}

// The peer chooses its contact texts and its user id: they go into the links encoded, and the pages that a setting
// names open only on the web. The messenger's chat is the same link as the support staff's.

QUrl RCUserListItemRender::qqLink(const RCNodeInfoRecordPdu& record) const
{
    const QString qq = contactOf(record).qq;
    return qq.isEmpty() ? QUrl() : ContactLinks::messengerChat(qq);
}

QUrl RCUserListItemRender::skypeLink(const RCNodeInfoRecordPdu& record) const
{
    const QString skype = contactOf(record).skype;
    return skype.isEmpty() ? QUrl() : QUrl("skype:" + encoded(skype) + "?call", QUrl::StrictMode);
}

QUrl RCUserListItemRender::phoneLink(const RCNodeInfoRecordPdu& record) const
{
    if (config().phoneUrl.isEmpty())
        return {};
    return QUrl(config().phoneUrl + '/' + encoded(config().hostUserID.value_or("")) + '/' +
                    encoded(record.userId.value_or("")),
                QUrl::StrictMode);
}

QUrl RCUserListItemRender::reserveTeacherLink() const
{
    return QUrl(config().reserveTeacherURL + '/' + encoded(config().userID.value_or("")) + '/' +
                    encoded(config().hostUserID.value_or("")),
                QUrl::StrictMode);
}

// The one-to-one row

bool RCUserListP2PItemRender::cameraEnabled(const Viewer& viewer) const
{
    return viewer.isHost || (config().cameraControlPrivilege && viewer.ownsRow && !viewer.isObserver);
}

bool RCUserListP2PItemRender::micEnabled(const Viewer& viewer) const
{
    return viewer.isHost || (config().micControlPrivilege && viewer.ownsRow && !viewer.isObserver);
}

void RCUserListP2PItemRender::noteDeviceClick(bool camera) const
{
    m_log.info(camera ? "onCameraClickHandler" : "onMicClickHandler");
}

bool RCUserListP2PItemRender::hasGiftLayout() const
{
    return config().enableGift;
}

void RCUserListP2PItemRender::arrange(RowLook& look, const RCNodeInfoRecordPdu&, const RowMemory&,
                                      const Viewer& viewer) const
{
    look.chatShown = viewer.isStaff && !viewer.ownsRow;
    look.authorityShown = viewer.ownsRow ? !viewer.rowOfHost : viewer.isStaff;
    look.reserveShown = false;
}

// The newer frame's row

bool RCUserListNewItemRender::offersPresenterBox() const
{
    return config().customer != Config::customerQuobel;
}

bool RCUserListNewItemRender::followsReplay(const RCNodeInfoRecordPdu& record) const
{
    return record.liveType == 1 && config().isAvailableShamlive;
}

std::optional<RowRequest> RCUserListNewItemRender::deviceGuard(const RCNodeInfoRecordPdu& record) const
{
    if (!config().isHost() || !replayIsOpen())
        return {};
    return request(Event::CLOSE_SHAMLIVE_PROMPT, record);
}

std::optional<RowRequest> RCUserListNewItemRender::setHostClicked(const RCNodeInfoRecordPdu& record) const
{
    if (auto guard = deviceGuard(record))
        return guard;
    return request(Event::SET_HOST, record);
}

std::optional<RowRequest> RCUserListNewItemRender::grabHostClicked(const RCNodeInfoRecordPdu& record) const
{
    return request(replayIsOpen() ? Event::CLOSE_SHAMLIVE_PROMPT : Event::GRAB_HOST, record);
}

QVariantMap RCUserListNewItemRender::skins() const
{
    return {{"setHost", "shared/UserListItemSetHost"},
            {"grabHost", "shared/UserListItemGrabHost"},
            {"chat", "shared/UserListItemChat"},
            {"kickOut", "live/UserListItemKickOutButtonSkin"},
            {"setPresenter", "live/UserListItemSetPresenter"},
            {"authority", "live/AuthorityButtonSkin"},
            {"camera", "webNew/UserListItemCamera"},
            {"micSet", micSkinSet()},
            {"labelled", false}};
}

void RCUserListNewItemRender::arrange(RowLook& look, const RCNodeInfoRecordPdu& record, const RowMemory&,
                                      const Viewer& viewer) const
{
    const bool quobel = config().customer == Config::customerQuobel;
    // A Quobel host hands the host role over by other means, and makes and ends presenters with the rights boxes.
    if (!offersPresenterBox())
        look.setHostShown = look.setPresenterShown = false;
    look.authorityShown = !viewer.ownsRow || !viewer.rowOfHost;
    look.authorityKeepsPlace = viewer.ownsRow && viewer.rowOfHost;
    const char* avatar = record.role == NR_MASTER || record.role == NR_SLAVE ? "hostMember"
                         : record.role == NR_ASSISTANT                       ? "assistantMember"
                                                                             : "normalMember";
    look.avatar = quobel ? QString(avatar) + "Quobel" : avatar;
    look.avatarSize = record.role == NR_MASTER ? 25 : isStaffRole(record.role) ? 30 : 20;
    look.deviceIcon = record.deviceType == MobileValue::DEVICE_PC ? ""
                      : record.deviceType == MobileValue::DEVICE_ANDROID || record.deviceType == MobileValue::DEVICE_IOS
                          ? "phoneIcon"
                          : "padIcon";
}

// The class edition's row

QString RCUserListClassItemRender::roleSuffix(int role) const
{
    const char* key = role == NR_MASTER ? "UserHostClass" : role == NR_SLAVE ? "UserTeacherClass" : "UserAssistant";
    return isStaffRole(role) ? " (" + localized(key) + ")" : QString();
}

void RCUserListClassItemRender::tickPresenter(const RCNodeInfoRecordPdu& record, RowMemory& memory) const
{
    if (record.role == NR_SLAVE) {
        memory.presenterTicked = true;
        memory.presenterTipKey = QStringLiteral("DisablePresenterClass");
    } else if (!isStaffRole(record.role) || !memory.presenterTicked) {
        memory.presenterTicked = false;
        memory.presenterTipKey = QStringLiteral("AuthPresenterClass");
    }
}

void RCUserListClassItemRender::onDataChange(const RCNodeInfoRecordPdu& record, RowMemory& memory) const
{
    RCUserListItemRender::onDataChange(record, memory);
    memory.twoLines = false;
    if (config().enableGift)
        memory.giftsShown = true;
}

bool RCUserListClassItemRender::updateGift(RowMemory& memory, int flowers, int /*eggs*/) const
{
    if (flowers < 0 || memory.flowers == flowers)
        return false;
    memory.flowers = flowers;
    return true;
}

QVariantMap RCUserListClassItemRender::skins() const
{
    return {{"setHost", "oskarel/UserListItemSetHost"},
            {"grabHost", "oskarel/UserListItemGrabHost"},
            {"chat", "oskarel/UserListItemChat"},
            {"kickOut", "oskarel/UserListItemKickOutButtonSkin"},
            {"setPresenter", "oskarel/UserListItemSetPresenter"},
            {"authority", "oskarel/AuthorityButtonSkin"},
            {"camera", "P2P/UserListItemCamera"},
            {"micSet", micSkinSet()},
            {"labelled", true},
            {"setHostLabel", localized("AuthHostClass")},
            {"grabHostLabel", localized("GrabHostClass")},
            {"kickOutLabel", localized("KickOut")}};
}

void RCUserListClassItemRender::arrange(RowLook& look, const RCNodeInfoRecordPdu& record, const RowMemory& memory,
                                        const Viewer& viewer) const
{
    look.avatar = record.role == NR_MASTER || record.role == NR_SLAVE ? "hostMember"
                  : record.role == NR_ASSISTANT                       ? "assistantMember"
                                                                      : "normalMember";
    look.callOutShown = false;
    look.reserveShown = false;
    look.eggShown = false;
    look.giftShown = memory.giftsShown;
    look.flowerGives = viewer.isHost || config().isPresenter();
    look.twoLines = false;
}

} // namespace mirvala
