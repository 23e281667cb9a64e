#include "classroom/chat/RCChat.h"

#include "classroom/chat/ChatRecordUploader.h"
#include "classroom/chat/RCChatHistory.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "protocol/link/RCEventType.h"
#include "runtime/Texts.h"
#include "toolkit/Stage.h"

#include <algorithm>

namespace mirvala {
namespace {

constexpr QColor TEACHER_COLOR{0xD0, 0xA6, 0x14};
constexpr QColor PARTICIPANT_COLOR{0x33, 0x98, 0xDA};
constexpr QColor MESSAGE_COLOR{0x33, 0x33, 0x33};
constexpr QColor WAIT_COLOR{0x3E, 0x77, 0xCE};
constexpr Millis FOCUS_DELAY = 300ms;
constexpr Millis MAX_MADE_UP = 1s; // of display ticks that a held-up thread swallowed
// The portal's interval counts in seconds, any number of them; beyond a thousand years the wait is the same to a
// class, and the clock can still add it to the present.
constexpr double LONGEST_SEND_WAIT_MS = 1000.0 * 3600 * 24 * 365 * 1000;

constexpr std::pair<Topic<>, const char*> LINK_FAILURE_TEXTS[] = {
    {RCEventType_E::KEEP_ALIVE_TIMEOUT_ERROR, QT_TRID_NOOP("StatusKeepAliveTimeOutError")},
    {RCEventType_E::IO_ERROR, QT_TRID_NOOP("StatusSocketDown")},
    {RCEventType_E::CLOSE_ERROR, QT_TRID_NOOP("StatusCloseError")},
    {RCEventType_E::READ_DATA_ERROR, QT_TRID_NOOP("StatusReadDataError")},
};

ChatParagraph alarm(const QString& text)
{
    return {.text = text, .color = Qt::red, .size = 14, .centred = true};
}

bool mayGiveGifts()
{
    return config().enableGift && !config().isHost();
}

} // namespace

RCChat::RCChat() : m_uploader(new ChatRecordUploader(this)), m_showsGifts(mayGiveGifts())
{
    m_timerForReadMsg.start();
}

void RCChat::prepareForQuit()
{
    m_timerForReadMsg.stop();
    if (m_uploader)
        std::exchange(m_uploader, nullptr)->finishAlone();
    setEnabled(false);
}

bool RCChat::isLiveEdition() const
{
    return config().customer == Config::customerLive;
}

QColor RCChat::editionColor(const QString& name, double alpha)
{
    QColor color(QRgb(ColorConfig::instance().value(name)));
    color.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return color;
}

ChatLook RCChat::classicLook() const
{
    ChatLook look;
    look.panelSkin = isLiveEdition() ? "shared/ChatLiveBgSkin" : "shared/ChatBgSkin";
    look.historyColor = isLiveEdition()
                            ? QColor(0xF3F3F3)
                            : editionColor("sideBackgroundColor", ColorConfig::instance().value("TitleAlpha"));
    look.inputColor = QColor::fromString(localized("DefaultInputColor"));
    if (!look.inputColor.isValid())
        look.inputColor = MESSAGE_COLOR;
    look.inputBoxColor = Qt::white;
    look.labelColor = MESSAGE_COLOR;
    return look;
}

ChatLook RCChat::look() const
{
    return classicLook();
}

bool RCChat::hasInputPanel() const
{
    return config().clientType != Config::CT_RECORDPLAYER;
}

qreal RCChat::inputPanelHeight() const
{
    if (!hasInputPanel())
        return 0;
    const ChatLook shape = look();
    return shape.oneLine ? 40 : shape.controlsAbove ? 108 : 84;
}

// Messages and status lines

// A recording played back brings its class's messages again, and again after every return to its start: the portal
// has them from that class. Replayed as live, they are shown to the host alone and were never said in this class.
void RCChat::receiveMsgSava(const ChatEntry& entry)
{
    m_chatMsgArray.append(entry);
    ChatEntry& queued = m_chatMsgArray.last();
    queued.ownNodeID = entry.ownNodeID.value_or(config().nodeID);
    queued.fromTeacher = entry.isFromTeacher();
    if (m_uploader && config().isHost() && !entry.replayed && config().clientType != Config::CT_RECORDPLAYER)
        m_uploader->add(entry);
}

void RCChat::saveMsg()
{
    if (m_uploader)
        m_uploader->upload();
}

void RCChat::clearMessages()
{
    m_chatMsgArray.clear();
    m_msgHistoryArray.clear();
    m_flow.restart();
}

// One message for each tick, counting the ticks that a held-up thread swallowed, so that a busy computer shows a
// burst as soon as a quick one does instead of falling ever further behind. A tick makes up for one second of them
// at most: after a computer was stopped for minutes, its backlog keeps passing through the panel at the usual pace
// instead of pouring out at once, where all but the last few would be pushed out of sight unseen.
void RCChat::readMsg()
{
    const int ticks = int(std::min<qint64>(m_timerForReadMsg.periods(), MAX_MADE_UP / m_timerForReadMsg.interval()));
    for (int tick = 0; tick < ticks && !m_chatMsgArray.isEmpty(); ++tick) {
        const ChatEntry entry = m_chatMsgArray.takeFirst();
        receiveMsg(entry);
        m_msgHistoryArray.append(entry);
    }
}

void RCChat::receiveMsg(const ChatEntry& entry)
{
    const ChatParagraph header{entry.header(), entry.isFromTeacher() ? TEACHER_COLOR : PARTICIPANT_COLOR};
    m_flow.add(entry.msgTime, {header, {entry.msgText, MESSAGE_COLOR, 14}});
}

void RCChat::insertMessage(const ChatParagraph& line)
{
    m_log.info("insertMessage " + line.text + ", color 0x" + QString::number(line.color.rgb() & RGB_MASK, 16));
    m_flow.add(Clock::now(), {line});
}

void RCChat::appInfo(const AppInfo& status)
{
    const QStringList known{AppInfo::APP_EVENT_ERROR, AppInfo::APP_EVENT_WARN, AppInfo::APP_EVENT_INFO,
                            AppInfo::APP_EVENT_PROMPT};
    if (known.contains(status.code))
        m_log.info("appInfo:" + status.info);
    if (status.code == AppInfo::APP_EVENT_PROMPT) {
        insertMessage(alarm(status.info));
        send(PROMPTED);
    }
}

void RCChat::socketUp()
{
    m_log.info("socketUp:" + localized("StatusSocketUp"));
}

void RCChat::socketDown(const LinkFailure& failure)
{
    if (failure.error == RCEventType_E::causeText(RCEventType_E::SECURITY_ERROR))
        m_log.error("offline, " + localized("StatusSecurityError"));
    for (const auto& [cause, key] : LINK_FAILURE_TEXTS) {
        if (failure.error == RCEventType_E::causeText(cause))
            m_log.info("socketDown:" + localized(key));
    }
}

void RCChat::sendFailed(const QString& reason)
{
    insertMessage(alarm(reason));
}

// Modes and addressees

void RCChat::setMode(const QString& mode)
{
    m_mode = mode;
    updateDropdownForModes();
    if (mode == RCChatEvent::HOST_MODE || mode == RCChatEvent::FREE_MODE)
        send(RCChatEvent::RECEIVED_CHANGE_MODE_EVENT, mode);
}

void RCChat::setChatMode(const QString& chatMode)
{
    m_chatMode = chatMode;
    updateDropdownForModes();
    if (chatMode == RCChatEvent::HOST_CHAT || chatMode == RCChatEvent::FREE_CHAT)
        send(RCChatEvent::RECEIVED_CHANGE_MODE_EVENT, chatMode);
}

void RCChat::presenterViewPort()
{
    m_showsGifts = m_giftsTakeRoom = false;
    emit changed();
    updateAddresseesForRole();
}

void RCChat::normalViewPort()
{
    if (mayGiveGifts())
        m_showsGifts = m_giftsTakeRoom = true;
    emit changed();
    updateAddresseesForRole();
}

// The frames lay the panel out again on every change of the user's own roster row, a raised hand or a microphone
// that the host opens among them. Only a new role ends a private conversation: under the same one, a line meant for
// one person must not go to the whole class.
void RCChat::updateAddresseesForRole()
{
    if (std::exchange(m_laidOut, true) && m_laidOutRole == config().userRole)
        return;
    m_laidOutRole = config().userRole;
    updateDropdownSendTo();
}

// Whom a line may go to depends on the chat mode alone; the first mode the frame sets builds the list.
void RCChat::updateDropdownForModes()
{
    if (m_builtForChatMode != m_chatMode)
        updateDropdownSendTo();
}

void RCChat::updateDropdownSendTo()
{
    if (!rebuildAddressees())
        return;
    m_builtForChatMode = m_chatMode;
    chooseAddressee(0);
}

bool RCChat::rebuildAddressees()
{
    const bool isHostChat = m_chatMode == RCChatEvent::HOST_CHAT;
    if (!isHostChat && m_chatMode != RCChatEvent::FREE_CHAT)
        return false;
    m_addressees = {isHostChat && config().isNormal() && m_teacherPresent
                        ? Addressee{localized("Chatlabel4"), Addressee::BY_CHAT_MODE}
                        : Addressee{localized("Chatlabel2"), Addressee::EVERYBODY}};
    return true;
}

// A participant's line in host chat goes to the host, and to everybody while there is none: the list names whom it
// reaches. A private conversation stays as it is: a line for a teacher who has gone is refused, never widened to the
// class. The roster changes under the user's hands, so the focus stays where it is.
void RCChat::setTeacherPresent(bool present)
{
    const QList<Addressee> talks = m_addressees.mid(1);
    if (std::exchange(m_teacherPresent, present) == present || m_chatMode != RCChatEvent::HOST_CHAT ||
        !config().isNormal() || !rebuildAddressees())
        return;
    m_addressees += talks;
    const bool talksPrivately = m_addresseeIndex > 0;
    if (!talksPrivately)
        m_addresseeIndex = 0;
    emit changed();
    if (!talksPrivately)
        send(RCChatEvent::SPEAK_TO, m_addressees.value(0));
}

void RCChat::chooseAddressee(int index)
{
    m_addresseeIndex = index;
    emit changed();
    setInputFocusSoon();
    send(RCChatEvent::SPEAK_TO, m_addressees.value(index));
}

void RCChat::speakTo(int nodeId, const QString& name)
{
    const auto listed = std::ranges::find(m_addressees, nodeId, &Addressee::nodeID);
    m_addresseeIndex = int(listed - m_addressees.begin());
    if (listed == m_addressees.end())
        m_addressees.append({name, nodeId});
    else
        listed->name = name;
    emit changed();
    setInputFocusSoon();
}

void RCChat::readdress(int leftNode, int returnedNode)
{
    const auto listed = std::ranges::find(m_addressees, leftNode, &Addressee::nodeID);
    if (listed != m_addressees.end())
        listed->nodeID = returnedNode;
}

QStringList RCChat::addresseeNames() const
{
    QStringList names;
    std::ranges::transform(m_addressees, std::back_inserter(names), &Addressee::name);
    return names;
}

void RCChat::chatHistoryClickHandler()
{
    if (!send(SHOW_HISTORY).consumed)
        RCChatHistory::openFor(*this, m_shownHistory);
}

// Sending from the text field

void RCChat::sendchatClickHandler()
{
    if (placedInputPage()) {
        sendMsg();
        return;
    }
    if (!m_draft.trimmed().isEmpty() && !sendDraft())
        return;
    setInputFocus();
}

bool RCChat::sendDraft()
{
    if (send(RCChatEvent::SEND_MESSAGE, m_draft).vetoed)
        return false;
    clearDraft();
    return true;
}

void RCChat::setDraft(const QString& draft)
{
    m_draft = draft;
    emit draftChanged();
}

void RCChat::clearDraft()
{
    m_draft.clear();
    emit draftChanged();
}

void RCChat::setInputFocus()
{
    m_log.debug("setInputFocus");
    clearDraft();
    if (hasPlainInput())
        emit inputFocusWanted();
}

void RCChat::focusInput()
{
    m_log.debug("setInputFocus");
    if (hasPlainInput())
        emit inputFocusWanted();
}

// A drop-down takes the focus back while it closes. A change of the addressees, which the class's modes and a new role
// make at any moment, must not wipe what is being typed: only a send empties the field. Nor does it take the keys from
// another field that has them, a dialog such as the class note or the host password, or a field of the classroom such
// as a document's page number: the rest of what is typed there would go to the class with the next Enter.
void RCChat::setInputFocusSoon()
{
    callLater(this, FOCUS_DELAY, [this] {
        if (!keysAreElsewhere())
            focusInput();
    });
}

bool RCChat::keysAreElsewhere() const
{
    const Stage* stage = Stage::current();
    const QQuickItem* focused = stage ? stage->activeFocusItem() : nullptr;
    if (focused && focused->flags().testFlag(QQuickItem::ItemAcceptsInputMethod) && !isAncestorOf(focused))
        return true;
    for (const QQuickItem* each = focused; each; each = each->parentItem()) {
        if (each->parentItem() == stage->popupLayer())
            return !each->isAncestorOf(this);
    }
    return false;
}

// Sending from the input page

void RCChat::setInputPage(ChatInputPage* page, const QString& source)
{
    if (!takesInputPage())
        return;
    m_inputPage = page;
    page->load(source.isEmpty() ? inputPageSource() : source, hasInputPanel() ? "Brindlet" : "RecordPlayer");
    page->cleanMessage();
    page->changePlaceholder(config().language == Config::LANGUAGE_EN ? "en" : "zh");
    placeInputPage(true);
}

QQuickItem* RCChat::placedInputPage() const
{
    return m_isInputPagePlaced ? m_inputPage.data() : nullptr;
}

void RCChat::placeInputPage(bool placed)
{
    m_isInputPagePlaced = placed;
    emit changed();
}

void RCChat::showInputPage(bool shown)
{
    if (QQuickItem* page = placedInputPage())
        page->setVisible(shown);
}

void RCChat::sendMsg()
{
    if (!m_inputPage || (config().customer == Config::customerZendry && config().isInvisible()))
        return;
    m_inputPage->getMessage([self = QPointer(this)](const QString& typed) {
        if (self)
            self->sendFromInputPage(typed);
    });
}

void RCChat::sendFromInputPage(const QString& typed)
{
    const double interval = config().chatInterval;
    if (!typed.trimmed().isEmpty()) {
        if (!m_sendMsgEnable) {
            insertMessage({localized("SendMsgWait") + toText(interval) + localized("Second"), WAIT_COLOR, 12});
        } else if (send(RCChatEvent::SEND_MESSAGE, typed).vetoed) {
            return;
        } else if (interval > 0) {
            m_sendMsgEnable = false;
            callLater(this, Millis(qRound64(std::min(interval * 1000, LONGEST_SEND_WAIT_MS))),
                      [this] { m_sendMsgEnable = true; });
        }
    }
    m_inputPage->cleanMessage();
}

} // namespace mirvala
