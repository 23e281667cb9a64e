#include "classroom/chat/ChatMediator.h"

#include "classroom/chat/ChatModeRecord.h"
#include "classroom/chat/RCChat.h"
#include "classroom/chat/RCChatMessage.h"
#include "foundation/Base64.h"
#include "foundation/Config.h"
#include "foundation/Util.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/proxies/UserListProxy.h"
#include "runtime/Bytes.h"
#include "runtime/Texts.h"

namespace mirvala {
namespace {

bool isTeacher()
{
    return config().isHost() || config().isPresenter();
}

} // namespace

ChatMediator::ChatMediator(const QString& name, RCChat* panel)
    : Mediator(name), m_panel(panel), m_meeting(facade().retrieveProxy<MeetingProxy>()),
      m_users(facade().retrieveProxy<UserListProxy>())
{
    listenToPanel();
    listenToModel();
    connect(panel, &QObject::destroyed, this, [this] { stopListening(this); });
}

void ChatMediator::listenToPanel()
{
    using namespace RCChatEvent;
    m_panel->listen(SEND_MESSAGE, this, &ChatMediator::sendChat);
    m_panel->listen(CHANGE_MODE_EVENT, this, &ChatMediator::changeMode);
    m_panel->listen(SPEAK_TO, this, [this](const Addressee& chosen) { speakTo(chosen.nodeID); });
    m_panel->listen(SEND_FLOWER, this, [this] { sendGift(NT_SEND_FLOWER_Gift, notify::SEND_FLOWER_GIFT); });
    m_panel->listen(SEND_EGG, this, [this] { sendGift(NT_SEND_EGG_Gift, notify::SEND_EGG_GIFT); });
}

void ChatMediator::listenToModel()
{
    facade().listen(notify::CHAT_MESSAGE, this, &ChatMediator::showIfVisible);
    facade().listen(notify::CHAT_APP_INFO, this, [this](const AppInfo& status) { m_panel->appInfo(status); });
    facade().listen(notify::SOCKET_UP, this, [this] { m_panel->socketUp(); });
    facade().listen(notify::SOCKET_DOWN, this, [this](const LinkFailure& failure) {
        m_panel->socketDown(failure);
        reportUnanswered();
    });
    facade().listen(notify::CHAT_DATA, this, &ChatMediator::applyModes);
    facade().listen(notify::PRIVATE_CHAT, this, &ChatMediator::startPrivateChat);
    facade().listen(notify::HOST_PRESENCE, this, [this](bool present) { m_panel->setTeacherPresent(present); });
    facade().listen(notify::SAVE_CHAT, this, [this] { m_panel->saveMsg(); });
    facade().listen(notify::RELEASE_MEETING_RESOURCE, this, &ChatMediator::prepareForQuit);
    // A recording played again from its start brings its messages again.
    facade().listen(notify::RECORD_VIDEO_RESET, this, [this] {
        if (config().clientType == Config::CT_RECORDPLAYER)
            m_panel->clearMessages();
    });
}

// The sender sees the message when the server relays it back, in the same order as everybody else.
Reply ChatMediator::sendChat(const QString& typed)
{
    const QString text = typed.endsWith('\n') ? typed.chopped(1) : typed;
    if (text.isEmpty())
        return Reply::Pass;

    // A line to somebody who has left would reach only the staff while it reads as said to them.
    if (const int chosen = addressee(); chosen == m_speakToNode && chosen > Addressee::EVERYBODY && !findAddressee()) {
        m_panel->sendFailed(localized("SendFailedAddresseeLeft"));
        return Reply::Veto;
    }
    RCChatData_T chat{
        ._initiator = ownNode(), ._peer = addressee(), ._is_public = true, ._userRole = config().isHost()};
    try {
        chat._data = ByteWriter().utf(text).data();
        chat._userName = ByteWriter().utf(config().userName).data();
    } catch (const std::range_error&) {
        m_panel->sendFailed(localized("SendFailedTooLong"));
        return Reply::Veto;
    }

    logChat("send", text, chat);
    if (m_meeting->requests().SendChatNotify(chat)) {
        m_unanswered.append({chat._initiator, chat._data, text});
        return Reply::Pass;
    }
    m_panel->sendFailed(localized("SendFailedNetError"));
    return Reply::Veto;
}

int ChatMediator::addressee() const
{
    // A phone does not show the chosen addressee, so it must not write to one.
    if (!Util::isMobilePlatform() && m_speakToNode >= 0)
        return m_speakToNode;
    if (m_panel->chatMode() == RCChatEvent::FREE_CHAT || isTeacher())
        return Addressee::EVERYBODY;
    return m_users->presenterNodeID();
}

// With the link down the record would reach nobody, and the settings would show modes the class does not have.
Reply ChatMediator::changeMode(const ChatModeChange& change)
{
    if (!m_meeting->requests().canSend())
        return Reply::Veto;
    const RCChatData_T record{
        ._initiator = ownNode(), ._is_public = true, ._type = change.mode, ._chatType = change.id};
    m_meeting->requests().SendChatRequest(MODE_TABLE_ITEM_ID, RCChatApe::NT_CHAT_UPDATE, packChatData(record));
    return Reply::Pass;
}

void ChatMediator::sendGift(RCNotifyType_E code, Topic<> gift)
{
    m_meeting->requests().SendCMDRequest(config().hostID, code, nameOf(gift));
}

void ChatMediator::showIfVisible(const ChannelMessage<RCChatData_T>& received)
{
    const RCChatData_T& chat = received.data;
    RCChatMessage_T held;
    held.message = Base64::readString(chat._data);
    if (chat._replayed)
        held.fromName = Base64::readString(chat._userName);
    if (chat._sentAt)
        held._time = QDateTime::fromSecsSinceEpoch(chat._sentAt->toSecsSinceEpoch());
    if (held.fromName.isEmpty())
        held.fromName = m_meeting->get_node_name(chat._initiator);
    if (held.fromName.isEmpty())
        held.fromName = Base64::readString(chat._userName);

    if (chat._initiator != ownNode())
        logChat("receive", held.message, chat);
    else if (!chat._replayed) {
        const auto sent = std::ranges::find_if(m_unanswered, [&chat](const Unanswered& each) {
            return each.node == chat._initiator && each.data == chat._data;
        });
        if (sent != m_unanswered.end())
            m_unanswered.erase(sent);
    }
    if (!isVisible(chat))
        return;

    // A line said to the node that this client had before its link came back is said to this user.
    const int peer = chat._peer != Addressee::EVERYBODY && isOwnNode(chat._peer) ? ownNode() : chat._peer;
    const QString receiver = peer == Addressee::EVERYBODY ? QString() : m_meeting->get_node_name(peer);
    m_panel->receiveMsgSava({chat._initiator, held.fromName, peer, receiver, held._time, held.message, chat._replayed});
    facade().send(notify::SHOW_MESSAGE);
}

// A link that died without a word (a firewall forgetting it, a cable pulled out of a switch) is found dead only by
// its silence, up to a minute later. Whatever was said in between went nowhere while the panel took it for sent; the
// user is told as if the link had been found down when sending, with the text back in the field when it is empty.
// The field holds one line, and shows line feeds as nothing: lines put back side by side go with a space between, as a
// pasted text's lines do.
void ChatMediator::reportUnanswered()
{
    if (m_unanswered.isEmpty())
        return;
    QStringList lost;
    for (const Unanswered& each : std::exchange(m_unanswered, {}))
        lost.append(each.text);
    m_log.error(QString("%1 message(s) lost with the link").arg(lost.size()));
    m_panel->sendFailed(localized("SendFailedNetError"));
    if (m_panel->draft().isEmpty())
        m_panel->setDraft(lost.join(' '));
}

bool ChatMediator::isVisible(const RCChatData_T& chat) const
{
    return chat._peer == Addressee::EVERYBODY || isOwnNode(chat._peer) || isOwnNode(chat._initiator) || isTeacher() ||
           config().isAssistant();
}

// A deleted or unreadable row leaves the modes as they are.
void ChatMediator::applyModes(const RowChange& change)
{
    if (!change.bytes)
        return;
    RCChatData_T record;
    try {
        record = unpackChatData(*change.bytes);
    } catch (const DecodeError& error) {
        m_log.error(QString("unpackChatData, ") + error.what());
        return;
    }

    if (record._type == RCChatEvent::HOST_MODE || record._type == RCChatEvent::FREE_MODE)
        m_panel->setMode(record._type);
    if (record._chatType == ChatModeChange::TO_HOST_CHAT)
        m_panel->setChatMode(RCChatEvent::HOST_CHAT);
    else if (record._chatType == ChatModeChange::TO_FREE_CHAT)
        m_panel->setChatMode(RCChatEvent::FREE_CHAT);
}

void ChatMediator::startPrivateChat(const PrivateChat& partner)
{
    speakTo(partner.nodeID);
    m_panel->speakTo(partner.nodeID, partner.name);
}

void ChatMediator::speakTo(int nodeId)
{
    m_speakToNode = nodeId;
    m_speakToAccount = m_users && nodeId > Addressee::EVERYBODY ? m_users->accountOf(nodeId) : std::nullopt;
}

bool ChatMediator::findAddressee()
{
    if (!m_users || m_users->isInClass(m_speakToNode))
        return true;
    const std::optional<int> returned = m_users->nodeOfAccount(m_speakToAccount);
    if (!returned)
        return false;
    m_panel->readdress(m_speakToNode, *returned);
    m_speakToNode = *returned;
    return true;
}

void ChatMediator::prepareForQuit()
{
    m_log.info("prepareForQuit");
    if (config().isHost())
        m_panel->saveMsg();
    m_panel->unlisten(this);
}

int ChatMediator::ownNode() const
{
    return m_meeting->conference().node_id();
}

// The server may keep a lost link's node for a while, and whoever talks to this user goes on writing to it.
bool ChatMediator::isOwnNode(int nodeId) const
{
    return nodeId == ownNode() || m_meeting->was_own_node(nodeId);
}

// The teacher's log goes up to the document server, where anyone who reads the class's logs would read what a pupil
// said to the teacher alone: a line to one person keeps its addresses and leaves its words out.
void ChatMediator::logChat(const QString& what, const QString& text, const RCChatData_T& chat) const
{
    const QString said = chat._peer == Addressee::EVERYBODY ? " chat:" + text : QString(" private chat");
    const QString line = what + said + QString(", from:%1, to:%2").arg(chat._initiator).arg(chat._peer);
    isTeacher() ? m_log.info(line) : m_log.debug(line);
}

} // namespace mirvala
