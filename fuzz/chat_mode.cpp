// The chat table's mode row, as a peer writes it, goes through the class model and the chat mediator to the panel:
// it is refused, or read into a record that packs to the same modes and leaves the panel in a mode it knows. The
// same record, sent as a chat message, is shown or dropped.
#include "classroom/chat/ChatMediator.h"
#include "classroom/chat/ChatModeRecord.h"
#include "classroom/chat/RCChat.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/proxies/UserListProxy.h"
#include "runtime/Bytes.h"
#include "runtime/Clock.h"
#include "support/GuiApplication.h"
#include "support/Input.h"

using namespace mirvala;
using namespace RCConst_E;

// The application lives as long as the program, so the fontconfig records of Qt's font statics are never freed.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

constexpr int HOST = 20;

void receive(MeetingProxy& meeting, RCPduType_E subType, const QByteArray& data)
{
    meeting.conference()
        .get_ape(CHAT_SESSION_ID)
        ->on_send_data({.subType = subType, .initiator = HOST, .sessionId = CHAT_SESSION_ID, .data = data});
}

void reportModeRow(MeetingProxy& meeting, const QByteArray& row)
{
    RCRegistryTableOperator rows(TOT_UPDATE);
    rows.add_item(MODE_TABLE_ITEM_ID, HOST, row);
    RCRegistryOperator items;
    items.add_update_obj(RCPDU_REG_TABLE_UPDATE_PDU, CHAT_OBJ_TABLE_ID, rows.pack());
    receive(meeting, RCPDU_REG_ADAPTER, *items.pack());
}

bool knownModes(const RCChat& panel)
{
    return (panel.mode() == RCChatEvent::HOST_MODE || panel.mode() == RCChatEvent::FREE_MODE) &&
           (panel.chatMode() == RCChatEvent::HOST_CHAT || panel.chatMode() == RCChatEvent::FREE_CHAT);
}

/// The panel holds all that it does; its layout only arranges it, and would leave the QML engine's collected objects
/// behind each input.
class Panel : public RCChat {
protected:
    QString layoutFile() const override { return {}; }
};

/// The model is joined once; the panel and its mediator are new for each input, so that no history piles up.
struct ChatClass {
    ChatClass()
    {
        fuzzing::needGuiApplication();
        Clock::setFrozen(true);
        config().clientType = Config::CT_LIVEEDUCATION;
        config().setHost(true);
        meeting = facade.registerProxy(std::make_unique<MeetingProxy>());
        facade.registerProxy(std::make_unique<UserListProxy>());
        meeting->onJoinConference();
    }

    ApplicationFacade& facade = ApplicationFacade::getInstance();
    MeetingProxy* meeting = nullptr;
};

ChatClass& chatClass()
{
    static ChatClass chat;
    return chat;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::quietLog();
    ChatClass& chat = chatClass();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    QObject owner;
    RCChat* panel = makeView<Panel>(&owner);
    chat.facade.registerMediator(std::make_unique<ChatMediator>(ChatMediator::NAME, panel));
    // The first bit chooses who reads: the host sees every message, a pupil only those to everybody or to him.
    config().userRole = size > 0 && data[0] & 1 ? "normal" : "host";

    reportModeRow(*chat.meeting, bytes);
    if (!knownModes(*panel))
        std::abort();

    RCChatData_T record;
    try {
        record = unpackChatData(bytes);
    } catch (const DecodeError&) {
        chat.facade.removeMediator(ChatMediator::NAME);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 0;
    }
    // Replacement characters for broken UTF-8 may make a long text too long to write again.
    if (record._type.size() < 100 && unpackChatData(packChatData(record))._chatType != record._chatType)
        std::abort();

    receive(*chat.meeting, RCPDU_CHAT_SEND_DATA_REQUEST,
            encodePdu(RCChatSendDataRequestPdu{.initiator = record._initiator,
                                               .peer = record._peer,
                                               .isPublic = record._is_public,
                                               .userData = record._data,
                                               .fromName = bytes}));
    Clock::advance(1s);
    chat.facade.removeMediator(ChatMediator::NAME);
    // There is no event loop, so what is to be deleted later is deleted here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
