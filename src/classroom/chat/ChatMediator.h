// Binds the chat panel to the meeting model, and decides whom a message is for and who may see it.
#pragma once

#include "classroom/chat/RCChatEvent.h"
#include "foundation/Log.h"
#include "meeting/facade/ApplicationFacade.h"
#include "meeting/facade/Notifications.h"
#include "meeting/values/Commands.h"

namespace mirvala {

class MeetingProxy;
class RCChat;
class UserListProxy;

/// Every message goes to every node with its addressee inside; each receiver drops what is not its business.
class ChatMediator : public Mediator {
public:
    static inline const QString NAME = "ChatMediator";

    ChatMediator(const QString& name, RCChat* panel);

private:
    void listenToPanel();
    void listenToModel();

    Reply sendChat(const QString& typed);
    int addressee() const;
    Reply changeMode(const ChatModeChange& change);
    void sendGift(RCNotifyType_E code, Topic<> gift);

    void showIfVisible(const ChannelMessage<RCChatData_T>& received);
    void reportUnanswered();
    bool isVisible(const RCChatData_T& chat) const;
    void applyModes(const RowChange& change);
    void startPrivateChat(const PrivateChat& partner);
    void speakTo(int nodeId);
    /// Whether the chosen addressee is in the class, as the node chosen or, having come back, as another.
    bool findAddressee();
    void prepareForQuit();

    int ownNode() const;
    /// This node, or one that this client had before its link came back.
    bool isOwnNode(int nodeId) const;
    void logChat(const QString& what, const QString& text, const RCChatData_T& chat) const;

    QPointer<RCChat> m_panel;
    QPointer<MeetingProxy> m_meeting;
    QPointer<UserListProxy> m_users;
    int m_speakToNode = Addressee::BY_CHAT_MODE;
    /// Whose node that is, so that a talk can go on with somebody who has left and come back.
    OptionalText m_speakToAccount;
    /// Messages sent on the link in use that the server has not yet relayed back to this node.
    struct Unanswered {
        int node;
        QByteArray data;
        QString text;
    };
    QList<Unanswered> m_unanswered;
    Log m_log{NAME};
};

} // namespace mirvala
